#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "MeshBuilder.hpp"

// (share of the way from the middle to the edge, colour) pairs from 0 to 1, the middle first.
using SoftRings = std::vector<std::pair<float, engine::Color32>>;

// A shape around `centre` in the x, y plane, facing z, whose edge runs through `outline` (points around
// the middle, counter-clockwise, each seen from the middle in a direction of its own), coloured ring by
// ring from the middle out as `rings` says; the renderers blend the colours between the rings, so a last
// ring of alpha 0 leaves the whole edge, points and hollows alike, without a line.
// `thinning`, when given, scales the alpha of each corner but the middle by what it answers for the
// corner's outline point and its ring's share (clamped to 0 to 1), so that a shape can be patchy.
using SoftThinning = std::function<float(std::size_t point, float share)>;
void SoftShape(MeshBuilder& m, const engine::Vec2& centre, const std::vector<engine::Vec2>& outline,
               const SoftRings& rings, const SoftThinning& thinning = {});
// The edge of a disc of `radius` around the middle in `segments` points, the first on the x axis.
std::vector<engine::Vec2> CircleOutline(float radius, int segments);

#pragma once
#include <vector>

#include "engine/Math.hpp"

namespace engine {

// How triangles (corners in threes, every corner a position) bound space. Corners at the same place are
// taken as one, and triangles with two corners at one place add nothing.
enum class Bounding { Open, Outward, Inward };

// Closed: every edge runs as often one way as the other among the triangles, as it does on any number
// of closed surfaces, also where two of them touch along an edge or a face. Outward (or inward): each
// part of the mesh that hangs together encloses space on the side its cross products point away from
// (or toward), every part the same way. Faces seen from outside a closed mesh hide all those turned
// away from the eye, which a renderer may then leave out.
Bounding BoundingOf(const std::vector<Vec3>& corners);

}  // namespace engine

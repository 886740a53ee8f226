#pragma once
#include <functional>
#include <string>

#include "MeshBuilder.hpp"

// The see-through flashes of a shot, each of radius 1 in the x, y plane, facing z, which their templates
// scale and turn toward the camera:
//   Effect_HitSpark    a white-hot point with thin rays of uneven length, yellow to orange, thinning to
//                      nothing at their tips (where a bullet hits);
//   Effect_LaserSpark  the same burst in the laser's cyan (where the beam ends);
//   Effect_MuzzleFlash a star of broad flame tongues, white in the middle, yellow, then orange, thinning to
//                      nothing at its rim (at a gun's muzzle while it fires);
//   Effect_FlashBurst  a fainter, rounder puff of the same colours (the shotgun's blast ahead of the muzzle).
// `write` is handed each mesh by name; the first failure stops the rest and is answered.
bool WriteShotFlashMeshes(const std::function<bool(const std::string& name, const MeshBuilder& mesh)>& write);

#pragma once
#include <string>
#include <utility>
#include <vector>

#include "MeshBuilder.hpp"

// What the battle leaves lying on the floor, by the names of the generated meshes: see-through,
// vertex-coloured meshes in the x, y plane (facing z, which their templates turn up), each within the
// unit square that the templates scale, soft and irregular at their rims, where they thin out to nothing.
// Their alphas are shares of their materials' own, which set how much of the floor they hide and fade:
//   Effect_Scorch        a rocket's soot: dark brown-grey, thickest in the middle, in streaks flung
//                        out from it;
//   Effect_BloodPool     a lumpy pool of dark red with a few drops beside it;
//   Effect_BloodSplatter blood flung along the x axis: two lobes and a trail of drops;
//   Effect_SalivaStain   a lime splash, spiky, wet in the middle, with droplets around it.
std::vector<std::pair<std::string, MeshBuilder>> FloorMarkMeshes();

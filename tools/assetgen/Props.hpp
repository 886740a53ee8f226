#pragma once
#include <filesystem>

// The weapons in the hand, the battle's props and the maps' surfaces, written into the generated assets:
//   meshes/Gun_<Name>.json   each weapon's side view given depth, in the frame of the object of its
//                            template that shows it, the grip in the player's right hand;
//   meshes/Prop_<Name>.json  cars, houses, the kiosk, headstones, mounds, doors, pick-ups and the
//                            tutorial's arrow, each filling the unit cube that the templates scale, as
//                            the cube did before;
//   textures/Tex_<Name>.png  light patterns (tiles, bricks, plaster, asphalt, grass, stones, fence, crate)
//                            that the maps' materials tint and lay by world position.
//   meshes/Effect_<Name>.json  the see-through blasts, splashes and blood bursts: discs of radius 1
//                            whose colours thin out to nothing at their rims.
bool WriteProps(const std::filesystem::path& out);

#pragma once
#include <filesystem>

// The see-through pictures laid over the battle, written into the generated assets:
//   textures/Tex_ScreenBlood.png       the red that flashes when the player is hit: clear around the
//                                      reticle, red towards the edges of the view;
//   textures/Tex_ScreenBlood_Dead.png  the same, stronger, with a veil over the middle, for a dead player;
//   textures/Tex_Halo.png              the tutorial's circle of light: a soft lit ring, clear inside and
//                                      in the corners.
bool WriteOverlays(const std::filesystem::path& out);

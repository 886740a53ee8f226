#pragma once
#include <filesystem>

// The see-through pictures laid over the battle, and the tutorial's circle of light, written into the
// generated assets:
//   textures/Tex_ScreenBlood.png       the red that flashes when the player is hit: clear around the
//                                      reticle, red towards the edges of the view;
//   textures/Tex_ScreenBlood_Dead.png  the same, stronger, with a veil over the middle, for a dead player;
//   textures/Tex_Halo.png              the tutorial's circle of light: a soft lit ring, clear inside and
//                                      in the corners;
//   meshes/Effect_HaloGlow.json        and its glow: a short tube of light along the ring, fading above
//                                      and below it, so that the ring shows from the side.
bool WriteOverlays(const std::filesystem::path& out);

#pragma once
#include "CellArt.hpp"

// The battle HUD's pictures: sticks, hit points, frames, the pause sign, banners, digits, the mask.
namespace hud_art {
void MoveStick(const CellArt& art);
void FireStick(const CellArt& art);
void MoveKnob(const CellArt& art);
void FireKnob(const CellArt& art);
void HitPointFrame(const CellArt& art);
void HitPointBar(const CellArt& art);
void PortraitFrame(const CellArt& art);
void WeaponFrame(const CellArt& art);
// How far the dark inside of a portrait or weapon frame of w x h lies within its rim.
double FrameInset(double w, double h);
void PauseButton(const CellArt& art);
void SwitchArrow(const CellArt& art);
void SwitchButton(const CellArt& art);
void Reticle(const CellArt& art);
void DialogPanel(const CellArt& art);
void TextBox(const CellArt& art);
void DayClear(const CellArt& art);
void GameOver(const CellArt& art);
void DayWord(const CellArt& art);
void Digit(const CellArt& art);
void Mask(const CellArt& art);
}  // namespace hud_art

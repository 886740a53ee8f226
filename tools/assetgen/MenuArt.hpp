#pragma once
#include "CellArt.hpp"

// The front end's pictures: buttons, panels, stars, backgrounds, the logo, the town map and its
// districts, the map's walking zombie.
namespace menu_art {
void Button(const CellArt& art);
void LabelPlate(const CellArt& art);
void DarkPanel(const CellArt& art);
void Star(const CellArt& art);
void Arrow(const CellArt& art);
void BuyBadge(const CellArt& art);
void LockedBadge(const CellArt& art);
void SelectionFrame(const CellArt& art);
// The mask the armoury's choosers lay over the icons around the chosen one.
void ChooserMask(const CellArt& art);
void TitleBackground(const CellArt& art);
void ArmouryBackground(const CellArt& art);
void CreditsBackground(const CellArt& art);
void PlainBackground(const CellArt& art);
void StudioLogo(const CellArt& art);
void TownMap(const CellArt& art);
void Factory(const CellArt& art);
void Hospital(const CellArt& art);
void Parking(const CellArt& art);
void Village(const CellArt& art);
void Shop(const CellArt& art);
void WalkingZombie(const CellArt& art);
}  // namespace menu_art

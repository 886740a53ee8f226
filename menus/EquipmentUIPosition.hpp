/*
 * Default values, as x, y, width and height, make a default-constructed object the complete
 * layout.
 */
#pragma once
#include "engine/Rect.hpp"

// The equipment screen's layout in the design space (origin bottom-left).
struct EquipmentUIPosition {
    engine::Rect Background{0, 0, 960, 640};
    engine::Rect TitleImage{90, 560, 273, 90};
    engine::Rect UpButton{510, 550, 201, 94};
    engine::Rect DownButton{710, 550, 201, 94};
    engine::Rect ScrollArea{421, 450, 500, 180};
    engine::Rect ShopButton{700, 10, 267, 61};
    engine::Rect ShopButtonText{780, 0, 267, 61};
    // A y of -12 puts the lowest 12 of the button's 70 units below the screen's bottom edge.
    engine::Rect ReturnButton{0, -12, 130, 70};
    engine::Rect WeaponInfoText{500, 90, 380, 60};
    engine::Rect WeaponInfoPanel{450, 56, 490, 176};
};

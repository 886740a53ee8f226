/*
 * Holds one fixed rectangle per element of the character screen, as x, y, width and height in
 * design units that still have to be scaled to the real screen.
 */
#pragma once
#include "engine/Rect.hpp"

// The character screen's layout in the design space (origin bottom-left).
struct AvatarUIPosition {
    engine::Rect Background{0, 0, 960, 640};
    engine::Rect AvatarImage{90, 560, 267, 71};
    engine::Rect TextBackround{20, 80, 396, 131};
    engine::Rect ReturnButton{24, 6, 130, 70};
    engine::Rect AvatarInfoText{50, 60, 320, 127};
    engine::Rect BuyButton{598, 0, 356, 116};
    engine::Rect CashPanel{400, 550, 310, 79};
    engine::Rect CostPanel{655, 550, 294, 69};
    engine::Rect AvatarInfoPanel{450, 150, 490, 176};
};

#pragma once
#include "engine/Rect.hpp"

// The weapon-upgrade screen's layout in the design space (origin bottom-left). Its cash and cost rows
// place the plates of every CashPanel; the cash row is empty, so the cash plate sits on the canvas
// origin and its amount is not seen.
struct WeaponUpgradeUIPosition {
    engine::Rect Background{0, 0, 960, 640};
    engine::Rect TitleImage{10, 560, 391, 117};
    engine::Rect UpgradePowerButton{500, 435, 424, 108};
    engine::Rect UpgradeFrequencyButton{500, 335, 424, 108};
    engine::Rect UpgradeAccuracyButton{500, 235, 424, 108};
    engine::Rect BuyAmmoButton{500, 135, 424, 108};
    engine::Rect UpgradePowerButtonText{556, 460, 175, 68};
    engine::Rect UpgradeFrequencyButtonText{556, 360, 175, 68};
    engine::Rect UpgradeAccuracyButtonText{556, 260, 175, 68};
    engine::Rect BuyAmmoText{556, 160, 175, 68};
    engine::Rect ReturnButton{0, -12, 130, 70};
    engine::Rect CashPanel{0, 0, 0, 0};
    engine::Rect CostPanel{688, 56, 314, 60};
    engine::Rect UpgradeButton{620, 65, 356, 116};
};

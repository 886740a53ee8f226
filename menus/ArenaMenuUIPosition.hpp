#pragma once
#include "engine/Rect.hpp"

// The armoury hub's layout in the design space (origin bottom-left). Rows below 0 put a control below
// the canvas: the CHARACTER, achievements and leaderboard buttons are neither seen nor touched, and the
// battle button sticks out of the bottom-left corner.
struct ArenaMenuUIPosition {
    engine::Rect Background{0, 0, 960, 640};
    engine::Rect UpgradeButton{556, 420, 356, 90};
    engine::Rect EquipmentButton{556, 300, 356, 90};
    engine::Rect AvatarButton{556, -440, 356, 90};
    engine::Rect BattleButton{-132, -40, 356, 116};
    engine::Rect OptionsButton{798, 6, 130, 74};
    engine::Rect ReturnButton{-24, 6, 130, 70};
    engine::Rect DaysPanel{26, 560, 358, 76};
    engine::Rect AchievementButton{22, -120, 135.2f, 78};
    engine::Rect LeaderBoardButton{800, -120, 135.2f, 78};
};

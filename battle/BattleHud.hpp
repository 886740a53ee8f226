#pragma once
#include "core/WeaponType.hpp"

class UIPanel;

// The HUD's modal panels by index.
enum GameUIName { PAUSE = 0, GAME_OVER = 1, NEW_ITEM = 2, UI_COUNT = 3 };

namespace Dreadkin {

// The battle HUD as the battle side sees it: the player shows the game-over panel and the weapon
// picture, the wave director the new-item panel. The HUD library (hud), which lies above the
// battle and the waves, implements it on "SceneGUI".
class BattleHud {
public:
    // The HUD of the current scene's "SceneGUI"; null when there is none.
    static BattleHud* Find();

    // Panel 0 pause, 1 game over, 2 new item; null before the HUD is built and for another index.
    virtual UIPanel* GetPanel(int menuID) const = 0;
    // The weapon picture and ammunition icon of the player's current weapon; nothing before the HUD is
    // built. Callers pass the type of that weapon.
    virtual void SetWeaponLogo(WeaponType weaponType) = 0;

protected:
    ~BattleHud() = default;
};

}  // namespace Dreadkin

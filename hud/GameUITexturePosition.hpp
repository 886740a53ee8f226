#pragma once
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"

// The "GameUI" atlas of the battle HUD: rectangles in atlas pixels (top-left origin), each scaled by
// Dreadkin::AutoRect::AutoTex except HPImage, which GetHPTextureRect scales when it cuts the bar.
class GameUITexturePosition {
public:
    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const GameUITexturePosition& Get();
    // Scaled with the screen now.
    GameUITexturePosition();

    // The cell calculators scale at each call.
    // Four portraits per row, by AvatarType.
    static engine::Rect GetAvatarLogoRect(int avatarLogoIndex);
    // Five weapon pictures per row, by the weapon's index in the progress's list; index 12 has a cell
    // of its own.
    static engine::Rect GetWeaponLogoRect(int weaponLogoIndex);
    // Digits 0 to 9, three per row; a negative number gives the empty rectangle (nothing is drawn).
    static engine::Rect GetNumberRect(int n);
    // The left `width` pixels of the full hit-point bar.
    static engine::Rect GetHPTextureRect(int width);
    // The weapon picture's cell in full-size atlas pixels, not scaled.
    static engine::Rect WeaponLogoCell(int weaponLogoIndex);
    static AtlasLayout Layout();
    // The full hit-point bar in full-size atlas pixels, as HPImage holds it.
    static constexpr engine::Rect kHPImageCell{572, 0, 288, 50};

    engine::Rect PlayerLogoBackground;
    engine::Rect HPBackground;
    engine::Rect HPImage;
    engine::Rect WeaponLogoBackground;
    engine::Rect WeaponLogoAssault;
    engine::Rect WeaponLogoShotgun;
    engine::Rect WeaponLogoRPG;
    engine::Rect WeaponSwitchButtonLeft;
    engine::Rect WeaponSwitchButtonRight;
    engine::Rect WeaponSwitchButtonLeftPressed;
    engine::Rect WeaponSwitchButtonRightPressed;
    engine::Rect PauseButtonNormal;
    engine::Rect PauseButtonPressed;
    engine::Rect MoveJoystick;
    engine::Rect MoveJoystickThumb;
    engine::Rect ShootJoystick;
    engine::Rect ShootJoystickThumb;
    engine::Rect Reticle;
    engine::Rect Dialog;
    engine::Rect DialogSize;
    engine::Rect DayClear;
    engine::Rect GameOver;
    engine::Rect Mask;
    engine::Rect SemiMaskSize;
    engine::Rect Switch;
};

#pragma once
#include "engine/Rect.hpp"

// The battle HUD's layout in the 960 x 640 design space (origin bottom-left, y up).
class UIPosition {
public:
    UIPosition();
    // Writes the tablet screen class's rectangles over those it changes.
    void UseTabletLayout();

    engine::Rect PlayerLogo;
    engine::Rect PlayerLogoBackground;
    engine::Rect HPBackground;
    // x, y and height of the bar; its width follows the hit points.
    engine::Rect HPImage;
    engine::Rect WeaponLogoBackground;
    engine::Rect WeaponLogo;
    engine::Rect BulletsLogo;
    engine::Rect WeaponSwitchButtonLeft;
    engine::Rect WeaponSwitchButtonRight;
    engine::Rect PauseButton;
    engine::Rect MoveJoystick;
    engine::Rect MoveJoystickThumb;
    engine::Rect TutorialOKButton;
    engine::Rect TutorialText;
    engine::Rect WeaponInfo;
    engine::Rect CashText;
    engine::Rect LevelInfo;
    engine::Rect DayClear;
    engine::Rect Mask;
    // The tablet class places the fire-half mask in screen pixels of its own instead.
    engine::Rect RightSemiMask;
    engine::Rect Switch;
};

/*
 * Holds the battle HUD's fixed rectangles, each given as x, y, width and height. The constructor
 * fills in the default layout, and UseTabletLayout overwrites part of it in place, so a second
 * call changes nothing more.
 */
#include "hud/UIPosition.hpp"

UIPosition::UIPosition()
    : PlayerLogo(-16, 566, 116, 81),
      PlayerLogoBackground(0, 556, 134, 88),
      HPBackground(94, 578, 288, 50),
      HPImage(94, 578, 288, 50),
      WeaponLogoBackground(812, 552, 148, 88),
      WeaponLogo(780, 552, 194, 112),
      BulletsLogo(540, 542, 194, 112),
      WeaponSwitchButtonLeft(700, 500, 184, 183),
      WeaponSwitchButtonRight(860, 500, 184, 183),
      PauseButton(408, 520, 160, 166),
      MoveJoystick(0, 0, 0, 0),
      MoveJoystickThumb(0, 0, 0, 0),
      TutorialOKButton(600, 0, 164, 163),
      TutorialText(260, 0, 360, 100),
      WeaponInfo(656, 558, 100, 64),
      CashText(0, 576, 960, 64),
      LevelInfo(10, 456, 480, 128),
      DayClear(0, 200, 960, 280),
      Mask(0, 0, 960, 640),
      RightSemiMask(480, 0, 480, 640),
      Switch(692, 562, 148, 88) {}

// Only CashText and Mask change size, both to a width of 1024; the others just move. What is not
// named here, such as TutorialText or LevelInfo, keeps the constructor's values.
void UIPosition::UseTabletLayout() {
    PlayerLogo = {-48, 630, 116, 81};
    PlayerLogoBackground = {-32, 564, 134, 88};
    HPBackground = {62, 642, 288, 50};
    HPImage = {62, 582, 288, 50};
    WeaponLogoBackground = {844, 550, 148, 88};
    WeaponLogo = {812, 550, 194, 112};
    BulletsLogo = {572, 610, 194, 112};
    PauseButton = {-65, 530, 160, 166};
    WeaponInfo = {918, 514, 100, 64};
    CashText = {0, 640, 1024, 64};
    Mask = {0, 0, 1024, 768};
    Switch = {724, 556, 148, 88};
}

/*
 * Turns touches, or mouse and keys, into firing, view turning and a move direction for the
 * top-down battle. ProcessInput takes one of the two sources, then stores the direction, polls the
 * weapon buttons and updates running in both cases. Firing goes directly to the player's weapon,
 * so a frame without fire input has to stop it explicitly. Finger ids kept between frames tell
 * which touch is shooting.
 */
#include "battle/TopWatchingInputController.hpp"

#include <algorithm>

#include "battle/InputInfo.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "engine/Input.hpp"

namespace Dreadkin {

namespace {

// Does nothing without a player or a weapon, so callers needn't check.
void StopWeapon(Player* player) {
    if (Weapon* weapon = player ? player->GetWeapon() : nullptr) weapon->StopFire();
}

}  // namespace

void TopWatchingInputController::ProcessInput(float deltaTime, InputInfo& info) {
    engine::Vec3 local{0, 0, 0};
    if (TouchScreen()) {
        ProcessTouches(deltaTime);
        local = LocalMoveDirection();
    } else {
        if (engine::Input::GetButton("Fire1")) {
            if (player) player->Fire(deltaTime);
        } else {
            StopWeapon(player);
        }
        local = {engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical")};
    }
    // The fixed top-down view makes the spawn point's frame the frame of the stick.
    StoreMoveDirection(local, player ? player->GetRespawnTransform() : nullptr, deltaTime, 1.0f, info);
    PollFirstWeaponButtons();
    UpdateRunning();
}

void TopWatchingInputController::ProcessTouches(float deltaTime) {
    touchX = 0.0f;
    touchY = 0.0f;
    // Only a moving touch writes this, so without the reset the last drag's turn would remain
    // after the finger rests or lifts.
    cameraRotation = {0, 0};
    lastShootTouch = shootThumbCenterToScreen;
    const auto touches = engine::Input::Touches();
    bool fired = false;
    // Only the first two touches count; with three fingers down the third is ignored.
    const int count = std::min<int>(static_cast<int>(touches.size()), 2);
    for (int i = 0; i < count; ++i) {
        const engine::Touch& touch = touches[static_cast<std::size_t>(i)];
        DescribeTouch(touch);
        const bool inside = InsideFireStick(touch.position);
        switch (touch.phase) {
            // A new touch doesn't fire yet; firing starts when a later frame reports it as
            // stationary or moved.
            case engine::TouchPhase::Began:
                break;
            case engine::TouchPhase::Stationary:
                // The move stick is asked first, so a touch that belongs to it never fires.
                if (BelongsToMoveStick(touch)) {
                    ApplyMoveStick(touch);
                } else if (inside) {
                    fired = true;
                    if (player) player->Fire(deltaTime);
                    // Remembering the finger lets it keep firing after it slides off the stick. A
                    // finger that has not rested inside fires only while it is inside.
                    shootingTouchFingerId = touch.fingerId;
                    lastShootTouch = touch.position;
                }
                break;
            case engine::TouchPhase::Moved:
                if (BelongsToMoveStick(touch)) {
                    ApplyMoveStick(touch);
                    break;
                }
                // A drag of 10 pixels gives 2. With two dragging fingers the later one overwrites
                // the earlier; they aren't added.
                cameraRotation = touch.deltaPosition * 0.2f;
                if (inside || touch.fingerId == shootingTouchFingerId) {
                    fired = true;
                    if (player) player->Fire(deltaTime);
                    if (inside) lastShootTouch = touch.position;
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                // -1 stands for no finger. Releasing the ids keeps a later touch with the same
                // number from being taken for the old one.
                if (touch.fingerId == thumbTouchFingerId) thumbTouchFingerId = -1;
                if (touch.fingerId == shootingTouchFingerId) shootingTouchFingerId = -1;
                break;
        }
        RememberTouch(i, touch);
    }
    // Decided after the loop because one finger may lift while the other still fires. With no
    // touches at all the weapon is stopped too.
    if (!fired) StopWeapon(player);
}

void TopWatchingInputController::PollFirstWeaponButtons() const {
    if (!player) return;
    // All weapons of the progress, not the loadout: ChangeWeapon ignores one not selected for battle.
    const auto& weapons = GameApp::GetInstance().GetGameState().GetWeapons();
    // Buttons count from 1 and the list from 0: with two weapons, buttons 1 and 2 are polled and
    // ask for entries 0 and 1.
    const int count = std::min<int>(static_cast<int>(weapons.size()), 3);
    for (int n = 1; n <= count; ++n)
        if (engine::Input::GetButton(WeaponButton(n)))
            player->ChangeWeapon(weapons[static_cast<std::size_t>(n - 1)].get());
}

}  // namespace Dreadkin

/*
 * Turns touches, or buttons and axes where there is no touch screen, into one frame's movement,
 * firing and camera turn. On a touch screen up to two fingers are dispatched by phase, and
 * remembered finger ids tie each to a stick or a camera drag across frames, with -1 meaning free.
 * Both paths then meet to apply the input locks, store the move direction and poll the buttons.
 */
#include "battle/TPSInputController.hpp"

#include <algorithm>
#include <cmath>

#include "battle/InputInfo.hpp"
#include "battle/Player.hpp"
#include "engine/Input.hpp"

namespace Dreadkin {

namespace {

engine::Vec2 Unit(const engine::Vec2& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector has no direction, so it's returned as zero instead of being divided by its
    // length.
    return length > 0.0f ? v / length : engine::Vec2(0, 0);
}

}  // namespace

void TPSInputController::ProcessInput(float deltaTime, InputInfo& info) {
    engine::Vec3 local{0, 0, 0};
    if (TouchScreen()) {
        ProcessTouches(info);
        local = LocalMoveDirection();
    } else {
        if (EnableShootingInput()) {
            const bool held = engine::Input::GetButton("Fire1");
            info.fire = held;
            info.stopFire = !held;
        }
        if (EnableMoveInput())
            local = {engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical")};
    }
    // The gravity part is added after: it keeps the controller on the ground while the stick is locked.
    if (!EnableMoveInput()) local = {0, 0, 0};
    if (!EnableShootingInput()) info.fire = false;
    StoreMoveDirection(local, player ? player->GetTransform() : nullptr, deltaTime, 10.0f, info);
    PollLoadoutButtons();
    PollDebugButtons();
    UpdateRunning();
}

void TPSInputController::ProcessTouches(InputInfo& info) {
    touchX = 0.0f;
    touchY = 0.0f;
    // The turn is per frame, so without this reset the camera would keep turning after the finger
    // stopped.
    cameraRotation = {0, 0};
    const auto touches = engine::Input::Touches();
    if (touches.empty()) {
        // With no finger down neither stick can be owned, so both are freed even if no ended phase
        // was seen.
        thumbTouchFingerId = -1;
        shootingTouchFingerId = -1;
        lastShootTouch = shootThumbCenterToScreen;
        info.stopFire = true;
        return;
    }
    // Gathered over both fingers and applied after the loop, so a finger that isn't firing can't
    // cancel one that is.
    bool fired = false;
    const int count = std::min<int>(static_cast<int>(touches.size()), 2);
    for (int i = 0; i < count; ++i) {
        const engine::Touch& touch = touches[static_cast<std::size_t>(i)];
        DescribeTouch(touch);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // A finger is handled from its first moved or stationary frame.
                break;
            case engine::TouchPhase::Stationary:
                StationaryTouch(touch, fired);
                break;
            case engine::TouchPhase::Moved:
                MovedTouch(touch, fired);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                EndedTouch(touch);
                break;
        }
        RememberTouch(i, touch);
    }
    if (fired)
        info.fire = true;
    else
        info.stopFire = true;
}

void TPSInputController::StationaryTouch(const engine::Touch& touch, bool& fired) {
    if (BelongsToMoveStick(touch)) {
        ApplyMoveStick(touch);
        return;
    }
    if (!EnableShootingInput()) return;
    const engine::Vec2 e = touch.position - shootThumbCenterToScreen;
    if (InsideFireStick(touch.position)) {
        // The turn grows with the distance from the centre. With a radius of 50, an offset of 30
        // gives 0.15 and the rim 0.25; past the rim the branch below gives a fixed 0.5.
        cameraRotation.x = std::clamp(e.x, -thumbRadius, thumbRadius) * 0.005f;
        lastShootTouch = touch.position;
    } else if (touch.fingerId == shootingTouchFingerId) {
        cameraRotation.x = engine::Mathf::Sign(e.x) * thumbRadius * 0.01f;
        // The knob stays on the rim.
        lastShootTouch = shootThumbCenterToScreen + Unit(e) * thumbRadius;
    } else {
        return;
    }
    fired = true;
    shootingTouchFingerId = touch.fingerId;
}

void TPSInputController::MovedTouch(const engine::Touch& touch, bool& fired) {
    if (BelongsToMoveStick(touch)) {
        ApplyMoveStick(touch);
        return;
    }
    const int f = touch.fingerId;
    // Dragging turns the camera by the distance since the remembered position, so the rotation
    // must be worked out before the record is overwritten. A drag of 10 across and 10 up gives 3
    // and 1.6. A finger's first moved frame only claims a slot and records its position, since
    // there is nothing to measure from yet.
    if (EnableTurningAround()) {
        // The first record's phase gates both fingers.
        if (lastMoveTouch.phase == engine::TouchPhase::Moved &&
            (f == moveTouchFingerId || f == moveTouchFingerId2)) {
            const TouchInfo& remembered = f == moveTouchFingerId ? lastMoveTouch : lastMoveTouch2;
            cameraRotation = {(touch.position.x - remembered.position.x) * 0.3f,
                              (touch.position.y - remembered.position.y) * 0.16f};
        }
        if (moveTouchFingerId == -1)
            moveTouchFingerId = f;
        else if (f != moveTouchFingerId)
            moveTouchFingerId2 = f;
        TouchInfo& record = f == moveTouchFingerId ? lastMoveTouch : lastMoveTouch2;
        record.phase = engine::TouchPhase::Moved;
        record.position = touch.position;
    }
    if (!EnableShootingInput()) return;
    const bool inside = InsideFireStick(touch.position);
    if (!inside && f != shootingTouchFingerId) return;
    fired = true;
    const engine::Vec2 e = touch.position - shootThumbCenterToScreen;
    if (inside) {
        // Added to the drag turn from above, where a stationary finger assigns instead. The
        // factors are smaller too: with a radius of 50, an offset of 30 adds 0.06, and a finger
        // past the rim adds 0.3.
        cameraRotation.x += std::clamp(e.x, -thumbRadius, thumbRadius) * 0.002f;
        lastShootTouch = touch.position;
    } else {
        lastShootTouch = shootThumbCenterToScreen + Unit(e) * thumbRadius;
        cameraRotation.x += engine::Mathf::Sign(e.x) * thumbRadius * 0.006f;
    }
    shootingTouchFingerId = f;
}

// The checks are independent because one finger can hold both the fire stick and a camera slot;
// each role it had must be freed.
void TPSInputController::EndedTouch(const engine::Touch& touch) {
    const int f = touch.fingerId;
    if (f == thumbTouchFingerId) thumbTouchFingerId = -1;
    if (f == shootingTouchFingerId) {
        shootingTouchFingerId = -1;
        lastShootTouch = shootThumbCenterToScreen;
    }
    if (f == moveTouchFingerId) {
        moveTouchFingerId = -1;
        // Marking the record as ended stops the next drag from being measured against this
        // finger's last position.
        lastMoveTouch.phase = engine::TouchPhase::Ended;
    }
    if (f == moveTouchFingerId2) {
        moveTouchFingerId2 = -1;
        lastMoveTouch2.phase = engine::TouchPhase::Ended;
    }
}

}  // namespace Dreadkin

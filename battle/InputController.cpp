/*
 * Holds the part of the battle input that a subclass's ProcessInput builds on: stick geometry, the
 * move stick's deflection, the move direction and button polling. Init has to come first, because
 * the stick radius is 0 until then and ApplyMoveStick divides by it. A move touch becomes touchX
 * and touchY in ApplyMoveStick, LocalMoveDirection clamps them, and StoreMoveDirection turns the
 * result into world space and writes it to the InputInfo.
 */
#include "battle/InputController.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "battle/GameScene.hpp"
#include "battle/InputInfo.hpp"
#include "battle/Player.hpp"
#include "core/AutoRect.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Math.hpp"
#include "engine/Log.hpp"
#include "engine/Physics.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "engine/Transform.hpp"

namespace Dreadkin {

namespace {

const char* PhaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "Began";
        case engine::TouchPhase::Moved:
            return "Moved";
        case engine::TouchPhase::Stationary:
            return "Stationary";
        case engine::TouchPhase::Ended:
            return "Ended";
        case engine::TouchPhase::Canceled:
            return "Canceled";
    }
    return "";
}

float SqrLength(const engine::Vec2& v) {
    return v.x * v.x + v.y * v.y;
}

struct InputMode {
    bool touchScreen = true;
};

}  // namespace

InputController::~InputController() = default;

bool InputController::TouchScreen() {
    return engine::Runtime::Current().Local<InputMode>().touchScreen;
}

void InputController::SetTouchScreen(bool on) {
    engine::Runtime::Current().Local<InputMode>().touchScreen = on;
}

void InputController::Init() {
    const bool tablet = AutoRect::GetPlatform() == Platform::IPad;
    thumbCenter = tablet ? engine::Vec2(AutoRect::AutoX(66), AutoRect::AutoY(500))
                         : engine::Vec2(AutoRect::AutoX(110), AutoRect::AutoY(530));
    shootThumbCenter = tablet ? engine::Vec2(AutoRect::AutoX(896), AutoRect::AutoY(500))
                              : engine::Vec2(AutoRect::AutoX(852), AutoRect::AutoY(530));
    // After AutoX and AutoY, which set the scale AutoValue reads.
    thumbRadius = AutoRect::AutoValue(85);
    const auto height = static_cast<float>(engine::Screen::Height());
    // GUI y runs down and touch y runs up, so y is mirrored: on a screen 640 pixels high, a centre
    // at GUI y 530 lies at touch y 110.
    thumbCenterToScreen = {thumbCenter.x, height - thumbCenter.y};
    shootThumbCenterToScreen = {shootThumbCenter.x, height - shootThumbCenter.y};
    // The fire knob rests on its centre until a touch moves it.
    lastShootTouch = shootThumbCenterToScreen;
    lastTouch = {};
    gameScene = GameScene::Current();
    // Stays null without a battle or player; the polling methods below then do nothing.
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    enableMoveInput = true;
    enableTurningAround = true;
    enableShootingInput = true;
}

engine::Vec2 InputController::LastTouchPos() const {
    // A deflection of 1 is one radius, so at the corner (1, 1) the knob lies about 1.41 radii from
    // the centre.
    return thumbCenterToScreen + engine::Vec2(touchX, touchY) * thumbRadius;
}

bool InputController::InsideFireStick(const engine::Vec2& touchPos) const {
    // Comparing squares saves the root; a touch exactly on the circle counts as outside.
    return SqrLength(touchPos - shootThumbCenterToScreen) < thumbRadius * thumbRadius;
}

bool InputController::BelongsToMoveStick(const engine::Touch& touch) const {
    // The finger id, set by ApplyMoveStick, lets a drag go on after the finger has left the
    // circle.
    return SqrLength(touch.position - thumbCenterToScreen) < thumbRadius * thumbRadius ||
           touch.fingerId == thumbTouchFingerId;
}

void InputController::ApplyMoveStick(const engine::Touch& touch) {
    const engine::Vec2 d = touch.position - thumbCenterToScreen;
    touchX = d.x / thumbRadius;
    touchY = d.y / thumbRadius;
    if (SqrLength(d) >= thumbRadius * thumbRadius) {
        // A tracked finger that slid out: the deflection goes to the edge of the square, so a
        // finger far out at 45 degrees gives the corner (1, 1).
        const float ax = std::fabs(touchX);
        const float ay = std::fabs(touchY);
        // Dividing by the larger part keeps the angle. With radius 85 and an offset of (170, 85)
        // the raw deflection is (2, 1), which becomes (1, 0.5).
        if (ax > ay) {
            touchX = engine::Mathf::Sign(d.x);
            touchY = touchY / ax;
        } else if (touchY == 0.0f) {
            touchX = 0.0f;
            touchY = 0.0f;
        } else {
            touchX = touchX / ay;
            touchY = engine::Mathf::Sign(d.y);
        }
    }
    thumbTouchFingerId = touch.fingerId;
}

void InputController::DescribeTouch(const engine::Touch& touch) {
    phaseStr = fmt::format("{}{} p:{},{}", PhaseName(touch.phase), touch.fingerId, touch.position.x,
                           touch.position.y);
}

void InputController::RememberTouch(int index, const engine::Touch& touch) {
    // The array has two entries and the index is not checked, so it must be 0 or 1.
    lastTouch[static_cast<std::size_t>(index)] = touch;
}

engine::Vec3 InputController::LocalMoveDirection() {
    // The clamped values are written back, so LastTouchPos draws the knob from the same deflection
    // that moves the player.
    touchX = std::clamp(touchX, -1.0f, 1.0f);
    touchY = std::clamp(touchY, -1.0f, 1.0f);
    return {touchX, 0.0f, touchY};
}

void InputController::StoreMoveDirection(const engine::Vec3& local, const engine::Transform* frame,
                                         float deltaTime, float gravityScale, InputInfo& info) {
    engine::Vec3 world = frame ? frame->TransformDirection(local) : local;
    // Added after the rotation, so gravity keeps its world direction however the frame is turned.
    world += engine::Physics::gravity() * deltaTime * gravityScale;
    moveDirection = world;
    info.moveDirection = world;
}

const std::string& InputController::WeaponButton(int n) {
    // The list grows on demand and keeps its names, so polling every frame does not format them
    // again. Numbers start at 1. A returned reference holds only until a call with a larger number
    // makes the list grow.
    static std::vector<std::string> names;
    while (static_cast<int>(names.size()) < n)
        names.push_back(fmt::format("Weapon{}", names.size() + 1));
    return names[static_cast<std::size_t>(n - 1)];
}

void InputController::PollLoadoutButtons() const {
    if (!player) return;
    const auto& loadout = player->GetWeaponList();
    // With several buttons held, the later weapon in the list wins, provided it is selected for
    // battle; ChangeWeapon ignores the others.
    for (int n = 1; n <= static_cast<int>(loadout.size()); ++n)
        if (engine::Input::GetButton(WeaponButton(n)))
            player->ChangeWeapon(loadout[static_cast<std::size_t>(n - 1)]);
}

void InputController::PollDebugButtons() const {
    if (!player) return;
    // Keyboard keys only a desktop delivers; a phone has none of them.
    if (engine::Input::GetButton("K")) player->OnHit(player->GetMaxHp());
    if (engine::Input::GetButton("H")) player->GetHealed(Math::TruncateToInt(player->GetMaxHp()));
    // Tests the press rather than the hold, so one press raises one level instead of one per
    // frame.
    if (engine::Input::GetButtonDown("N")) {
        GameApp& app = GameApp::GetInstance();
        GameState& state = app.GetGameState();
        state.RaiseLevel();
        engine::Log(fmt::format("{}", state.LevelNum()));
        app.Save();
    }
}

void InputController::UpdateRunning() const {
    if (!player) return;
    // Axes and stick both count, so either one alone makes the player run.
    const bool still = engine::Input::GetAxis("Vertical") == 0.0f &&
                       engine::Input::GetAxis("Horizontal") == 0.0f && touchX == 0.0f && touchY == 0.0f;
    if (still)
        player->StopRun();
    else
        player->Run();
}

}  // namespace Dreadkin

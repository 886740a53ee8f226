#pragma once
#include <array>
#include <string>

#include "engine/Input.hpp"
#include "engine/Math.hpp"

namespace engine {
class Transform;
}

namespace Dreadkin {

class GameScene;
class Player;
struct InputInfo;

// A remembered touch of a turning finger.
struct TouchInfo {
    engine::Vec2 position{0, 0};
    engine::TouchPhase phase = engine::TouchPhase::Began;
};

// Turns the frame's touches (or, off the phone, the named buttons and axes) into the player's
// InputInfo, the camera-turn input and the knob positions the HUD draws. Two thumb sticks: move at
// the lower left, fire at the lower right. Touch coordinates have y up from the bottom edge, GUI
// coordinates y down from the top edge; both are screen pixels.
class InputController {
public:
    virtual ~InputController();

    // Stick geometry for the current screen, the battle's references, every switch on.
    void Init();
    // One frame; called once per frame by the living player state.
    virtual void ProcessInput(float deltaTime, InputInfo& info) = 0;

    // Whether the battle is played with touches (the phone) rather than the desktop's buttons and
    // axes. The game is a touch game; the desktop path serves development. The switch belongs to the
    // current runtime, which starts with touches; the executable sets it from how it runs.
    static bool TouchScreen();
    static void SetTouchScreen(bool on);

    // The move knob in touch coordinates.
    engine::Vec2 LastTouchPos() const;
    // The fire knob in touch coordinates.
    const engine::Vec2& LastShootTouch() const { return lastShootTouch; }
    // Stick centres in GUI coordinates.
    const engine::Vec2& ThumbCenter() const { return thumbCenter; }
    const engine::Vec2& ShootThumbCenter() const { return shootThumbCenter; }
    const engine::Vec2& ThumbCenterToScreen() const { return thumbCenterToScreen; }
    const engine::Vec2& ShootThumbCenterToScreen() const { return shootThumbCenterToScreen; }
    float ThumbRadius() const { return thumbRadius; }
    // This frame's turn input: x about the vertical axis, y tilt.
    const engine::Vec2& CameraRotation() const { return cameraRotation; }
    void SetCameraRotation(const engine::Vec2& rotation) { cameraRotation = rotation; }
    const engine::Vec2& Deflection() const { return deflection; }
    // The move stick's deflection, each within -1..1 after a frame.
    float TouchX() const { return touchX; }
    float TouchY() const { return touchY; }
    int GetMoveTouchFingerID() const { return thumbTouchFingerId; }
    int GetShootingTouchFingerID() const { return shootingTouchFingerId; }
    const std::string& PhaseStr() const { return phaseStr; }
    // This frame's move direction, as handed to the InputInfo.
    const engine::Vec3& MoveDirection() const { return moveDirection; }

    bool EnableMoveInput() const { return enableMoveInput; }
    void SetEnableMoveInput(bool on) { enableMoveInput = on; }
    bool EnableTurningAround() const { return enableTurningAround; }
    void SetEnableTurningAround(bool on) { enableTurningAround = on; }
    bool EnableShootingInput() const { return enableShootingInput; }
    void SetEnableShootingInput(bool on) { enableShootingInput = on; }

protected:
    bool InsideFireStick(const engine::Vec2& touchPos) const;
    // A touch inside the move circle, or the finger already on it.
    bool BelongsToMoveStick(const engine::Touch& touch) const;
    void ApplyMoveStick(const engine::Touch& touch);
    void DescribeTouch(const engine::Touch& touch);
    void RememberTouch(int index, const engine::Touch& touch);
    // The clamped deflection as a local direction: x to the right, z forward.
    engine::Vec3 LocalMoveDirection();
    // Turns `local` into world space by `frame`, adds gravity x dt x gravityScale and stores it.
    void StoreMoveDirection(const engine::Vec3& local, const engine::Transform* frame, float deltaTime,
                            float gravityScale, InputInfo& info);
    // Buttons "Weapon1" and up switch to the matching loadout weapon.
    void PollLoadoutButtons() const;
    void PollDebugButtons() const;
    void UpdateRunning() const;
    static const std::string& WeaponButton(int n);

    std::array<engine::Touch, 2> lastTouch{};
    engine::Vec2 cameraRotation{0, 0};
    engine::Vec2 deflection{0, 0};
    engine::Vec2 thumbCenter{0, 0};
    engine::Vec2 thumbCenterToScreen{0, 0};
    engine::Vec2 shootThumbCenter{0, 0};
    engine::Vec2 shootThumbCenterToScreen{0, 0};
    engine::Vec2 lastShootTouch{0, 0};
    float touchX = 0.0f;
    float touchY = 0.0f;
    float thumbRadius = 0.0f;
    int thumbTouchFingerId = -1;
    int shootingTouchFingerId = -1;
    int moveTouchFingerId = -1;
    int moveTouchFingerId2 = -1;
    std::string phaseStr = ".";
    engine::Vec3 moveDirection{0, 0, 0};
    GameScene* gameScene = nullptr;  // owns the player, which owns this controller
    Player* player = nullptr;

private:
    bool enableMoveInput = true;
    bool enableTurningAround = true;
    bool enableShootingInput = true;
};

}  // namespace Dreadkin

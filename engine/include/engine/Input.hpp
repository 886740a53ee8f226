#pragma once
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger in this frame. Positions are screen pixels, origin bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // since the previous frame
    float deltaTime = 0.0f;    // real seconds since the previous report of this finger
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Holds the injected events and the per-frame snapshot. Events come from tests or an input script;
// they take effect at the next snapshot.
class InputSystem {
public:
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    // Overrides a named axis with a fixed value until set again (0 clears the override).
    void SetAxis(std::string_view axis, float value);
    // A named button that also answers to `key` (buttons always answer to the key of their own name).
    void MapButton(std::string_view button, std::string_view key);
    // An axis that reads -1 while `negativeKey` is held and +1 while `positiveKey` is.
    void MapAxis(std::string_view axis, std::string_view negativeKey, std::string_view positiveKey);

    // Step 2 of the frame: turns the events since the last call into this frame's state.
    void Snapshot(float realDelta);

    std::span<const Touch> touches() const { return touches_; }
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    // 0 for an axis never defined.
    float GetAxis(std::string_view axis) const;

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int fingerId;
        Vec2 position;
    };
    struct Finger {
        Touch touch;
        bool ending = false;
        float sinceReport = 0.0f;
        // An event of the snapshot being taken reported it; a flag rather than a list, so that a frame
        // with many fingers down costs a lookup per event, not a search.
        bool changed = false;
    };
    template <class Fn>
    bool AnyKeyOf(std::string_view button, Fn&& test) const;

    std::vector<Event> pendingTouches_;
    std::vector<std::string> pendingKeyDowns_, pendingKeyUps_;
    std::map<int, Finger> fingers_;
    std::vector<Touch> touches_;
    std::map<std::string, bool, std::less<>> held_;
    std::vector<std::string> downThisFrame_, upThisFrame_;
    std::map<std::string, std::vector<std::string>, std::less<>> buttonKeys_;
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> axisKeys_;
    std::map<std::string, float, std::less<>> axisOverrides_;
};

// Game-facing view of the current runtime's input snapshot.
namespace Input {
std::span<const Touch> Touches();
int TouchCount();
const Touch& GetTouch(int index);
bool GetKey(std::string_view key);
bool GetKeyDown(std::string_view key);
bool GetKeyUp(std::string_view key);
bool GetButton(std::string_view button);
bool GetButtonDown(std::string_view button);
bool GetButtonUp(std::string_view button);
float GetAxis(std::string_view axis);
}  // namespace Input

}  // namespace engine

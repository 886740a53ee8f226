/*
 * Collects touch, key and axis input as it arrives and turns it into a state that holds still for
 * a frame. Touch and key calls only append to pending lists; Snapshot applies those to fingers_
 * and held_ and rebuilds the lists of current touches and of keys that changed. The key and touch
 * queries read that result, so an event shows up only after the next Snapshot. Axis overrides and
 * key mappings take effect at once. The functions in namespace Input forward to the InputSystem of
 * the current Runtime.
 */
#include "engine/Input.hpp"

#include <algorithm>

#include "engine/Runtime.hpp"

namespace engine {

void InputSystem::TouchDown(int fingerId, Vec2 position) {
    pendingTouches_.push_back({Event::Kind::Down, fingerId, position});
}
void InputSystem::TouchMove(int fingerId, Vec2 position) {
    pendingTouches_.push_back({Event::Kind::Move, fingerId, position});
}
void InputSystem::TouchUp(int fingerId) { pendingTouches_.push_back({Event::Kind::Up, fingerId, {}}); }
void InputSystem::TouchCancel(int fingerId) { pendingTouches_.push_back({Event::Kind::Cancel, fingerId, {}}); }
void InputSystem::KeyDown(std::string_view key) { pendingKeyDowns_.emplace_back(key); }
void InputSystem::KeyUp(std::string_view key) { pendingKeyUps_.emplace_back(key); }

void InputSystem::SetAxis(std::string_view axis, float value) {
    // Zero drops the override, so GetAxis falls back to the mapped keys. Another value stays in
    // force across frames until it is set again.
    if (value == 0.0f) {
        if (auto it = axisOverrides_.find(axis); it != axisOverrides_.end()) axisOverrides_.erase(it);
    } else {
        axisOverrides_[std::string(axis)] = value;
    }
}

void InputSystem::MapButton(std::string_view button, std::string_view key) {
    // Keys add up over calls, whereas MapAxis replaces the pair an axis had.
    buttonKeys_[std::string(button)].emplace_back(key);
}

void InputSystem::MapAxis(std::string_view axis, std::string_view negativeKey, std::string_view positiveKey) {
    axisKeys_[std::string(axis)] = {std::string(negativeKey), std::string(positiveKey)};
}

void InputSystem::Snapshot(float realDelta) {
    // Fingers that ended or were canceled last frame are gone now.
    std::erase_if(fingers_, [](const auto& entry) {
        TouchPhase phase = entry.second.touch.phase;
        return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    });
    for (auto& [id, finger] : fingers_) {
        finger.touch.deltaPosition = {0, 0};
        finger.sinceReport += realDelta;
        // This also ends the deferral below: a finger that began last frame still has phase Began
        // here, but beganNow comes out false for it.
        finger.changed = false;
    }
    std::vector<Event> deferred;
    for (const Event& event : pendingTouches_) {
        auto it = fingers_.find(event.fingerId);
        bool beganNow =
            it != fingers_.end() && it->second.touch.phase == TouchPhase::Began && it->second.changed;
        switch (event.kind) {
            case Event::Kind::Down: {
                Finger finger;
                finger.touch.fingerId = event.fingerId;
                finger.touch.position = event.position;
                finger.touch.phase = TouchPhase::Began;
                finger.changed = true;
                // A Down for an id that is already present starts that finger afresh.
                fingers_[event.fingerId] = finger;
                break;
            }
            case Event::Kind::Move:
                // Events for a finger that is not down are dropped.
                if (it == fingers_.end()) break;
                if (beganNow) {
                    // A touch reports Began for one frame; later moves of that frame wait.
                    deferred.push_back(event);
                    break;
                }
                // Several moves in one frame add up: from x = 0, moves to 3 and then 5 give 3 + 2
                // = 5.
                it->second.touch.deltaPosition += event.position - it->second.touch.position;
                it->second.touch.position = event.position;
                it->second.touch.phase = TouchPhase::Moved;
                it->second.changed = true;
                break;
            case Event::Kind::Up:
            case Event::Kind::Cancel:
                if (it == fingers_.end()) break;
                if (beganNow) {
                    deferred.push_back(event);
                    break;
                }
                it->second.touch.phase = event.kind == Event::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                it->second.changed = true;
                break;
        }
    }
    // Deferred events head the next queue, before anything newer. When Down, Move and Up arrive
    // together, the first frame reports Began, the second applies Move and Up and reports Ended
    // with the movement in deltaPosition, and the third drops the finger.
    pendingTouches_ = std::move(deferred);
    touches_.clear();
    for (auto& [id, finger] : fingers_) {
        const bool reported = finger.changed;
        if (!reported) finger.touch.phase = TouchPhase::Stationary;
        // Read before the reset below, so it covers the silent frames too: with frames of 0.02 s,
        // a finger that rests for one frame and then moves gets 0.02, then 0.04.
        finger.touch.deltaTime = finger.sinceReport;
        if (reported) finger.sinceReport = 0.0f;
        touches_.push_back(finger.touch);
    }

    downThisFrame_.clear();
    upThisFrame_.clear();
    // Presses go before releases, so a key pressed and released between two snapshots lands in
    // both lists and ends up not held. A repeated press of a held key does not count as down
    // again.
    for (auto& key : pendingKeyDowns_) {
        if (!held_[key]) downThisFrame_.push_back(key);
        held_[key] = true;
    }
    for (auto& key : pendingKeyUps_) {
        if (held_[key]) upThisFrame_.push_back(key);
        held_[key] = false;
    }
    pendingKeyDowns_.clear();
    pendingKeyUps_.clear();
}

bool InputSystem::GetKey(std::string_view key) const {
    auto it = held_.find(key);
    return it != held_.end() && it->second;
}
bool InputSystem::GetKeyDown(std::string_view key) const {
    return std::find(downThisFrame_.begin(), downThisFrame_.end(), key) != downThisFrame_.end();
}
bool InputSystem::GetKeyUp(std::string_view key) const {
    return std::find(upThisFrame_.begin(), upThisFrame_.end(), key) != upThisFrame_.end();
}

template <class Fn>
bool InputSystem::AnyKeyOf(std::string_view button, Fn&& test) const {
    // The button's name is itself tried as a key first, so a button without a mapping still
    // answers to the key of that name.
    if (test(button)) return true;
    auto it = buttonKeys_.find(button);
    if (it == buttonKeys_.end()) return false;
    for (const auto& key : it->second)
        if (test(key)) return true;
    return false;
}

bool InputSystem::GetButton(std::string_view button) const {
    return AnyKeyOf(button, [this](std::string_view k) { return GetKey(k); });
}
bool InputSystem::GetButtonDown(std::string_view button) const {
    return AnyKeyOf(button, [this](std::string_view k) { return GetKeyDown(k); });
}
bool InputSystem::GetButtonUp(std::string_view button) const {
    return AnyKeyOf(button, [this](std::string_view k) { return GetKeyUp(k); });
}

float InputSystem::GetAxis(std::string_view axis) const {
    // An override hides the keys entirely. Without one, holding both keys cancels out to 0, as
    // does having no mapping.
    if (auto it = axisOverrides_.find(axis); it != axisOverrides_.end()) return it->second;
    auto it = axisKeys_.find(axis);
    if (it == axisKeys_.end()) return 0.0f;
    float value = 0.0f;
    if (GetKey(it->second.first)) value -= 1.0f;
    if (GetKey(it->second.second)) value += 1.0f;
    return value;
}

namespace Input {
std::span<const Touch> Touches() { return Runtime::Current().input().touches(); }
int TouchCount() { return static_cast<int>(Runtime::Current().input().touches().size()); }
// The index must lie between 0 and TouchCount() - 1.
const Touch& GetTouch(int index) {
    return Runtime::Current().input().touches()[static_cast<std::size_t>(index)];
}
bool GetKey(std::string_view key) { return Runtime::Current().input().GetKey(key); }
bool GetKeyDown(std::string_view key) { return Runtime::Current().input().GetKeyDown(key); }
bool GetKeyUp(std::string_view key) { return Runtime::Current().input().GetKeyUp(key); }
bool GetButton(std::string_view button) { return Runtime::Current().input().GetButton(button); }
bool GetButtonDown(std::string_view button) { return Runtime::Current().input().GetButtonDown(button); }
bool GetButtonUp(std::string_view button) { return Runtime::Current().input().GetButtonUp(button); }
float GetAxis(std::string_view axis) { return Runtime::Current().input().GetAxis(axis); }
}  // namespace Input

}  // namespace engine

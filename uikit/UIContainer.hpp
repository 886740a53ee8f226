#pragma once
#include "engine/Input.hpp"
#include "engine/Math.hpp"

class UIControl;
class UISprite;

// One touch of the current frame, as the controls see it. Positions are screen pixels, origin bottom-left.
struct UITouchInner {
    int fingerId = 0;
    engine::Vec2 position{0, 0};
    engine::Vec2 deltaPosition{0, 0};
    float deltaTime = 0;
    int tapCount = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
};

// What a control reports: the sender (compared by identity), a command of the sender's class and two values
// whose meaning the command defines.
struct UIControlEvent {
    UIControl* control = nullptr;
    int command = 0;
    float wparam = 0;
    float lparam = 0;
};

// Takes the sprites and events of its child controls.
class UIContainer {
public:
    virtual ~UIContainer() = default;
    // Queues a quad for this frame's mesh; the sprite must live until the frame is drawn.
    virtual void DrawSprite(UISprite& sprite) = 0;
    virtual void SendEvent(UIControl* control, int command, float wparam, float lparam) = 0;
    // Takes a child; the container does not own it.
    virtual void Add(UIControl* control) = 0;
};

// A screen or widget that answers its controls' events.
class UIHandler {
public:
    virtual ~UIHandler() = default;
    virtual void HandleEvent(UIControl* control, int command, float wparam, float lparam) = 0;
};

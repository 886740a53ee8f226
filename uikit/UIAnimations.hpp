#pragma once
#include <vector>

#include "engine/Math.hpp"

// A translation and a rotation that move a group of controls over passes of a set time. Each pass adds
// the offset (pixels) or the angle (radians) to its start; what follows the end of a pass depends on the
// loop, restore and reverse flags (see GetTranslate). The alpha fields are kept and reset, nothing
// advances them.
class UIAnimations {
public:
    enum state { none = 0, doing = 1, wait_end = 2, end = 3 };

    struct ControlData {
        int control_id = -1;
        // The control's rectangle position and sprite rotation when the animation started.
        engine::Vec2 pos{0, 0};
        float angle = 0;
    };

    // Every state none, pass times and current values 0, exchange flags off; start values and offsets stay.
    void Reset();
    bool IsRuning() const { return translate_state != none || rotate_state != none || alpha_state != none; }
    // Sets going what the animation has, without resetting.
    void Start();
    // Stops the translation only.
    void Stop() { translate_state = none; }
    bool IsTranslating() const { return translate_state != none; }
    bool IsRotating() const { return rotate_state != none; }
    // The current value after moving the state on: the last value of a pass is shown for one more frame,
    // then, with loop, a pass begins again (from the same start, or back from the current value with
    // reverse); without loop the animation stops where it is, or back at its start with restore, or with
    // restore and reverse after one more pass back.
    engine::Vec2 GetTranslate();
    float GetRotate();
    // Seconds of game time.
    void Update(float delta_time);

    int animation_id = 0;
    std::vector<ControlData> control_data;

    state translate_state = none;
    float translate_duringtime = 0;
    engine::Vec2 translate_current{0, 0};
    bool translate_exchange = false;
    bool translate_have = false;
    engine::Vec2 translate_start{0, 0};
    float translate_time = 0;
    engine::Vec2 translate_offset{0, 0};
    bool translate_restore = false;
    bool translate_loop = false;
    bool translate_reverse = false;

    state rotate_state = none;
    float rotate_duringtime = 0;
    float rotate_current = 0;
    bool rotate_exchange = false;
    bool rotate_have = false;
    float rotate_start = 0;
    float rotate_time = 0;
    float rotate_angle = 0;
    bool rotate_restore = false;
    bool rotate_loop = false;
    bool rotate_reverse = false;

    state alpha_state = none;
    float alpha_duringtime = 0;
    float alpha_deltafactor = 0;
    bool alpha_have = false;
    float alpha_time = 0;
    float alpha_factor = 1;
    bool alpha_restore = false;
    bool alpha_loop = false;
};

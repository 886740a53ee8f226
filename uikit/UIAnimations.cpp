/*
 * Runs the translation and the rotation through one shared state machine. Channel is a temporary
 * bundle of references into the UIAnimations, so what it changes stays in the animation. Each
 * frame Update must come first to compute the current value, then one read per channel, because
 * reading is what moves a finished pass on from wait_end to end and from there to a new pass or to
 * none.
 */
#include "uikit/UIAnimations.hpp"

namespace {

// One channel's fields, so that the translation (a vector) and the rotation (an angle) share their rules.
template <class T>
struct Channel {
    UIAnimations::state& state;
    float& duringtime;
    T& current;
    bool& exchange;
    T& start;
    float& time;
    T& delta;
    bool restore, loop, reverse;

    void Advance(float delta_time) {
        // wait_end and end are left to Read; time stands still until it starts another pass.
        if (state != UIAnimations::doing) return;
        duringtime += delta_time;
        // A pass of no time ends at once at its full change instead of dividing by zero.
        if (duringtime > time || time <= 0.0f) {
            duringtime = time;
            state = UIAnimations::wait_end;
        }
        float fraction = time > 0.0f ? duringtime / time : 1.0f;
        current = start + delta * fraction;
    }

    T Read() {
        // The first read after a pass ends returns the full change; the next one decides what
        // follows.
        if (state == UIAnimations::wait_end) {
            state = UIAnimations::end;
        } else if (state == UIAnimations::end) {
            duringtime = 0;
            // Loop is tested first, so restore has no effect on a looping animation.
            if (loop) {
                if (reverse) Turn();
                state = UIAnimations::doing;
            } else if (!restore) {
                state = UIAnimations::none;
            } else if (!reverse) {
                // This read still returns the start value although the state is now none, so the
                // caller has to check the state before reading, not after.
                current = start;
                state = UIAnimations::none;
            } else {
                Turn();
                // exchange is false after the way out and true after the way back. With start 0
                // and delta 10, the first Turn gives start 10 and delta -10, the second gives
                // start 0 and delta 10 again, and the channel stops.
                state = exchange ? UIAnimations::none : UIAnimations::doing;
                exchange = !exchange;
            }
        }
        return current;
    }

    void Turn() {
        delta = -delta;
        // The next pass leaves from where this one ended, so there is no jump.
        start = current;
    }
};

Channel<engine::Vec2> Translation(UIAnimations& a) {
    return {a.translate_state, a.translate_duringtime, a.translate_current, a.translate_exchange,
            a.translate_start, a.translate_time,       a.translate_offset,  a.translate_restore,
            a.translate_loop,  a.translate_reverse};
}

Channel<float> Rotation(UIAnimations& a) {
    return {a.rotate_state, a.rotate_duringtime, a.rotate_current, a.rotate_exchange, a.rotate_start,
            a.rotate_time,  a.rotate_angle,      a.rotate_restore, a.rotate_loop,     a.rotate_reverse};
}

}  // namespace

void UIAnimations::Reset() {
    translate_state = none;
    translate_duringtime = 0;
    translate_current = {0, 0};
    translate_exchange = false;
    rotate_state = none;
    rotate_duringtime = 0;
    rotate_current = 0;
    rotate_exchange = false;
    alpha_state = none;
    alpha_duringtime = 0;
    alpha_deltafactor = 1;
}

void UIAnimations::Start() {
    if (translate_have) translate_state = doing;
    if (rotate_have) rotate_state = doing;
}

engine::Vec2 UIAnimations::GetTranslate() {
    return Translation(*this).Read();
}

float UIAnimations::GetRotate() {
    return Rotation(*this).Read();
}

void UIAnimations::Update(float delta_time) {
    Translation(*this).Advance(delta_time);
    Rotation(*this).Advance(delta_time);
}

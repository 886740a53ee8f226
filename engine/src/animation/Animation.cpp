/*
 * Keeps a set of named clip states and moves their play time forward; it computes no poses here.
 * The constructor and destructor tie each instance to the runtime's animation system. Starting a
 * clip stops the others, so playback switches at once and weights are only 0 or 1. Names wait in a
 * queue that Advance consumes one at a time, as the playing clips end.
 */
#include "engine/Animation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/AnimationSystem.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"

namespace engine {

Animation::Animation(Object& owner) : Behaviour(owner) {
    owner.runtime().animation().Register(this);
}
Animation::~Animation() {
    object().runtime().animation().Unregister(this);
}

void Animation::Awake() {
    if (!playAutomatically || clip.empty()) return;
    if (!HasClip(clip)) {
        Log(fmt::format("Animation on '{}': no clip named '{}' to play", object().name(), clip));
        return;
    }
    Play(clip);
}

void Animation::AddClip(const std::string& name, float length, WrapMode wrap, float speed) {
    // Adding a name again updates length, wrap and speed but keeps the state's time, weight and
    // enabled flag, so a playing clip goes on.
    AnimationState* state = (*this)[name];
    if (!state) {
        state = &states_.emplace_back();
        state->name = name;
    }
    state->length = length;
    state->wrapMode = wrap;
    state->speed = speed;
}

bool Animation::HasClip(std::string_view name) const {
    return (*this)[name] != nullptr;
}

AnimationState* Animation::operator[](std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::operator[](std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animation::StopState(AnimationState& state) {
    state.enabled = false;
    state.time = 0.0f;
    state.weight = 0.0f;
}

void Animation::StartFromZero(AnimationState& state) {
    for (auto& s : states_)
        if (&s != &state) StopState(s);
    state.enabled = true;
    state.time = 0.0f;
    state.weight = 1.0f;
}

void Animation::Play(std::string_view name) {
    AnimationState* target = (*this)[name];
    // An unknown name leaves both the playing clip and the queue as they were.
    if (!target) return;
    queued_.clear();
    // A clip already playing keeps its time, so calling this every frame does not restart it.
    if (target->enabled) {
        for (auto& s : states_)
            if (&s != target) StopState(s);
        target->weight = 1.0f;
        return;
    }
    StartFromZero(*target);
}

// The fade time is ignored: the switch is immediate.
void Animation::CrossFade(std::string_view name, float) {
    Play(name);
}

void Animation::CrossFadeQueued(std::string_view name, float) {
    if (!HasClip(name)) return;
    // With names already waiting, the new one goes behind them even if nothing plays, which keeps
    // the order.
    if (queued_.empty() && !isPlaying()) {
        Play(name);
        return;
    }
    queued_.emplace_back(name);
}

void Animation::Stop() {
    for (auto& s : states_)
        StopState(s);
    queued_.clear();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = (*this)[name]) StopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = (*this)[name];
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    WrapMode mode = state.wrapMode == WrapMode::Default ? wrapMode : state.wrapMode;
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

void Animation::Advance(float frameTime) {
    // The queue waits for every clip that plays to end; a Loop clip ends at each round.
    bool allEnded = true;
    for (auto& s : states_) {
        if (!s.enabled) continue;
        float before = s.time;
        s.time += frameTime * s.speed;
        WrapMode mode = EffectiveWrap(s);
        if (mode == WrapMode::Loop) {
            // A round ends when the count of whole lengths grows: with length 2, going from 1.9 to
            // 2.1 takes the floor from 0 to 1. The length test comes first to avoid dividing by
            // zero.
            bool roundEnded =
                s.length <= 0.0f || std::floor(s.time / s.length) > std::floor(before / s.length);
            allEnded = allEnded && roundEnded;
        } else if (s.time >= s.length) {
            // Other modes stay enabled past their end and count as ended in each later frame.
            if (mode == WrapMode::Once) StopState(s);
        } else {
            allEnded = false;
        }
    }
    if (!allEnded || queued_.empty()) return;
    std::string next = std::move(queued_.front());
    queued_.erase(queued_.begin());
    // Play would clear the names still waiting, and would not rewind a looping clip queued after
    // itself.
    if (AnimationState* target = (*this)[next]) StartFromZero(*target);
}

}  // namespace engine

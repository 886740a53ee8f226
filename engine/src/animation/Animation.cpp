#include "engine/Animation.hpp"

#include <algorithm>

#include "engine/AnimationSystem.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"

namespace engine {

Animation::Animation(Object& owner) : Component(owner) { owner.runtime().animation().Register(this); }
Animation::~Animation() { object().runtime().animation().Unregister(this); }

void Animation::AddClip(const std::string& name, float length, WrapMode wrap, float speed) {
    if (AnimationState* existing = (*this)[name]) {
        existing->length = length;
        existing->wrapMode = wrap;
        existing->speed = speed;
        return;
    }
    AnimationState state;
    state.name = name;
    state.length = length;
    state.wrapMode = wrap;
    state.speed = speed;
    states_.push_back(state);
}

bool Animation::HasClip(std::string_view name) const { return (*this)[name] != nullptr; }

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

void Animation::Play(std::string_view name) {
    AnimationState* target = (*this)[name];
    if (!target) return;
    for (auto& s : states_)
        if (&s != target) {
            s.enabled = false;
            s.weight = 0.0f;
        }
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0.0f;
    }
    target->weight = 1.0f;
    queued_.clear();
}

void Animation::CrossFade(std::string_view name, float) { Play(name); }

void Animation::CrossFadeQueued(std::string_view name, float) {
    if (!HasClip(name)) return;
    if (!isPlaying()) {
        Play(name);
        return;
    }
    queued_.emplace_back(name);
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
        s.weight = 0.0f;
    }
    queued_.clear();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = (*this)[name]) {
        s->enabled = false;
        s->time = 0.0f;
        s->weight = 0.0f;
    }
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
    bool reachedEnd = false;
    for (auto& s : states_) {
        if (!s.enabled) continue;
        s.time += frameTime * s.speed;
        if (s.time < s.length) continue;
        reachedEnd = true;
        if (EffectiveWrap(s) == WrapMode::Once) {
            s.enabled = false;
            s.weight = 0.0f;
        }
    }
    if (reachedEnd && !queued_.empty()) {
        std::string next = queued_.front();
        queued_.erase(queued_.begin());
        std::vector<std::string> rest = std::move(queued_);
        AnimationState* target = (*this)[next];
        for (auto& s : states_) s.enabled = false;
        if (target) {
            target->enabled = true;
            target->time = 0.0f;
            target->weight = 1.0f;
        }
        queued_ = std::move(rest);
    }
}

}  // namespace engine

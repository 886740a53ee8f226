#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.hpp"

namespace engine {

enum class WrapMode { Default, Once, Loop, ClampForever };

// The playing state of one clip. Time grows by frame time x speed and is never wrapped; a stopped
// state has time 0.
struct AnimationState {
    std::string name;
    float length = 0.0f;  // seconds
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Default;  // Default: the component's wrap mode
    float time = 0.0f;
    bool enabled = false;  // playing
    float weight = 0.0f;
    // time / length (0 for a clip of length 0).
    float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
};

// Clips by name. No poses are computed: bones are plain child transforms of the model, and a fade
// changes nothing but the moment the other clips stop (at once). A missing clip is a no-op with
// length 0. Clip states advance at step 7 of the frame while the component is enabled and active.
class Animation : public Behaviour {
public:
    explicit Animation(Object& owner);
    ~Animation() override;

    WrapMode wrapMode = WrapMode::Once;  // used by clips whose own wrap mode is Default
    // The default clip, played when the object first becomes active if playAutomatically is set.
    std::string clip;
    bool playAutomatically = true;

    // Adding a clip that exists already replaces its length, wrap mode and speed.
    void AddClip(const std::string& name, float length, WrapMode wrap = WrapMode::Default,
                 float speed = 1.0f);
    bool HasClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(states_.size()); }
    // Null for a missing clip. The state stays where it is while the component lives.
    AnimationState* operator[](std::string_view name);
    const AnimationState* operator[](std::string_view name) const;

    // Stops the others and forgets the queue; starts the clip from 0 unless it is already playing.
    void Play(std::string_view name);
    // The same as Play: a clip that is already playing keeps its time.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Starts the clip from 0 (as CrossFade) once every clip now playing has ended: a Once or ClampForever
    // clip when its time reaches its length, a Loop clip at the end of its current round. At once when
    // nothing plays. Queued clips start one after the other.
    void CrossFadeQueued(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Step 7 of the frame.
    void Advance(float frameTime);

    void Awake() override;

private:
    WrapMode EffectiveWrap(const AnimationState& state) const;
    void StopState(AnimationState& state);
    void StartFromZero(AnimationState& state);

    std::deque<AnimationState> states_;  // a deque keeps the states where they are as clips are added
    std::vector<std::string> queued_;
};

}  // namespace engine

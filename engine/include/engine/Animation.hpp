#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"

namespace engine {

enum class WrapMode { Default, Once, Loop, ClampForever };

// The playing state of one clip. Time grows by frame time x speed and is never wrapped.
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

// Clips by name. No poses are computed: bones are plain child transforms of the model.
// A missing clip is a no-op with length 0.
class Animation : public Component {
public:
    explicit Animation(Object& owner);
    ~Animation() override;

    WrapMode wrapMode = WrapMode::Once;  // used by clips whose own wrap mode is Default
    void AddClip(const std::string& name, float length, WrapMode wrap = WrapMode::Default, float speed = 1.0f);
    bool HasClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(states_.size()); }
    // Null for a missing clip.
    AnimationState* operator[](std::string_view name);
    const AnimationState* operator[](std::string_view name) const;

    // Stops the others; starts the clip from 0 unless it is already playing.
    void Play(std::string_view name);
    // As Play, but a clip that is already playing keeps its time.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Starts the clip when the current one ends.
    void CrossFadeQueued(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Step 7 of the frame.
    void Advance(float frameTime);

private:
    WrapMode EffectiveWrap(const AnimationState& state) const;
    std::vector<AnimationState> states_;
    std::vector<std::string> queued_;
};

}  // namespace engine

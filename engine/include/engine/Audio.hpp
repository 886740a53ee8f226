#pragma once
#include <string>

#include "engine/Component.hpp"

namespace engine {

// A sound by name with its length in seconds.
class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
    const std::string& name() const { return name_; }
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

// Plays a clip on its object. isPlaying stays true until the clip's length has passed, unless looping.
class AudioSource : public Component {
public:
    explicit AudioSource(Object& owner);
    ~AudioSource() override;

    AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Stop();
    // Plays `clip` once beside whatever this source plays; isPlaying does not follow it.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    float time() const;  // seconds since Play

private:
    bool playing_ = false;
    float startedAt_ = 0.0f;
};

// The listener's master volume accepts any value (the game uses 0 and 100); output clamps it to 1.
namespace AudioListener {
float Volume();
void SetVolume(float volume);
}  // namespace AudioListener

}  // namespace engine

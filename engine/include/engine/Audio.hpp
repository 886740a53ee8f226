#pragma once
#include <string>

#include "engine/Behaviour.hpp"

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

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// Plays a clip on its object. Sounds run on real time, so they go on while the game is paused; the
// headless device records every start (AudioDevice::started). A sound output (AudioDevice::SetOutput)
// plays them at the source's volume and pitch, fading with the distance to the main camera by the
// roll-off: logarithmic, full volume within 1 unit and the gain 1 / distance out to 500 units, or
// linear, from full at 1 unit to silent at 500. A source's sounds end with the source.
class AudioSource : public Behaviour {
public:
    explicit AudioSource(Object& owner);
    ~AudioSource() override;

    AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    // Plays when the object first becomes active (after the fields of a scene or template are set).
    bool playOnAwake = false;
    bool mute = false;
    bool bypassEffects = false;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    // Starts the clip from its beginning, also when it is playing already; nothing without a clip.
    void Play();
    void Stop();
    // Plays `clip` once beside whatever this source plays; isPlaying does not follow it.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // From Play until the clip's length has passed (strictly less time than the length), or until Stop
    // when looping.
    bool isPlaying() const;
    float time() const;  // real seconds since Play; 0 before Play and after Stop

    void Awake() override;

private:
    bool playing_ = false;
    float startedAt_ = 0.0f;
};

// The listener's master volume accepts any value (the game uses 0 and 100); output clamps it to 0..1.
namespace AudioListener {
float Volume();
void SetVolume(float volume);
}  // namespace AudioListener

}  // namespace engine

/*
 * Turns play and stop calls on a source into requests to the runtime's audio device, and keeps a
 * playing flag and a start time itself. Whether a clip is still playing is worked out from the
 * real-time clock when asked, not reported back by the device.
 */
#include "engine/Audio.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"

namespace engine {

AudioSource::AudioSource(Object& owner) : Behaviour(owner) {}
AudioSource::~AudioSource() = default;

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    Runtime& runtime = object().runtime();
    startedAt_ = runtime.clock().realtimeSinceStartup();
    runtime.audio().Start(*this, *clip, 1.0f, false);
}

void AudioSource::Stop() {
    playing_ = false;
    object().runtime().audio().StopSource(*this);
}

// Leaves the playing flag and start time alone, so a one-shot does not affect isPlaying() or
// time().
void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    object().runtime().audio().Start(*this, *oneShot, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    // The flag outlives the clip: a 2 s clip started at 10 s still has it set at 12 s, and this
    // comparison ends it.
    return loop || time() < clip->length();
}

float AudioSource::time() const {
    if (!playing_) return 0.0f;
    return object().runtime().clock().realtimeSinceStartup() - startedAt_;
}

namespace AudioListener {
float Volume() {
    return Runtime::Current().audio().masterVolume();
}
void SetVolume(float volume) {
    Runtime::Current().audio().SetMasterVolume(volume);
}
}  // namespace AudioListener

}  // namespace engine

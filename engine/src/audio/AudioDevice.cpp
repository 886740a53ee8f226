#include "engine/AudioDevice.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Audio.hpp"
#include "engine/Camera.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"

namespace engine {

namespace {
// The distances over which a source fades: full volume within the near one; the logarithmic curve
// keeps what it has reached at the far one, the linear one is silent there.
constexpr float kNearDistance = 1.0f;
constexpr float kFarDistance = 500.0f;

float RollOff(AudioRolloffMode mode, float distance) {
    switch (mode) {
        case AudioRolloffMode::Linear:
            return std::clamp(1.0f - (distance - kNearDistance) / (kFarDistance - kNearDistance), 0.0f, 1.0f);
        case AudioRolloffMode::Logarithmic:
        case AudioRolloffMode::Custom:
            break;
    }
    return kNearDistance / std::clamp(distance, kNearDistance, kFarDistance);
}
}  // namespace

AudioDevice::AudioDevice(Runtime& runtime) : runtime_(runtime) {}

AudioDevice::~AudioDevice() {
    SetOutput(nullptr);
}

float AudioDevice::outputVolume() const {
    return std::clamp(masterVolume_, 0.0f, 1.0f);
}

void AudioDevice::SetMasterVolume(float volume) {
    masterVolume_ = volume;
    if (output_) output_->SetMasterGain(outputVolume());
}

void AudioDevice::RecordStart(Started started) {
    // An hour of shooting starts tens of thousands of sounds; the record keeps the latest ones only, so a
    // long session's memory stays flat.
    if (started_.size() >= kMaxRecorded)
        started_.erase(started_.begin(), started_.begin() + kMaxRecorded / 2);
    started_.push_back(std::move(started));
}

void AudioDevice::SetOutput(AudioOutput* output) {
    if (output_)
        for (const Voice& voice : voices_)
            output_->Stop(voice.id);
    voices_.clear();
    output_ = output;
    if (output_) output_->SetMasterGain(outputVolume());
}

float AudioDevice::GainOf(const AudioSource& source, float volumeScale) const {
    if (source.mute) return 0.0f;
    float gain = std::max(source.volume, 0.0f) * volumeScale;
    const Camera* listener = Camera::main();
    if (!listener) return gain;
    float distance =
        Vector3::Distance(listener->object().transform().position(), source.object().transform().position());
    return gain * RollOff(source.rolloffMode, std::isfinite(distance) ? distance : kFarDistance);
}

void AudioDevice::Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot) {
    const float now = runtime_.clock().realtimeSinceStartup();
    const bool loop = !oneShot && source.loop;
    RecordStart({now, clip.name(), source.object().name(), source.volume * volumeScale, loop});
    if (!output_) return;
    if (!oneShot) StopSource(source);
    Voice voice{nextVoice_++,
                Handle<AudioSource>(&source),
                &source,
                volumeScale,
                loop ? std::numeric_limits<float>::infinity() : now + clip.length(),
                oneShot,
                GainOf(source, volumeScale)};
    output_->Play(voice.id, clip, voice.gain, source.pitch, loop);
    voices_.push_back(voice);
}

void AudioDevice::StopSource(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& voice) {
        if (voice.sourceRaw != &source || voice.oneShot) return false;
        if (output_) output_->Stop(voice.id);
        return true;
    });
}

void AudioDevice::Advance(float) {
    if (!output_) return;
    const float now = runtime_.clock().realtimeSinceStartup();
    std::erase_if(voices_, [&](Voice& voice) {
        const AudioSource* source = voice.source.get();
        // A source that is gone takes its sounds with it; a finished voice has ended on the output.
        if (!source || now >= voice.endsAt) {
            if (!source) output_->Stop(voice.id);
            return true;
        }
        float gain = GainOf(*source, voice.volumeScale);
        if (gain != voice.gain) {
            voice.gain = gain;
            output_->SetGain(voice.id, gain);
        }
        return false;
    });
}

}  // namespace engine

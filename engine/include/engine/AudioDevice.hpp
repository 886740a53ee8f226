#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.hpp"

namespace engine {

class Runtime;
class AudioClip;
class AudioSource;

// Where sounds are heard: a real sound device (the windowed set's) behind the AudioDevice. Voices are
// numbered by the device and never reused. Gains are linear: the source's volume times its roll-off;
// the master gain (the listener's volume, clamped to 0..1) applies over all of them.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A voice of `clip` from its beginning, at `pitch` times its speed; a voice that does not loop ends
    // by itself at the end of its samples.
    virtual void Play(std::uint64_t voice, const AudioClip& clip, float gain, float pitch, bool loop) = 0;
    virtual void SetGain(std::uint64_t voice, float gain) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
    virtual void SetMasterGain(float gain) = 0;
};

// The sound output. Headless, it plays nothing and records every sound that was started; with an
// output attached it also plays them there, following the sources' volumes and their distance to the
// listener, which stands at the main camera.
class AudioDevice {
public:
    struct Started {
        float realTime;  // seconds since start-up
        std::string clip;
        std::string object;  // the source's object
        float volume;        // the source's volume (times the scale of a one-shot)
        bool loop;
    };
    explicit AudioDevice(Runtime& runtime);
    ~AudioDevice();
    // Once per frame after LateUpdate: the voices' gains follow their sources; finished ones are dropped.
    void Advance(float realDelta);

    // As set, any value.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    // What the output applies: the master volume clamped to 0..1.
    float outputVolume() const;
    void RecordStart(Started started);
    // The starts in order, the latest kMaxRecorded at most (older ones go half of them at a time).
    static constexpr std::size_t kMaxRecorded = 4096;
    const std::vector<Started>& started() const { return started_; }
    void ClearStarted() { started_.clear(); }

    // Not owned; null detaches (every voice stops). The output must outlive its attachment.
    void SetOutput(AudioOutput* output);
    AudioOutput* output() const { return output_; }

    // --- used by AudioSource ---
    // Records the start and plays it on the output. A one-shot plays beside the source's own clip;
    // starting the source's own clip again replaces its voice.
    void Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot);
    // Ends the source's own clip (one-shots play out).
    void StopSource(const AudioSource& source);

private:
    struct Voice {
        std::uint64_t id;
        Handle<AudioSource> source;
        const AudioSource* sourceRaw;
        float volumeScale;
        float endsAt;  // real time; infinite while looping
        bool oneShot;
        float gain;
    };
    float GainOf(const AudioSource& source, float volumeScale) const;

    Runtime& runtime_;
    float masterVolume_ = 1.0f;
    std::vector<Started> started_;
    AudioOutput* output_ = nullptr;
    std::vector<Voice> voices_;
    std::uint64_t nextVoice_ = 1;
};

}  // namespace engine

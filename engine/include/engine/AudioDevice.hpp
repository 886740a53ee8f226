#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Runtime;

// The sound output. Headless, it plays nothing and records every sound that was started.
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
    void Advance(float realDelta);

    // As set, any value.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume) { masterVolume_ = volume; }
    // What the output applies: the master volume clamped to 0..1.
    float outputVolume() const;
    void RecordStart(Started started);
    // The starts in order, the latest kMaxRecorded at most (older ones go half of them at a time).
    static constexpr std::size_t kMaxRecorded = 4096;
    const std::vector<Started>& started() const { return started_; }
    void ClearStarted() { started_.clear(); }

private:
    float masterVolume_ = 1.0f;
    std::vector<Started> started_;
};

}  // namespace engine

#pragma once
#include <string>
#include <vector>

namespace engine {

class Runtime;

// The sound output. Headless, it plays nothing and records every sound that was started.
class AudioDevice {
public:
    struct Started {
        float realTime;
        std::string clip;
        std::string object;
        float volume;
        bool loop;
    };
    explicit AudioDevice(Runtime& runtime);
    ~AudioDevice();
    void Advance(float realDelta);

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume) { masterVolume_ = volume; }
    void RecordStart(Started started);
    const std::vector<Started>& started() const { return started_; }
    void ClearStarted() { started_.clear(); }

private:
    [[maybe_unused]] Runtime& runtime_;  // kept for the device that plays sound
    float masterVolume_ = 1.0f;
    std::vector<Started> started_;
};

}  // namespace engine

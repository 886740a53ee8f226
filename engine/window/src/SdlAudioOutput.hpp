#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.hpp"

namespace engine {

class ResourceLibrary;

// The sound output on SDL2's audio: mono 16-bit at 44.1 kHz, the voices mixed in float and clipped.
// A clip's samples come from "audio/<clip name>.wav" under the asset roots, loaded on first play and
// converted to the device's rate; a clip without a file plays nothing (one log line per clip).
class SdlAudioOutput : public AudioOutput {
public:
    // Null, with the reason in `error`, when SDL's audio does not start or no device opens.
    static std::unique_ptr<SdlAudioOutput> Open(ResourceLibrary& resources, std::string& error);
    ~SdlAudioOutput() override;

    void Play(std::uint64_t voice, const AudioClip& clip, float gain, float pitch, bool loop) override;
    void SetGain(std::uint64_t voice, float gain) override;
    void Stop(std::uint64_t voice) override;
    void SetMasterGain(float gain) override;

    int sampleRate() const { return rate_; }
    // Voices still sounding.
    std::size_t voiceCount() const;

private:
    using Samples = std::shared_ptr<const std::vector<float>>;
    struct Voice {
        std::uint64_t id;
        Samples samples;
        double position;  // in samples
        float gain;
        float pitch;
        bool loop;
    };
    SdlAudioOutput(ResourceLibrary& resources, SDL_AudioDeviceID device, int rate);
    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(std::int16_t* out, int count);
    Samples Load(const std::string& clip);

    ResourceLibrary& resources_;
    SDL_AudioDeviceID device_;
    int rate_;
    std::map<std::string, Samples, std::less<>> clips_;  // null: no file
    // Touched by the audio thread under the device's lock.
    std::vector<Voice> voices_;
    std::vector<float> mix_;
    float master_ = 1.0f;
};

}  // namespace engine

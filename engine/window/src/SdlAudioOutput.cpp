/*
 * Plays sounds by mixing voices on SDL's audio thread. Play turns a clip name into cached float
 * samples through Load and appends a voice. SDL then calls Callback whenever it wants a block, and
 * Mix adds up the voices, advances them and drops the finished ones. The game's side and the audio
 * thread share the voice list and the master gain, so the public methods touch these under
 * DeviceLock. The clip cache stays outside the lock because Mix never reads it.
 */
#include "SdlAudioOutput.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"

namespace engine {

namespace {
constexpr int kRate = 44100;
// A block of 512 samples at 44100 Hz lasts about 11.6 ms, which is roughly how late a new voice or
// gain is picked up.
constexpr int kBufferSamples = 512;

// SDL's lock of the device for the life of a block.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(ResourceLibrary& resources, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("no sound: {}", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SdlAudioOutput::Callback;
    // The callback's owner is set before the device starts playing.
    auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(resources, 0, kRate));
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // With no changes allowed (the last 0), SDL converts to the hardware's format itself, so Mix
    // can rely on mono 16-bit at kRate and `have` need not be read.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = fmt::format("no sound device: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(ResourceLibrary& resources, SDL_AudioDeviceID device, int rate)
    : resources_(resources), device_(device), rate_(rate) {}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a running callback to end, so the voices and the mix buffer are still
    // alive for it.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioOutput::Samples SdlAudioOutput::Load(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    // The empty slot is stored before anything can fail, so a failed clip stays null and is
    // neither searched for nor logged again.
    Samples& slot = clips_[clip];
    auto file = resources_.FindFile(fmt::format("audio/{}.wav", clip));
    if (!file) {
        Log(fmt::format("Audio: no sound file for the clip '{}'", clip));
        return slot;
    }
    const std::optional<std::string> bytes = ResourceLibrary::ReadAsset(*file);
    if (!bytes) return slot;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the reader itself, even on failure; `bytes` has to outlive this call.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, &spec, &data,
                        &length)) {
        Log(fmt::format("Audio: {} is not a readable sound: {}", *file, SDL_GetError()));
        return slot;
    }
    // One conversion to the mix's own form: mono float at the device's rate.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, rate_);
    auto samples = std::make_shared<std::vector<float>>();
    // Without the flush the converter could hold back the clip's last samples.
    if (stream && SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        samples->resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        int got =
            SDL_AudioStreamGet(stream, samples->data(), static_cast<int>(samples->size() * sizeof(float)));
        // The size is cut to what really arrived; an error (-1) gives an empty clip, which Play
        // refuses.
        samples->resize(static_cast<std::size_t>(std::max(got, 0)) / sizeof(float));
    } else {
        Log(fmt::format("Audio: {} cannot be converted: {}", *file, SDL_GetError()));
        samples.reset();
    }
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(data);
    slot = std::move(samples);
    return slot;
}

void SdlAudioOutput::Play(std::uint64_t voice, const AudioClip& clip, float gain, float pitch, bool loop) {
    // Loading comes before the lock, so reading and converting a file doesn't hold up the audio
    // thread.
    Samples samples = Load(clip.name());
    // Mix depends on this check: it indexes the samples and takes a remainder by their count.
    if (!samples || samples->empty()) return;
    // A pitch of 0 or less would never move on; it plays as the slowest pitch a source may have.
    const float rate = std::isfinite(pitch) && pitch > 0.01f ? std::min(pitch, 3.0f) : 0.01f;
    DeviceLock lock(device_);
    voices_.push_back({voice, std::move(samples), 0.0, gain, rate, loop});
}

void SdlAudioOutput::SetGain(std::uint64_t voice, float gain) {
    DeviceLock lock(device_);
    for (Voice& v : voices_)
        if (v.id == voice) v.gain = gain;
}

void SdlAudioOutput::Stop(std::uint64_t voice) {
    DeviceLock lock(device_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SdlAudioOutput::SetMasterGain(float gain) {
    DeviceLock lock(device_);
    master_ = std::clamp(gain, 0.0f, 1.0f);
}

std::size_t SdlAudioOutput::voiceCount() const {
    DeviceLock lock(device_);
    return voices_.size();
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                            bytes / static_cast<int>(sizeof(std::int16_t)));
}

// SDL already holds the device's lock during the callback, so none is taken here.
void SdlAudioOutput::Mix(std::int16_t* out, int count) {
    mix_.assign(static_cast<std::size_t>(count), 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        const double length = static_cast<double>(s.size());
        for (int i = 0; i < count; ++i) {
            if (v.position >= length) {
                if (!v.loop) break;
                // The remainder keeps the overshoot, so a loop stays in time: position 101.5 in
                // 100 samples goes on at 1.5.
                v.position = std::fmod(v.position, length);
            }
            // Linear between the two nearest samples, for pitches other than 1.
            const auto at = static_cast<std::size_t>(v.position);
            const float fraction = static_cast<float>(v.position - static_cast<double>(at));
            // After the last sample a loop blends into its first one, while a single play fades
            // toward silence.
            const float next = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.0f);
            // At position 2.25, between samples 0.4 and 0.8, this adds 0.5 times the gain.
            mix_[static_cast<std::size_t>(i)] += (s[at] + (next - s[at]) * fraction) * v.gain;
            v.position += v.pitch;
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.samples->size());
    });
    for (int i = 0; i < count; ++i) {
        // Clipping follows the sum: two voices at 0.8 make 1.6, held to 1 and written as 32767,
        // where 16 bits would otherwise overflow.
        const float value = std::clamp(mix_[static_cast<std::size_t>(i)] * master_, -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(value * 32767.0f));
    }
}

}  // namespace engine

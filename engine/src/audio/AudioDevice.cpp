#include "engine/AudioDevice.hpp"

#include <algorithm>

namespace engine {

AudioDevice::AudioDevice(Runtime&) {}
AudioDevice::~AudioDevice() = default;
void AudioDevice::Advance(float) {}
float AudioDevice::outputVolume() const {
    return std::clamp(masterVolume_, 0.0f, 1.0f);
}
void AudioDevice::RecordStart(Started started) {
    started_.push_back(std::move(started));
}

}  // namespace engine

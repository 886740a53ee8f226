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
    // An hour of shooting starts tens of thousands of sounds; the record keeps the latest ones only, so a
    // long session's memory stays flat.
    if (started_.size() >= kMaxRecorded)
        started_.erase(started_.begin(), started_.begin() + kMaxRecorded / 2);
    started_.push_back(std::move(started));
}

}  // namespace engine

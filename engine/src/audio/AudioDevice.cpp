#include "engine/AudioDevice.hpp"

namespace engine {

AudioDevice::AudioDevice(Runtime& runtime) : runtime_(runtime) {}
AudioDevice::~AudioDevice() = default;
void AudioDevice::Advance(float) {}
void AudioDevice::RecordStart(Started started) { started_.push_back(std::move(started)); }

}  // namespace engine

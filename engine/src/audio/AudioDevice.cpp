#include "engine/AudioDevice.hpp"

namespace engine {

AudioDevice::AudioDevice(Runtime& runtime) : runtime_(runtime) {}
AudioDevice::~AudioDevice() = default;
void AudioDevice::Advance(float) {}

}  // namespace engine

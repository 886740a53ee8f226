#pragma once

namespace engine {

class Runtime;

// The sound output. Headless, it plays nothing.
class AudioDevice {
public:
    explicit AudioDevice(Runtime& runtime);
    ~AudioDevice();
    void Advance(float realDelta);

private:
    Runtime& runtime_;
};

}  // namespace engine

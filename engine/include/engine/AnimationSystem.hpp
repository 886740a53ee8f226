#pragma once

namespace engine {

class Runtime;

// Advances every animation component's clip states; step 7 of the frame.
class AnimationSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem();
    void Advance(float frameTime);

private:
    Runtime& runtime_;
};

}  // namespace engine

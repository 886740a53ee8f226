#pragma once
#include <vector>

namespace engine {

class Runtime;
class Animation;

// Advances every animation component's clip states; step 7 of the frame.
class AnimationSystem {
public:
    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem();
    void Advance(float frameTime);
    void Register(Animation* animation);
    void Unregister(Animation* animation);

private:
    Runtime& runtime_;
    std::vector<Animation*> animations_;
};

}  // namespace engine

/*
 * Steps registered animations by the frame time, passing over those that are disabled or inactive;
 * it holds plain pointers it does not own, so an animation must be unregistered before it is
 * destroyed.
 */
#include "engine/AnimationSystem.hpp"

#include <algorithm>

#include "engine/Animation.hpp"
#include "engine/Object.hpp"

namespace engine {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(runtime) {}
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Register(Animation* animation) {
    animations_.push_back(animation);
}

void AnimationSystem::Unregister(Animation* animation) {
    std::erase(animations_, animation);
}

void AnimationSystem::Advance(float frameTime) {
    for (Animation* animation : animations_)
        if (animation->isActiveAndEnabled()) animation->Advance(frameTime);
}

}  // namespace engine

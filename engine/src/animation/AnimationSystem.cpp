#include "engine/AnimationSystem.hpp"

namespace engine {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(runtime) {}
AnimationSystem::~AnimationSystem() = default;
void AnimationSystem::Advance(float) {}

}  // namespace engine

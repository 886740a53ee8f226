#include "engine/PhysicsWorld.hpp"

#include "engine/Runtime.hpp"

namespace engine {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Simulate(float frameTime) {
    accumulator_ += frameTime;
    while (accumulator_ >= Clock::kFixedDeltaTime) accumulator_ -= Clock::kFixedDeltaTime;
}

void PhysicsWorld::DispatchTouches(std::span<const Touch>) {}

}  // namespace engine

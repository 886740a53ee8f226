#pragma once
#include <span>

#include "engine/Input.hpp"

namespace engine {

class Runtime;

// The physics scene of a runtime: fixed steps of 0.02 s of game time, ray casts, triggers and contacts.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();

    // Step 4 of the frame: runs as many fixed steps as the game time owes (none while paused).
    void Simulate(float frameTime);
    // Step 3 of the frame: touches that begin or end over a collider (OnMouseDown, "OnClick").
    void DispatchTouches(std::span<const Touch> touches);

private:
    Runtime& runtime_;
    float accumulator_ = 0.0f;
};

}  // namespace engine

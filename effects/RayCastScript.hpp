#pragma once
#include "engine/Behaviour.hpp"

// A debug aid: each frame it casts a ray from the object "Begin" toward the object "End", 100 units
// against walls, and logs both positions when a wall is hit.
class RayCastScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Update() override;

    float life = 0.0f;
};

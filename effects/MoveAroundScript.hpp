#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Math.hpp"

// Shuttles its object between `pointA` and `pointB` at 10 units per second: within 1 unit of one
// point it heads for the other. The step toward `target` is taken along the object's own axes.
class MoveAroundScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static constexpr float kSpeed = 10.0f;  // units per second

    void Update() override;

    engine::Vec3 pointA{0, 0, 0};
    engine::Vec3 pointB{0, 0, 0};
    engine::Vec3 target{0, 0, 0};  // the point headed for now
};

#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Math.hpp"

namespace engine {
class ComponentKinds;
}

// A tracer of the ray-cast guns: flies along endPos - beginPos in steps of at least 0.03 s and puts
// itself away within 1 unit of endPos. A tracer that never gets there is put away by its pool.
class FireLineScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Start() override;
    void Update() override;

    engine::Vec3 beginPos{0, 0, 0};
    engine::Vec3 endPos{0, 0, 0};
    float speed = 0.0f;  // units per second
    float startTime = 0.0f;
    float deltaTime = 0.0f;  // gathered toward the next step
};

#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

namespace engine {
class ComponentKinds;
class Transform;
}  // namespace engine

// Hides its object's renderer while the battle camera is closer than 5 units. It starts working one
// frame after the scene starts, once the battle has its camera.
class ClipNearScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Start() override;
    void Update() override;

    engine::Handle<engine::Transform> selfTrans;
    engine::Handle<engine::Transform> cameraTrans;
    bool init = false;
};

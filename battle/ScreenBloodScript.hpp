#pragma once
#include <string>

#include "engine/Behaviour.hpp"

namespace engine {
class ComponentKinds;
}

// The red full-screen quad in front of the battle camera: shown by a hit, it fades at 0.5 per second
// in steps of at least 0.03 s and hides itself at 0. The strength is the material value "_Alpha".
class ScreenBloodScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Start() override;
    void Update() override;
    // Shows the quad at strength clamp(damage, 0, 1).
    void NewBlood(float damage);

    float scrollSpeed = 1.0f;
    float alpha = 0.0f;
    float startTime = 0.0f;
    float deltaTime = 0.0f;  // gathered toward the next step
    std::string alphaPropertyName = "_Alpha";
};

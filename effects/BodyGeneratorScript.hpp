#pragma once
#include "core/Timer.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

class ResourceConfigScript;

// A test aid: every 4 s it plays a zombie's body explosion at its own position (blood, floor stain,
// the flying body and the head).
class BodyGeneratorScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static constexpr float kInterval = 4.0f;  // seconds

    void Start() override;
    void Update() override;

    Dreadkin::Timer timer;
    engine::Handle<ResourceConfigScript> rConfig;
};

#pragma once
#include "core/Timer.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

class ResourceConfigScript;

// Warm-up: once a second, starting a second after it starts, it builds ten zombie bodies (the first
// `deadbody` template) just above its object and destroys them at once, so that the body template is
// loaded before the battle needs it.
class InitiatePerformanceScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static constexpr int kCopies = 10;

    void Start() override;
    void Update() override;

    engine::Handle<ResourceConfigScript> rConfig;
    Dreadkin::Timer timer;
};

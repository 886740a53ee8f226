#pragma once
#include "engine/Behaviour.hpp"

namespace dreadkin_app {

// The engine demo scene's one behaviour: turns its object and logs the game time once a second.
class DemoTicker : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    float degreesPerSecond = 90.0f;
    void Start() override;
    void Update() override;

private:
    int lastSecond_ = -1;
};

}  // namespace dreadkin_app

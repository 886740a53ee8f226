#pragma once
#include "engine/Behaviour.hpp"

namespace engine {
class ComponentKinds;
}

// The volume control: every frame sets the listener's volume to 0.2. Two desktop keys: Escape releases
// the mouse cursor, F1 (a debug input; phones have no such key) adds 100000 cash and saves.
class yinliang : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);
    void Update() override;
};

#pragma once
#include "engine/Behaviour.hpp"

// A debug overlay that draws nothing yet; Enable is its switch.
class DebugInfo : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void OnGUI() override {}

    static bool Enable;
};

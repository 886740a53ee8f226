#pragma once
#include "engine/Behaviour.hpp"

// Marks a grave for the level designer; the wave director finds graves by their tag. It has no fields
// and does nothing at run time.
class GraveScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
};

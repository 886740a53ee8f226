#pragma once
#include "engine/Behaviour.hpp"

// The behaviour of "Music": keeps its object across scene changes.
class MenuMusicScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    void Awake() override;
};

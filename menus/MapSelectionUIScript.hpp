#pragma once
#include <string>

#include "engine/Behaviour.hpp"

namespace engine {
class Texture;
}

// A map screen object's behaviour that only holds what the scene gives it; it does nothing.
class MapSelectionUIScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    // The immediate-mode GUI skin, by name: the engine has no skins of its own.
    std::string skin;
    engine::Texture* infectionTexture = nullptr;
};

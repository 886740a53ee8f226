#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.hpp"

namespace engine {
class Texture;
}

// A flip-book: the texture `texturePropertyName` of its renderer's material steps to the next of
// `textures` (round and round) each time strictly more than `frameRate` seconds of frame time have
// gathered. Without pictures it does nothing.
class Animation2DScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Update() override;

    float frameRate = 0.02f;  // seconds per picture
    int currentIndex = 0;
    std::vector<engine::Texture*> textures;
    std::string texturePropertyName = "_MainTex";
    float deltaTime = 0.0f;
};

/*
 * Cycles a renderer's material through a list of textures, moving at most one picture per frame
 * however long that frame was.
 */
#include "effects/Animation2DScript.hpp"

#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Time.hpp"

void Animation2DScript::Update() {
    deltaTime += engine::Time::Delta();
    if (!(deltaTime > frameRate)) return;
    deltaTime = 0.0f;
    if (textures.empty()) return;
    // Advances before setting, so three textures starting from index 0 show as 1, 2, 0.
    currentIndex = currentIndex + 1 < static_cast<int>(textures.size()) ? currentIndex + 1 : 0;
    engine::Renderer* renderer = object().GetComponent<engine::Renderer>();
    if (engine::Material* material = renderer ? renderer->material() : nullptr)
        material->SetTexture(texturePropertyName, textures[static_cast<std::size_t>(currentIndex)]);
}

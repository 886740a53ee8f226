#pragma once
#include <utility>
#include <vector>

#include "engine/Behaviour.hpp"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace engine
class Sprite;

// The 2D scene's one mesh: after every frame it draws its sprites with one submesh per pair of sprite
// layer and material, lower sprite layers first; within a layer the materials in the order they first
// appear in the list, and each material's sprites in list order. Sprites without a material or on a
// layer outside 0 to max − 1 are left out.
class SpriteMesh : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    // Puts its object at the origin on render layer `layer` and gives it the mesh and its renderer.
    void Initialize(int layer, int max_sprite_layer);
    void LateUpdate() override;
    // Not owned: a sprite must be removed before it goes.
    void Add(Sprite* sprite);
    void Remove(Sprite* sprite);
    void RemoveAll() { m_Sprites.clear(); }

    const std::vector<Sprite*>& GetSprites() const { return m_Sprites; }
    engine::MeshFilter* GetMeshFilter() const { return m_MeshFilter; }
    engine::MeshRenderer* GetMeshRenderer() const { return m_MeshRenderer; }

private:
    using MaterialGroup = std::pair<engine::Material*, std::vector<Sprite*>>;

    int m_Layer = 0;
    // Components of this object: they live exactly as long as this behaviour.
    engine::MeshFilter* m_MeshFilter = nullptr;
    engine::MeshRenderer* m_MeshRenderer = nullptr;
    std::vector<Sprite*> m_Sprites;
    int m_MaxSpriteLayer = 0;
    std::vector<std::vector<MaterialGroup>> m_SpritesGroup;
};

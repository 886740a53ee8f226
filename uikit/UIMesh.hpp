#pragma once
#include <vector>

#include "engine/Behaviour.hpp"

namespace engine {
class MeshFilter;
class MeshRenderer;
class Material;
}  // namespace engine
class UISprite;

// Turns one frame's queue of quads into one mesh, with one submesh per run of quads sharing a material.
// Drawn in queue order, so a later quad covers an earlier one.
class UIMesh : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    // Puts its object at the origin on render layer `layer` and gives it the mesh and its renderer.
    void Initialize(int layer);
    // Builds the mesh from the queue; an empty queue leaves the mesh empty.
    void DoLateUpdate();
    // The sprite must live until DoLateUpdate.
    void Add(UISprite& sprite) { m_Sprites.push_back(&sprite); }
    void Remove(UISprite& sprite);
    void RemoveAll() { m_Sprites.clear(); }

    int GetSubMeshCount() const { return m_SubMeshCount; }
    engine::MeshFilter* GetMeshFilter() const { return m_MeshFilter; }
    engine::MeshRenderer* GetMeshRenderer() const { return m_MeshRenderer; }

private:
    int m_Layer = 0;
    // Components of this object: they live exactly as long as this behaviour.
    engine::MeshFilter* m_MeshFilter = nullptr;
    engine::MeshRenderer* m_MeshRenderer = nullptr;
    std::vector<UISprite*> m_Sprites;
    std::vector<std::vector<UISprite*>> m_DrawGroups;
    int m_SubMeshCount = -1;
};

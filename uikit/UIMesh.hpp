#pragma once
#include <array>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Color.hpp"
#include "engine/Math.hpp"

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
    // Queues the sprite as it is now: the queue keeps a copy of its quad, so a control may rebuild or free
    // its sprites after it was drawn (the new ones show from the next frame).
    void Add(UISprite& sprite);
    // Takes the sprite's quad out again; the sprite is only compared by address.
    void Remove(UISprite& sprite);
    void RemoveAll() { m_Quads.clear(); }

    int GetSubMeshCount() const { return m_SubMeshCount; }
    engine::MeshFilter* GetMeshFilter() const { return m_MeshFilter; }
    engine::MeshRenderer* GetMeshRenderer() const { return m_MeshRenderer; }

private:
    struct Quad {
        const UISprite* source;  // never read: only what Remove compares
        engine::Material* material;
        std::array<engine::Vec3, 4> vertices;
        std::array<engine::Vec3, 4> uv;
        engine::Color color;
    };

    int m_Layer = 0;
    // Components of this object: they live exactly as long as this behaviour.
    engine::MeshFilter* m_MeshFilter = nullptr;
    engine::MeshRenderer* m_MeshRenderer = nullptr;
    std::vector<Quad> m_Quads;
    int m_SubMeshCount = -1;
};

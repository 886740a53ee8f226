/*
 * Rebuilds one mesh from the listed sprites at each LateUpdate. It first gathers them into groups
 * by sprite layer and material, then writes four vertices per sprite and one index list per group.
 * Submeshes and materials are filled in the same pass, so entry i of one belongs to entry i of the
 * other. Initialize must run first: it creates the components and the group table whose size
 * limits the sprite layers accepted.
 */
#include "uikit/SpriteMesh.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "uikit/Sprite.hpp"

void SpriteMesh::Initialize(int layer, int max_sprite_layer) {
    m_Layer = layer;
    engine::Transform& t = transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion::Identity);
    t.SetLocalScale({1, 1, 1});
    object().SetLayer(layer);
    // The components are added once and reused if Initialize runs again, but the sprite list is
    // emptied each time.
    if (!m_MeshFilter) m_MeshFilter = object().AddComponent<engine::MeshFilter>();
    m_MeshFilter->EnsureMesh();
    if (!m_MeshRenderer) m_MeshRenderer = object().AddComponent<engine::MeshRenderer>();
    m_MeshRenderer->SetCastShadows(false);
    m_MeshRenderer->SetReceiveShadows(false);
    m_Sprites.clear();
    // A negative maximum becomes 0, which leaves no layers and so draws no sprites.
    m_MaxSpriteLayer = std::max(0, max_sprite_layer);
    m_SpritesGroup.assign(static_cast<std::size_t>(m_MaxSpriteLayer), {});
}

void SpriteMesh::Add(Sprite* sprite) {
    // Duplicates are not filtered: a sprite added twice is drawn twice and needs two calls to
    // Remove.
    if (sprite) m_Sprites.push_back(sprite);
}

void SpriteMesh::Remove(Sprite* sprite) {
    auto it = std::find(m_Sprites.begin(), m_Sprites.end(), sprite);
    // Erasing keeps the order of the remaining sprites, which decides the drawing order within a
    // layer.
    if (it != m_Sprites.end()) m_Sprites.erase(it);
}

void SpriteMesh::LateUpdate() {
    if (!m_MeshFilter) return;
    engine::Mesh& mesh = m_MeshFilter->EnsureMesh();
    // Cleared before the test for an empty list, so that the last sprite's picture goes when it is
    // removed.
    mesh.Clear();
    if (m_Sprites.empty()) return;

    // Only the inner lists are emptied; the table keeps one slot per layer, which the indexing
    // below relies on.
    for (auto& layer : m_SpritesGroup)
        layer.clear();
    std::size_t counted = 0;
    for (Sprite* sprite : m_Sprites) {
        engine::Material* material = sprite->GetMaterial();
        int layer = sprite->GetLayer();
        // The range is checked while the layer is still signed; cast first, a negative layer would
        // become a huge index.
        if (!material || layer < 0 || layer >= m_MaxSpriteLayer) continue;
        auto& groups = m_SpritesGroup[static_cast<std::size_t>(layer)];
        // A linear search over a vector keeps the materials in order of first appearance, which a
        // map keyed by pointer would not.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [material](const MaterialGroup& g) { return g.first == material; });
        if (it == groups.end()) it = groups.insert(groups.end(), {material, {}});
        it->second.push_back(sprite);
        ++counted;
    }

    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uv;
    std::vector<engine::Color32> colors;
    vertices.reserve(counted * 4);
    uv.reserve(counted * 4);
    colors.reserve(counted * 4);
    std::vector<engine::Material*> materials;
    std::vector<std::vector<std::uint32_t>> submeshes;
    const auto& triangles = Sprite::Triangles();
    for (auto& layer : m_SpritesGroup) {
        for (MaterialGroup& group : layer) {
            materials.push_back(group.first);
            std::vector<std::uint32_t>& indices = submeshes.emplace_back();
            indices.reserve(group.second.size() * triangles.size());
            for (Sprite* sprite : group.second) {
                // The triangle indices count from the sprite's own first corner, so they are
                // shifted by the vertices already written: the third sprite's start at 8.
                const auto first = static_cast<std::uint32_t>(vertices.size());
                const auto& corners = sprite->Vertices();
                const auto& coords = sprite->UV();
                const engine::Color32 color = engine::ToColor32(sprite->GetColor());
                for (int corner = 0; corner < 4; ++corner) {
                    vertices.push_back(corners[corner]);
                    uv.push_back({coords[corner].x, coords[corner].y});
                    colors.push_back(color);
                }
                for (int index : triangles)
                    indices.push_back(first + static_cast<std::uint32_t>(index));
            }
        }
    }
    // The submesh count and the vertices are set before the loop that fills submeshes by number
    // with indices into those vertices.
    mesh.SetSubMeshCount(static_cast<int>(submeshes.size()));
    mesh.SetVertices(std::move(vertices));
    mesh.SetUV(std::move(uv));
    mesh.SetColors(std::move(colors));
    for (std::size_t i = 0; i < submeshes.size(); ++i)
        mesh.SetTriangles(std::move(submeshes[i]), static_cast<int>(i));
    m_MeshRenderer->SetSharedMaterials(std::move(materials));
}

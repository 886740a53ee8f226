#include "uikit/UIMesh.hpp"

#include <algorithm>

#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "uikit/UISprite.hpp"

void UIMesh::Initialize(int layer) {
    m_Layer = layer;
    engine::Transform& t = transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion::Identity);
    t.SetLocalScale({1, 1, 1});
    object().SetLayer(layer);
    m_MeshFilter = object().AddComponent<engine::MeshFilter>();
    m_MeshFilter->EnsureMesh();
    m_MeshRenderer = object().AddComponent<engine::MeshRenderer>();
    m_MeshRenderer->SetCastShadows(false);
    m_MeshRenderer->SetReceiveShadows(false);
    m_Sprites.clear();
    m_DrawGroups.clear();
}

void UIMesh::Remove(UISprite& sprite) {
    auto it = std::find(m_Sprites.begin(), m_Sprites.end(), &sprite);
    if (it != m_Sprites.end()) m_Sprites.erase(it);
}

void UIMesh::DoLateUpdate() {
    if (!m_MeshFilter) return;
    engine::Mesh& mesh = m_MeshFilter->EnsureMesh();
    mesh.Clear();
    if (m_Sprites.empty()) return;

    // Groups are runs: a material that comes back after another one opens a new group. The inner lists
    // keep their capacity from frame to frame.
    std::size_t groupCount = 0;
    std::size_t drawn = 0;
    for (UISprite* sprite : m_Sprites) {
        engine::Material* material = sprite->GetMaterial();
        if (!material) continue;
        if (groupCount == 0 || m_DrawGroups[groupCount - 1].front()->GetMaterial() != material) {
            if (m_DrawGroups.size() <= groupCount) m_DrawGroups.emplace_back();
            m_DrawGroups[groupCount].clear();
            ++groupCount;
        }
        m_DrawGroups[groupCount - 1].push_back(sprite);
        ++drawn;
    }

    std::vector<engine::Vec3> vertices(drawn * 4);
    std::vector<engine::Vec2> uv(drawn * 4);
    std::vector<engine::Color32> colors(drawn * 4);
    std::vector<engine::Material*> materials(groupCount);
    const auto& triangles = UISprite::Triangles();
    std::uint32_t v = 0;
    int g = static_cast<int>(groupCount);
    mesh.SetSubMeshCount(g);
    std::vector<std::vector<std::uint32_t>> indexLists(groupCount);
    for (std::size_t group = 0; group < groupCount; ++group) {
        const auto& sprites = m_DrawGroups[group];
        materials[group] = sprites.front()->GetMaterial();
        auto& indices = indexLists[group];
        indices.reserve(sprites.size() * triangles.size());
        for (UISprite* sprite : sprites) {
            const auto& corners = sprite->Vertices();
            const auto& coords = sprite->UV();
            engine::Color32 color = engine::ToColor32(sprite->GetColor());
            for (int corner = 0; corner < 4; ++corner) {
                vertices[v + corner] = corners[corner];
                uv[v + corner] = {coords[corner].x, coords[corner].y};
                colors[v + corner] = color;
            }
            for (int index : triangles)
                indices.push_back(v + static_cast<std::uint32_t>(index));
            v += 4;
        }
    }
    // The engine's renderer takes any number of materials, so a change of the submesh count only has to
    // replace the list, not the renderer.
    m_SubMeshCount = g;
    mesh.SetVertices(std::move(vertices));
    mesh.SetUV(std::move(uv));
    mesh.SetColors(std::move(colors));
    for (int group = 0; group < g; ++group)
        mesh.SetTriangles(std::move(indexLists[group]), group);
    m_MeshRenderer->SetSharedMaterials(std::move(materials));
}

/*
 * Collects sprites as quads and builds them into a single mesh with one submesh per run of equal
 * materials. Initialize must come first, as it creates the filter and renderer that DoLateUpdate
 * fills. Building leaves the queue as it is, so the caller has to empty it before queueing the
 * next frame.
 */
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
    m_Quads.clear();
}

void UIMesh::Add(UISprite& sprite) {
    engine::Material* material = sprite.GetMaterial();
    // Sprites without a material are never queued, so every group built later has one.
    if (!material) return;
    m_Quads.push_back({&sprite, material, sprite.Vertices(), sprite.UV(), sprite.GetColor()});
}

// Takes out only the first quad queued for this sprite; the others keep their order.
void UIMesh::Remove(UISprite& sprite) {
    auto it = std::find_if(m_Quads.begin(), m_Quads.end(),
                           [&](const Quad& quad) { return quad.source == &sprite; });
    if (it != m_Quads.end()) m_Quads.erase(it);
}

void UIMesh::DoLateUpdate() {
    if (!m_MeshFilter) return;
    engine::Mesh& mesh = m_MeshFilter->EnsureMesh();
    // Cleared before the empty check, so that an empty queue leaves an empty mesh instead of the
    // previous picture.
    mesh.Clear();
    if (m_Quads.empty()) return;

    // Groups are runs of quads in queue order: a material that comes back after another one opens a new
    // group, so the vertices keep the queue's order too.
    const std::size_t drawn = m_Quads.size();
    std::vector<engine::Vec3> vertices(drawn * 4);
    std::vector<engine::Vec2> uv(drawn * 4);
    std::vector<engine::Color32> colors(drawn * 4);
    std::vector<engine::Material*> materials;
    std::vector<std::vector<std::uint32_t>> indexLists;
    const auto& triangles = UISprite::Triangles();
    std::uint32_t v = 0;
    for (const Quad& quad : m_Quads) {
        // Materials A, A, B, A give three groups of 2, 1 and 1 quads, with A listed twice.
        if (materials.empty() || materials.back() != quad.material) {
            materials.push_back(quad.material);
            indexLists.emplace_back();
        }
        const engine::Color32 color = engine::ToColor32(quad.color);
        for (int corner = 0; corner < 4; ++corner) {
            vertices[v + corner] = quad.vertices[corner];
            uv[v + corner] = {quad.uv[corner].x, quad.uv[corner].y};
            colors[v + corner] = color;
        }
        // The triangle indices count from the quad's own first corner, so v shifts them: for the
        // third quad v is 8 and corner 2 becomes vertex 10.
        for (int index : triangles)
            indexLists.back().push_back(v + static_cast<std::uint32_t>(index));
        v += 4;
    }
    // The engine's renderer takes any number of materials, so a change of the submesh count only has to
    // replace the list, not the renderer.
    const int g = static_cast<int>(materials.size());
    m_SubMeshCount = g;
    mesh.SetSubMeshCount(g);
    mesh.SetVertices(std::move(vertices));
    mesh.SetUV(std::move(uv));
    mesh.SetColors(std::move(colors));
    for (int group = 0; group < g; ++group)
        mesh.SetTriangles(std::move(indexLists[static_cast<std::size_t>(group)]), group);
    // Entry i belongs to submesh i, because materials and indexLists grew together in the loop
    // above.
    m_MeshRenderer->SetSharedMaterials(std::move(materials));
}

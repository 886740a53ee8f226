#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Rect.hpp"
#include "engine/Renderer.hpp"
#include "engine/ScreenCapture.hpp"

namespace render_test {

// Axis-aligned quads in the xy plane at z 0, each (x, y, width, height), corners in the toolkit's
// order (top-left, top-right, bottom-right, bottom-left) with triangles 0, 3, 1 and 3, 2, 1; quad q
// goes to submesh `submeshOf[q]` (all 0 when empty).
inline std::shared_ptr<engine::Mesh> MakeQuads(const std::vector<engine::Rect>& quads,
                                               const std::vector<int>& submeshOf = {}) {
    auto mesh = std::make_shared<engine::Mesh>("Quads");
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uv;
    std::vector<std::vector<std::uint32_t>> submeshes;
    for (std::size_t q = 0; q < quads.size(); ++q) {
        const engine::Rect& r = quads[q];
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {{r.xMin(), r.yMax(), 0},
                                         {r.xMax(), r.yMax(), 0},
                                         {r.xMax(), r.yMin(), 0},
                                         {r.xMin(), r.yMin(), 0}});
        uv.insert(uv.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
        std::size_t submesh = submeshOf.empty() ? 0 : static_cast<std::size_t>(submeshOf[q]);
        if (submeshes.size() <= submesh) submeshes.resize(submesh + 1);
        submeshes[submesh].insert(submeshes[submesh].end(),
                                  {base, base + 3, base + 1, base + 3, base + 2, base + 1});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetSubMeshCount(static_cast<int>(submeshes.size()));
    for (std::size_t s = 0; s < submeshes.size(); ++s)
        mesh->SetTriangles(submeshes[s], static_cast<int>(s));
    return mesh;
}

// The pixel under a screen point given with y up from the bottom edge.
inline std::vector<int> PixelAt(const engine::Image& image, float x, float yUp) {
    const std::uint8_t* p = image.At(static_cast<int>(x), image.height - 1 - static_cast<int>(yUp));
    return {p[0], p[1], p[2]};
}

// A runtime with helpers to place cameras and meshes; materials made here live as long as the test.
class RenderFixture : public test_support::RuntimeFixture {
protected:
    engine::Material* MakeMaterial(const std::string& name, engine::Color color = engine::Color::White()) {
        materials_.push_back(std::make_unique<engine::Material>(name, "Test/Shader"));
        materials_.back()->SetColor(color);
        return materials_.back().get();
    }

    // A camera that shows the screen one world unit per pixel with world (0, 0) at the bottom-left corner,
    // placed as the UI toolkit places its own: half a pixel off the centre.
    engine::Camera* MakeScreenCamera(const std::string& name, int layer, float depth = 0.0f) {
        engine::Object* o = runtime->CreateObject(name);
        float w = static_cast<float>(runtime->screenWidth()), h = static_cast<float>(runtime->screenHeight());
        o->transform().SetPosition({(w + 1.0f) * 0.5f, (h - 1.0f) * 0.5f, 0.0f});
        auto* camera = o->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = h * 0.5f;
        camera->aspect = w / h;
        camera->nearClipPlane = -1.0f;
        camera->farClipPlane = 1.0f;
        camera->cullingMask = 1 << layer;
        camera->clearFlags = engine::CameraClearFlags::Nothing;
        camera->depth = depth;
        return camera;
    }

    engine::Camera* MakePerspectiveCamera(const std::string& name, const engine::Vec3& position,
                                          int cullingMask = -1) {
        engine::Object* o = runtime->CreateObject(name);
        o->transform().SetPosition(position);
        auto* camera = o->AddComponent<engine::Camera>();
        camera->fieldOfView = 90.0f;
        camera->cullingMask = cullingMask;
        return camera;
    }

    // An object with a MeshFilter holding `mesh` and a MeshRenderer with `materials`.
    engine::MeshRenderer* MakeRenderer(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                       std::vector<engine::Material*> materials, int layer = 0,
                                       const engine::Vec3& position = {0, 0, 0}) {
        engine::Object* o = runtime->CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

private:
    std::vector<std::unique_ptr<engine::Material>> materials_;
};

}  // namespace render_test

#include "engine/RenderDevice.hpp"

#include <algorithm>

#include "engine/Camera.hpp"
#include "engine/Gui.hpp"
#include "engine/Log.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Runtime.hpp"

namespace engine {

// A renderer that some camera may draw this frame, with its world box.
struct RenderDevice::Candidate {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    int layer;
    Vec3 center;
    Vec3 extents;
};

namespace {
// Destruction waits for the end of the frame, but what is doomed is no longer drawn: a UI that swaps
// its renderer in LateUpdate must not show the old one beside the new one.
bool Doomed(const Component& component) {
    if (component.destroyRequested()) return true;
    for (const Transform* t = &component.transform(); t; t = t->parent())
        if (t->object().destroyRequested()) return true;
    return false;
}
}  // namespace

RenderDevice::RenderDevice(Runtime& runtime) : runtime_(runtime) {}
RenderDevice::~RenderDevice() = default;

void RenderDevice::Register(Camera* camera) {
    allCameras_.push_back(camera);
}

void RenderDevice::Unregister(Camera* camera) {
    std::erase(allCameras_, camera);
    std::erase(cameras_, camera);
    std::erase_if(draws_, [camera](const Draw& d) { return d.camera == camera; });
}

void RenderDevice::Register(MeshRenderer* renderer) {
    allRenderers_.push_back(renderer);
}

void RenderDevice::Unregister(MeshRenderer* renderer) {
    std::erase(allRenderers_, renderer);
    // The record must not keep a renderer (or its own material copies) that is gone.
    std::erase_if(draws_, [renderer](const Draw& d) { return d.renderer == renderer; });
}

void RenderDevice::Collect(std::vector<const Camera*>& cameras, std::vector<Draw>& draws) const {
    cameras.clear();
    draws.clear();
    for (const Camera* c : allCameras_)
        if (c->enabled() && c->object().activeInHierarchy() && !Doomed(*c)) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) return;

    candidates_.clear();
    for (const MeshRenderer* r : allRenderers_) {
        if (!r->enabled() || !r->object().activeInHierarchy() || Doomed(*r)) continue;
        const MeshFilter* filter = r->filter();
        const Mesh* mesh = filter ? filter->mesh() : nullptr;
        if (!mesh || mesh->vertices().empty() || r->sharedMaterials().empty()) continue;
        glm::mat4 toWorld = r->object().transform().localToWorldMatrix();
        Vec3 localCenter = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
        Vec3 localExtents = (mesh->boundsMax() - mesh->boundsMin()) * 0.5f;
        glm::mat3 linear(toWorld);
        glm::mat3 absLinear(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
        candidates_.push_back({r, mesh, r->object().layer(), Vec3(toWorld * Vec4(localCenter, 1.0f)),
                               absLinear * localExtents});
    }

    for (const Camera* camera : cameras) {
        const Transform& t = camera->object().transform();
        Vec3 eye = t.position();
        Vec3 forward = t.forward();
        Vec3 absForward = glm::abs(forward);
        for (const Candidate& c : candidates_) {
            if (!camera->DrawsLayer(c.layer)) continue;
            // Planar culling: the nearest and farthest depth of the box along the forward axis.
            float centerDepth = Vector3::Dot(c.center - eye, forward);
            float reach = Vector3::Dot(c.extents, absForward);
            float layerLimit = camera->layerCullDistances[static_cast<std::size_t>(c.layer)];
            float limit =
                layerLimit > 0.0f ? std::min(layerLimit, camera->farClipPlane) : camera->farClipPlane;
            if (centerDepth - reach > limit || centerDepth + reach < camera->nearClipPlane) continue;
            const auto& materials = c.renderer->sharedMaterials();
            int submeshes = std::min(c.mesh->subMeshCount(), static_cast<int>(materials.size()));
            for (int i = 0; i < submeshes; ++i) {
                const Material* material = materials[static_cast<std::size_t>(i)];
                std::size_t indexCount = c.mesh->GetTriangles(i).size();
                if (!material || indexCount == 0) continue;
                draws.push_back({camera, c.renderer, c.mesh, i, material, indexCount, material->lit()});
            }
        }
    }
}

void RenderDevice::Render() {
    Collect(cameras_, draws_);
}

void RenderDevice::BeginGui() {
    guiDraws_.clear();
    inGui_ = true;
}

void RenderDevice::EndGui() {
    inGui_ = false;
}

void RenderDevice::DrawGuiTexture(const Rect& pixelsYDown, const Texture* texture, const Color& tint) {
    if (!inGui_) {
        Log("Gui.DrawTexture outside OnGUI is ignored");
        return;
    }
    if (texture) guiDraws_.push_back({pixelsYDown, texture, tint});
}

namespace Gui {
void DrawTexture(const Rect& pixelsYDown, Texture* texture, const Color& tint) {
    Runtime::Current().render().DrawGuiTexture(pixelsYDown, texture, tint);
}
}  // namespace Gui

}  // namespace engine

#include "engine/RenderDevice.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/Camera.hpp"
#include "engine/Gui.hpp"
#include "engine/Log.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Runtime.hpp"
#include "engine/Transform.hpp"

namespace engine {

// A renderer that some camera may draw this frame, with its world box.
struct RenderDevice::Candidate {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    int layer;
    Vec3 center;
    Vec3 extents;
};

// A transform's world matrix, and whether it or an ancestor is to be destroyed, as Collect found them.
struct RenderDevice::Place {
    const Transform* transform = nullptr;
    std::uint32_t stamp = 0;
    bool doomed = false;
    glm::mat4 world{1.0f};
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

const RenderDevice::Place& RenderDevice::PlaceOf(const Transform& transform) const {
    const std::size_t mask = places_.size() - 1;
    auto probe = [&] {
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(&transform) >> 4) & mask;
        while (places_[slot].stamp == placeStamp_ && places_[slot].transform != &transform)
            slot = (slot + 1) & mask;
        return slot;
    };
    if (const std::size_t slot = probe(); places_[slot].stamp == placeStamp_) return places_[slot];
    // The same products, in the same order, as Transform::localToWorldMatrix. A bone that only moves off
    // its parent (most of a skeleton) leaves the parent's axes as they are: the product's terms of 0
    // and 1 add nothing, and are skipped.
    const Vec3& p = transform.localPosition();
    const bool moveOnly =
        transform.localRotation() == Quat(1, 0, 0, 0) && transform.localScale() == Vec3(1, 1, 1);
    glm::mat4 local(1.0f);
    if (!moveOnly) {
        local = glm::mat4_cast(transform.localRotation());
        local[0] *= transform.localScale().x;
        local[1] *= transform.localScale().y;
        local[2] *= transform.localScale().z;
    }
    local[3] = glm::vec4(p, 1.0f);
    Place place{&transform, placeStamp_, transform.object().destroyRequested(), local};
    if (const Transform* parent = transform.parent()) {
        const Place& above = PlaceOf(*parent);
        if (moveOnly) {
            const glm::mat4& a = above.world;
            place.world = a;
            place.world[3] = a[0] * p.x + a[1] * p.y + a[2] * p.z + a[3];
        } else {
            place.world = above.world * local;
        }
        place.doomed = place.doomed || above.doomed;
    }
    if (2 * placeCount_ >= places_.size()) {
        // Full enough: kept aside for this Collect, and the table grows for the next one. Whoever asked
        // reads the place before asking again, so a move of the spilled places does no harm.
        spillPlaces_.push_back(place);
        return spillPlaces_.back();
    }
    // Probed again: the ancestors may have taken the slot found free before.
    const std::size_t slot = probe();
    places_[slot] = place;
    ++placeCount_;
    return places_[slot];
}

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
    if (places_.empty() || 2 * placeCount_ >= places_.size())
        places_.assign(std::max<std::size_t>(1024, places_.size() * 2), Place{});
    // A fresh stamp makes every slot free; when the stamps run out, the slots are cleared.
    if (++placeStamp_ == 0) {
        std::fill(places_.begin(), places_.end(), Place{});
        placeStamp_ = 1;
    }
    placeCount_ = 0;
    spillPlaces_.clear();
    for (const MeshRenderer* r : allRenderers_) {
        if (!r->enabled() || !r->object().activeInHierarchy() || r->destroyRequested()) continue;
        const Place& place = PlaceOf(r->transform());
        if (place.doomed) continue;
        const MeshFilter* filter = r->filter();
        const Mesh* mesh = filter ? filter->mesh() : nullptr;
        if (!mesh || mesh->vertices().empty() || r->sharedMaterials().empty()) continue;
        const glm::mat4& toWorld = place.world;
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
        const bool sorted = !camera->orthographic;
        blended_.clear();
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
                const Draw draw{camera, c.renderer, c.mesh, i, material, indexCount, material->lit()};
                if (sorted && material->blends())
                    blended_.emplace_back(centerDepth, draw);
                else
                    draws.push_back(draw);
            }
        }
        std::stable_sort(blended_.begin(), blended_.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, draw] : blended_)
            draws.push_back(draw);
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

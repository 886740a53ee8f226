#include "engine/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Object.hpp"
#include "engine/Runtime.hpp"

namespace engine {

Camera::Camera(Object& owner) : Component(owner) {}
Camera::~Camera() = default;

namespace {
struct Frustum {
    float halfWidth;   // at distance 1 (perspective) or absolute (orthographic)
    float halfHeight;
};

Frustum Extent(const Camera& camera) {
    if (camera.orthographic) return {camera.orthographicSize * camera.aspect, camera.orthographicSize};
    float tangent = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    return {tangent * camera.aspect, tangent};
}
}  // namespace

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Transform& t = object().transform();
    Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    Frustum f = Extent(*this);
    float w = static_cast<float>(object().runtime().screenWidth());
    float h = static_cast<float>(object().runtime().screenHeight());
    float nx, ny;
    if (orthographic) {
        nx = local.x / f.halfWidth;
        ny = local.y / f.halfHeight;
    } else {
        float z = local.z == 0.0f ? 1e-6f : local.z;
        nx = local.x / (z * f.halfWidth);
        ny = local.y / (z * f.halfHeight);
    }
    return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Transform& t = object().transform();
    Frustum f = Extent(*this);
    float w = static_cast<float>(object().runtime().screenWidth());
    float h = static_cast<float>(object().runtime().screenHeight());
    float nx = screen.x / w * 2.0f - 1.0f;
    float ny = screen.y / h * 2.0f - 1.0f;
    Vec3 local = orthographic ? Vec3(nx * f.halfWidth, ny * f.halfHeight, screen.z)
                              : Vec3(nx * f.halfWidth * screen.z, ny * f.halfHeight * screen.z, screen.z);
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    const Transform& t = object().transform();
    if (orthographic) return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), t.forward()};
    Vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vec3 onFar = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    return {onNear, Vector3::Normalize(onFar - onNear)};
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Object* o : Runtime::Current().objects()) {
        if (!o->activeInHierarchy()) continue;
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) cameras.push_back(c);
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Object* o : Runtime::Current().objects()) {
        if (!o->activeInHierarchy()) continue;
        for (Camera* c : o->GetComponents<Camera>()) {
            if (!c->enabled()) continue;
            if (o->name() == "Main Camera") return c;
            if (!first) first = c;
        }
    }
    return first;
}

}  // namespace engine

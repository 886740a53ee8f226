/*
 * Converts points between world space and screen pixels, and finds the cameras in use. A
 * conversion first copies the camera's placement, projection and screen size into a CameraView,
 * then passes through view space in one direction or the other. The view is rebuilt per call, so a
 * moved camera needs no refresh. Cameras are found through the render device's list, which they
 * join on construction and leave on destruction.
 */
#include "engine/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Object.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Runtime.hpp"
#include "render/CameraView.hpp"

namespace engine {

Camera::Camera(Object& owner) : Component(owner) {
    Runtime& runtime = owner.runtime();
    // Widened before dividing: 1920 by 1080 gives 1.78, where integers would give 1. Taken once
    // here, not followed when the screen changes.
    aspect = static_cast<float>(runtime.screenWidth()) / static_cast<float>(runtime.screenHeight());
    runtime.render().Register(this);
}

Camera::~Camera() {
    object().runtime().render().Unregister(this);
}

CameraView CameraView::Of(const Camera& camera) {
    const Transform& t = camera.object().transform();
    const Runtime& runtime = camera.object().runtime();
    CameraView view;
    view.position = t.position();
    view.rotation = t.rotation();
    view.inverseRotation = glm::inverse(view.rotation);
    view.orthographic = camera.orthographic;
    if (camera.orthographic) {
        view.halfHeight = camera.orthographicSize;
    } else {
        // The field of view is vertical: 90 degrees gives tan(45) = 1, one unit up and down per
        // unit of distance.
        view.halfHeight = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    }
    view.halfWidth = view.halfHeight * camera.aspect;
    view.nearPlane = camera.nearClipPlane;
    view.farPlane = camera.farClipPlane;
    view.screenWidth = static_cast<float>(runtime.screenWidth());
    view.screenHeight = static_cast<float>(runtime.screenHeight());
    return view;
}

Vec3 CameraView::ViewToScreen(const Vec3& view) const {
    float nx, ny;
    if (orthographic) {
        nx = view.x / halfWidth;
        ny = view.y / halfHeight;
    } else {
        float z = view.z == 0.0f ? 1e-6f : view.z;
        nx = view.x / (z * halfWidth);
        ny = view.y / (z * halfHeight);
    }
    return {(nx + 1.0f) * 0.5f * screenWidth, (ny + 1.0f) * 0.5f * screenHeight, view.z};
}

Vec3 CameraView::ScreenToView(const Vec3& screen) const {
    float nx = screen.x / screenWidth * 2.0f - 1.0f;
    float ny = screen.y / screenHeight * 2.0f - 1.0f;
    if (orthographic) return {nx * halfWidth, ny * halfHeight, screen.z};
    return {nx * halfWidth * screen.z, ny * halfHeight * screen.z, screen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    CameraView view = CameraView::Of(*this);
    return view.ViewToScreen(view.ToView(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    CameraView view = CameraView::Of(*this);
    return view.ToWorld(view.ScreenToView(screen));
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    CameraView view = CameraView::Of(*this);
    // The ray starts on the near plane, not at the eye. Its direction is only rotated, since
    // ToWorld would add the position too.
    Vec3 onNear = view.ToWorld(view.ScreenToView({screen.x, screen.y, nearClipPlane}));
    if (orthographic) return {onNear, view.rotation * Vector3::Forward};
    // Through the eye rather than between two planes, so a near plane at 0 still gives a direction.
    Vec3 atUnitDistance = view.ScreenToView({screen.x, screen.y, 1.0f});
    return {onNear, view.rotation * Vector3::Normalize(atUnitDistance)};
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : Runtime::Current().render().registeredCameras())
        if (c->enabled() && c->object().activeInHierarchy()) cameras.push_back(c);
    // Lowest depth first; the stable sort leaves cameras of equal depth in the device's order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// An enabled, active camera named "Main Camera" wins; otherwise the first usable one in the
// device's list, whatever its depth, or null.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Runtime::Current().render().registeredCameras()) {
        if (!c->enabled() || !c->object().activeInHierarchy()) continue;
        if (c->object().name() == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace engine

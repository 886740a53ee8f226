#pragma once
#include "engine/Camera.hpp"
#include "engine/Math.hpp"

namespace engine {

// A camera's placement and projection frozen for one use: world to view space (x right, y up, z the
// distance along the forward axis) and view space to screen pixels (origin bottom-left, y up).
struct CameraView {
    Vec3 position;
    Quat rotation;
    Quat inverseRotation;
    bool orthographic;
    // Half the view's width and height: in world units (orthographic) or per unit of distance (perspective).
    float halfWidth;
    float halfHeight;
    float nearPlane;
    float farPlane;
    float screenWidth;
    float screenHeight;

    static CameraView Of(const Camera& camera);

    Vec3 ToView(const Vec3& world) const { return inverseRotation * (world - position); }
    Vec3 ToWorld(const Vec3& view) const { return position + rotation * view; }
    // z is kept as it is: points behind a perspective camera come out mirrored.
    Vec3 ViewToScreen(const Vec3& view) const;
    Vec3 ScreenToView(const Vec3& screen) const;
};

}  // namespace engine

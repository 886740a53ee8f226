#pragma once
#include <array>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Looks along its object's +z. Screen points are pixels, origin bottom-left, y up; their z is the
// distance along the camera's forward axis.
class Camera : public Component {
public:
    explicit Camera(Object& owner);
    ~Camera() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the height of the view in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float aspect = 960.0f / 640.0f;  // width / height
    float nearClipPlane = 0.3f;  // may be negative for orthographic cameras
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw in increasing depth
    int cullingMask = -1;  // bit n set: the camera draws layer n
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Per layer: beyond this distance the layer is not drawn; 0 means the far plane.
    std::array<float, 32> layerCullDistances{};

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec3& screen) const;
    bool DrawsLayer(int layer) const { return (cullingMask >> layer) & 1; }

    // The enabled camera on the object named "Main Camera", else the first enabled camera; may be null.
    static Camera* main();
    // Enabled cameras on active objects, by depth (creation order among equal depths).
    static std::vector<Camera*> allCameras();

private:
    bool enabled_ = true;
};

}  // namespace engine

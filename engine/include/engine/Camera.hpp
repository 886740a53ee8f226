#pragma once
#include <array>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

// Skybox clears to the background colour as well: there is no sky to draw.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Looks along its object's +z and covers the whole screen; the object's scale is ignored. Screen points
// are pixels, origin bottom-left, y up; their z is the distance along the camera's forward axis.
class Camera : public Component {
public:
    explicit Camera(Object& owner);
    ~Camera() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the height of the view in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float aspect;                   // width / height; the screen's when the camera is made
    float nearClipPlane = 0.3f;     // may be negative for orthographic cameras
    float farClipPlane = 1000.0f;
    float depth = 0.0f;    // cameras draw in increasing depth
    int cullingMask = -1;  // bit n set: the camera draws layer n
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Per layer: a renderer whose nearest point lies farther than this along the forward axis is not
    // drawn; 0 means the far plane, and nothing beyond the far plane is drawn.
    std::array<float, 32> layerCullDistances{};

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // `screen.z` is the distance along the forward axis.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // From the near plane through the screen point; the direction is unit length.
    Ray ScreenPointToRay(const Vec3& screen) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }

    // The enabled camera on an active object named "Main Camera", else the first enabled camera on an
    // active object (in the order the cameras were made); may be null.
    static Camera* main();
    // Enabled cameras on active objects, by depth (the order they were made among equal depths).
    static std::vector<Camera*> allCameras();

private:
    bool enabled_ = true;
};

}  // namespace engine

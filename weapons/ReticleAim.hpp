#pragma once
#include <optional>

#include "core/Constants.hpp"
#include "engine/Math.hpp"

class BaseCameraScript;

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Dreadkin {

// What the launchers, the laser and the lock-on sight aim at: enemies, walls and the floor.
inline constexpr int kAimMask =
    (1 << PhysicsLayer::ENEMY) | (1 << PhysicsLayer::WALL) | (1 << PhysicsLayer::FLOOR);
// How far every aim ray reaches, and the point ahead of the camera that is aimed at when it meets nothing.
inline constexpr float kAimLength = 1000.0f;

// The aim of the weapons that launch from the gun toward what the reticle covers: a ray from the
// camera's position toward the world point 50 units deep under the reticle (held in GUI coordinates,
// y down). None without a camera.
std::optional<engine::Ray> ReticleRay(const BaseCameraScript* camera, const engine::Camera* view,
                                      const engine::Transform* eye);

// `v` made unit length; a vector too short to have a direction gives `unchanged` instead.
engine::Vec3 UnitOr(const engine::Vec3& v, const engine::Vec3& unchanged);

}  // namespace Dreadkin

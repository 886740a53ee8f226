#pragma once
#include <optional>

#include "engine/Math.hpp"

class BaseCameraScript;

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Dreadkin {

// The aim of the weapons that launch from the gun toward what the reticle covers: a ray from the
// camera's position toward the world point 50 units deep under the reticle (held in GUI coordinates,
// y down). None without a camera.
std::optional<engine::Ray> ReticleRay(const BaseCameraScript* camera, const engine::Camera* view,
                                      const engine::Transform* eye);

// `v` made unit length; a vector too short to have a direction gives `unchanged` instead.
engine::Vec3 UnitOr(const engine::Vec3& v, const engine::Vec3& unchanged);

}  // namespace Dreadkin

/*
 * Converts the reticle's place on the screen into a world-space aim ray from the camera, with
 * UnitOr guarding the direction against a zero-length vector.
 */
#include "weapons/ReticleAim.hpp"

#include "battle/BaseCameraScript.hpp"
#include "engine/Camera.hpp"
#include "engine/Platform.hpp"
#include "engine/Transform.hpp"

namespace Dreadkin {

namespace {
constexpr float kReticleDepth = 50.0f;
}  // namespace

std::optional<engine::Ray> ReticleRay(const BaseCameraScript* camera, const engine::Camera* view,
                                      const engine::Transform* eye) {
    if (!camera || !view || !eye) return std::nullopt;
    const engine::Vec2 reticle = camera->ReticlePosition();
    const engine::Vec3 under = view->ScreenToWorldPoint(
        {reticle.x, static_cast<float>(engine::Screen::Height()) - reticle.y, kReticleDepth});
    const engine::Vec3 origin = eye->position();
    return engine::Ray{origin, UnitOr(under - origin, eye->forward())};
}

engine::Vec3 UnitOr(const engine::Vec3& v, const engine::Vec3& unchanged) {
    // Relies on Normalize giving exactly zero for a vector too short to normalize; callers pass a
    // direction already in use, so they never aim along zero.
    const engine::Vec3 unit = engine::Vector3::Normalize(v);
    return unit == engine::Vector3::Zero ? unchanged : unit;
}

}  // namespace Dreadkin

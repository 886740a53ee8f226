/*
 * Looks up two marker objects by name on each update and logs where they stand when a ray along
 * their line meets a wall.
 */
#include "effects/RayCastScript.hpp"

#include <fmt/format.h>

#include "core/Constants.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"

namespace {

constexpr float kLength = 100.0f;

std::string Written(const engine::Vec3& v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

}  // namespace

void RayCastScript::Update() {
    engine::Object* begin = engine::Object::Find("Begin");
    engine::Object* end = engine::Object::Find("End");
    if (!begin || !end) return;
    const engine::Vec3 from = begin->transform().position();
    const engine::Vec3 to = end->transform().position();
    // The difference gives the direction and `kLength` the reach, so a wall beyond "End" counts
    // too.
    if (engine::Physics::Raycast(from, to - from, kLength, 1 << Dreadkin::PhysicsLayer::WALL))
        engine::Log(Written(from) + "," + Written(to));
}

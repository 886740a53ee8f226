#include "effects/BodyExplodeScript.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"

namespace {

void Collect(engine::Transform& node, std::vector<engine::Handle<engine::Transform>>& out) {
    out.emplace_back(&node);
    engine::Log(node.object().name());
    for (engine::Transform* child : node.children())
        Collect(*child, out);
}

}  // namespace

void BodyExplodeScript::Start() {
    trans.clear();
    Collect(transform(), trans);
    for (engine::Vec3& direction : dir) {
        transform().Rotate(engine::Vector3::Up, 360.0f / kPartCount, engine::Space::World);
        direction = transform().forward();
    }
}

void BodyExplodeScript::Update() {
    // A body made of fewer parts moves the ones it has.
    const std::size_t parts = std::min<std::size_t>(trans.size(), kPartCount);
    const float dt = engine::Time::Delta();
    for (std::size_t i = 0; i < parts; ++i)
        if (engine::Transform* part = trans[i].get()) part->Translate(dir[i] * dt, engine::Space::World);
}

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

void Record(engine::Transform& node, std::vector<engine::Handle<engine::Transform>>& out) {
    for (engine::Transform* child : node.children()) {
        out.emplace_back(child);
        Record(*child, out);
    }
}

}  // namespace

void BodyExplodeScript::Awake() {
    std::vector<engine::Handle<engine::Transform>> parts;
    Record(transform(), parts);
    for (const auto& part : parts)
        placed.push_back({part, part->localPosition(), part->localRotation()});
}

void BodyExplodeScript::OnEnable() {
    // The pool places only the body's root; the parts would otherwise start where they drifted to.
    for (const Placed& p : placed)
        if (engine::Transform* part = p.part.get()) {
            part->SetLocalPosition(p.localPosition);
            part->SetLocalRotation(p.localRotation);
        }
    // The pool turns the body after it wakes it: the directions wait for the first frame of this use.
    aimed = false;
}

void BodyExplodeScript::Start() {
    trans.clear();
    Collect(transform(), trans);
}

void BodyExplodeScript::Aim() {
    for (engine::Vec3& direction : dir) {
        transform().Rotate(engine::Vector3::Up, 360.0f / kPartCount, engine::Space::World);
        direction = transform().forward();
    }
    aimed = true;
}

void BodyExplodeScript::Update() {
    if (!aimed) Aim();
    // A body made of fewer parts moves the ones it has.
    const std::size_t parts = std::min<std::size_t>(trans.size(), kPartCount);
    const float dt = engine::Time::Delta();
    for (std::size_t i = 0; i < parts; ++i)
        if (engine::Transform* part = trans[i].get()) part->Translate(dir[i] * dt, engine::Space::World);
}

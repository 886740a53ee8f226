#include "effects/MoveAroundScript.hpp"

#include "engine/Object.hpp"
#include "engine/Time.hpp"

void MoveAroundScript::Update() {
    engine::Transform& t = transform();
    const engine::Vec3 position = t.position();
    if (engine::Vector3::SqrMagnitude(position - pointA) < 1.0f)
        target = pointB;
    else if (engine::Vector3::SqrMagnitude(position - pointB) < 1.0f)
        target = pointA;
    // Normalize answers zero on the target itself, so the object then stays put.
    t.Translate(engine::Vector3::Normalize(target - position) * (engine::Time::Delta() * kSpeed),
                engine::Space::Self);
}

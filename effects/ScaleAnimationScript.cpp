#include "effects/ScaleAnimationScript.hpp"

#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"

void ScaleAnimationScript::Start() {
    // A size that is not left open is taken as it is: an effect that always grows to the same size (a
    // blast to its reach) must not move the one random sequence, which also decides loot and spawns.
    destScale =
        destScaleMin == destScaleMax ? destScaleMin : engine::Random::Range(destScaleMin, destScaleMax);
}

void ScaleAnimationScript::Update() {
    engine::Transform& t = transform();
    if (!(destScale > t.localScale().x)) return;
    t.SetLocalScale(t.localScale() + engine::Vec3(1.0f, 1.0f, 1.0f) * (engine::Time::Delta() * scaleSpeed));
}

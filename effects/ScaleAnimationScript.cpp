/*
 * Start draws the target size and Update adds equal growth to the three axes; an object already
 * that large is left as it is.
 */
#include "effects/ScaleAnimationScript.hpp"

#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"

void ScaleAnimationScript::Start() {
    destScale = engine::Random::Range(destScaleMin, destScaleMax);
}

void ScaleAnimationScript::Update() {
    engine::Transform& t = transform();
    if (!(destScale > t.localScale().x)) return;
    t.SetLocalScale(t.localScale() + engine::Vec3(1.0f, 1.0f, 1.0f) * (engine::Time::Delta() * scaleSpeed));
}

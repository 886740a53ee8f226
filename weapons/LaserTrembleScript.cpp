/*
 * Swings the object's x scale back and forth, one step a frame, with `increasing` holding the
 * current direction between frames.
 */
#include "weapons/LaserTrembleScript.hpp"

#include "engine/Content.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

void LaserTrembleScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<LaserTrembleScript>("LaserTrembleScript")
        .Field("minScaleX", &LaserTrembleScript::minScaleX)
        .Field("maxScaleX", &LaserTrembleScript::maxScaleX)
        .Field("scaleSpeed", &LaserTrembleScript::scaleSpeed)
        .Field("increasing", &LaserTrembleScript::increasing);
}

void LaserTrembleScript::Update() {
    engine::Vec3 scale = transform().localScale();
    // At speed 0.1 a 0.02 s frame moves x by 0.002, so 0.01 to 0.02 takes about five frames.
    const float step = scaleSpeed * engine::Time::Delta();
    if (increasing) {
        // Tested before the step, so x may pass the limit by part of a step: 0.019 becomes 0.021.
        // The next frame only turns the direction round.
        if (scale.x < maxScaleX)
            scale.x += step;
        else
            increasing = false;
    } else {
        if (scale.x > minScaleX)
            scale.x -= step;
        else
            increasing = true;
    }
    transform().SetLocalScale(scale);
}

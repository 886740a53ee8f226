/*
 * Ties the names that scene data uses to three effect behaviours, so that a component can be built
 * by name and its bound members filled from the data.
 */
#include "effects/EffectsRegistration.hpp"

#include "effects/BodyExplodeScript.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "effects/RemoveTimerScript.hpp"
#include "engine/Content.hpp"

namespace Dreadkin {

void RegisterEffectsKinds(engine::ComponentKinds& kinds) {
    kinds.Register<BodyExplodeScript>("BodyExplodeScript");
    kinds.Register<RemoveTimerScript>("RemoveTimerScript").Field("life", &RemoveTimerScript::life);
    // `deltaTime` stays unbound: it is a running sum that Update resets, not a setting.
    kinds.Register<FadeAnimationScript>("FadeAnimationScript")
        .Field("startColor", &FadeAnimationScript::startColor)
        .Field("endColor", &FadeAnimationScript::endColor)
        .Field("animationSpeed", &FadeAnimationScript::animationSpeed)
        .Field("enableAlphaAnimation", &FadeAnimationScript::enableAlphaAnimation)
        .Field("colorPropertyName", &FadeAnimationScript::colorPropertyName);
}

}  // namespace Dreadkin

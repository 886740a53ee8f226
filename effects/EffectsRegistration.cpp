#include "effects/EffectsRegistration.hpp"

#include "effects/AlphaAnimationScript.hpp"
#include "effects/Animation2DScript.hpp"
#include "effects/BodyExplodeScript.hpp"
#include "effects/BodyGeneratorScript.hpp"
#include "effects/CameraFadeScript.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "effects/InertScripts.hpp"
#include "effects/InitiatePerformanceScript.hpp"
#include "effects/LookAtCameraScript.hpp"
#include "effects/MoveAroundScript.hpp"
#include "effects/PopoAnimationScript.hpp"
#include "effects/RayCastScript.hpp"
#include "effects/RemoveTimerScript.hpp"
#include "effects/RotateByTimeScript.hpp"
#include "effects/ScaleAnimationScript.hpp"
#include "effects/SceneUIScript.hpp"
#include "effects/UVAnimationScript.hpp"
#include "engine/Content.hpp"

namespace Dreadkin {

void RegisterEffectsKinds(engine::ComponentKinds& kinds) {
    kinds.Register<BodyExplodeScript>("BodyExplodeScript");
    kinds.Register<RemoveTimerScript>("RemoveTimerScript").Field("life", &RemoveTimerScript::life);
    kinds.Register<FadeAnimationScript>("FadeAnimationScript")
        .Field("startColor", &FadeAnimationScript::startColor)
        .Field("endColor", &FadeAnimationScript::endColor)
        .Field("animationSpeed", &FadeAnimationScript::animationSpeed)
        .Field("enableAlphaAnimation", &FadeAnimationScript::enableAlphaAnimation)
        .Field("colorPropertyName", &FadeAnimationScript::colorPropertyName);
    kinds.Register<AlphaAnimationScript>("AlphaAnimationScript")
        .Field("maxAlpha", &AlphaAnimationScript::maxAlpha)
        .Field("minAlpha", &AlphaAnimationScript::minAlpha)
        .Field("animationSpeed", &AlphaAnimationScript::animationSpeed)
        .Field("maxBright", &AlphaAnimationScript::maxBright)
        .Field("minBright", &AlphaAnimationScript::minBright)
        .Field("enableAlphaAnimation", &AlphaAnimationScript::enableAlphaAnimation)
        .Field("enableBrightAnimation", &AlphaAnimationScript::enableBrightAnimation)
        .Field("colorPropertyName", &AlphaAnimationScript::colorPropertyName)
        .Field("startColor", &AlphaAnimationScript::startColor);
    kinds.Register<Animation2DScript>("Animation2DScript")
        .Field("frameRate", &Animation2DScript::frameRate)
        .Field("textures", &Animation2DScript::textures)
        .Field("texturePropertyName", &Animation2DScript::texturePropertyName);
    kinds.Register<UVAnimationScript>("UVAnimationScript")
        .Field("u", &UVAnimationScript::u)
        .Field("v", &UVAnimationScript::v)
        .Field("scrollSpeed", &UVAnimationScript::scrollSpeed)
        .Field("alphaPropertyName", &UVAnimationScript::alphaPropertyName)
        .Field("texturePropertyName", &UVAnimationScript::texturePropertyName);
    kinds.Register<PopoAnimationScript>("PopoAnimationScript")
        .Field("u", &PopoAnimationScript::u)
        .Field("v", &PopoAnimationScript::v)
        .Field("scrollSpeed", &PopoAnimationScript::scrollSpeed)
        .Field("scaleSpeed", &PopoAnimationScript::scaleSpeed)
        .Field("alphaPropertyName", &PopoAnimationScript::alphaPropertyName)
        .Field("texturePropertyName", &PopoAnimationScript::texturePropertyName);
    kinds.Register<ScaleAnimationScript>("ScaleAnimationScript")
        .Field("destScaleMax", &ScaleAnimationScript::destScaleMax)
        .Field("destScaleMin", &ScaleAnimationScript::destScaleMin)
        .Field("scaleSpeed", &ScaleAnimationScript::scaleSpeed);
    kinds.Register<RotateByTimeScript>("RotateByTimeScript")
        .Field("rotateSpeed", &RotateByTimeScript::rotateSpeed);
    kinds.Register<LookAtCameraScript>("LookAtCameraScript");
    kinds.Register<MoveAroundScript>("MoveAroundScript")
        .Field("pointA", &MoveAroundScript::pointA)
        .Field("pointB", &MoveAroundScript::pointB)
        .Field("target", &MoveAroundScript::target);
    kinds.Register<InitiatePerformanceScript>("InitiatePerformanceScript");
    kinds.Register<BodyGeneratorScript>("BodyGeneratorScript");
    kinds.Register<RayCastScript>("RayCastScript").Field("life", &RayCastScript::life);
    kinds.Register<SceneUIScript>("SceneUIScript").Field("updateInterval", &SceneUIScript::updateInterval);
    kinds.Register<PlayAnimationScript>("PlayAnimationScript")
        .Field("animationName", &PlayAnimationScript::animationName);
    kinds.Register<OneShotParticleScript>("OneShotParticleScript");
    kinds.Register<PlayerNetworkViewScript>("PlayerNetworkViewScript");
    kinds.Register<ScreenDirection>("ScreenDirection");
    kinds.Register<CameraFadeScript>("CameraFadeScript")
        .Field("startColor", &CameraFadeScript::startColor)
        .Field("endColor", &CameraFadeScript::endColor)
        .Field("duration", &CameraFadeScript::duration);
}

}  // namespace Dreadkin

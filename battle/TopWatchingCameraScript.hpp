#pragma once
#include "battle/BaseCameraScript.hpp"

namespace engine {
class ComponentKinds;
}

// The top-down camera: keeps the world offset from the player it had at Init; its rotation stays.
class TopWatchingCameraScript : public BaseCameraScript {
public:
    using BaseCameraScript::BaseCameraScript;
    static void Register(engine::ComponentKinds& kinds);

    Dreadkin::CameraType GetCameraType() const override { return Dreadkin::CameraType::TopWatchingCamera; }
    void Init() override;
    void CreateScreenBlood(float damage) override;

    void Awake() override;
    void LateUpdate() override;

    bool cameraset = false;
    engine::Vec3 absoluteDistanceFromPlayer{0, 0, 0};  // world offset fixed at Init
};

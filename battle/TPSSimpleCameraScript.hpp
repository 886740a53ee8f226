#pragma once
#include <string>
#include <vector>

#include "battle/BaseCameraScript.hpp"

namespace engine {
class ComponentKinds;
class Texture;
}  // namespace engine

namespace Dreadkin {
struct LockOnView;
}

// The third-person camera: orbits behind the player and turns it with the turn input, applies the
// weapon's recoil, makes walls between itself and the player see-through, draws the reticle, and
// circles the body after a defeat.
class TPSSimpleCameraScript : public BaseCameraScript {
public:
    using BaseCameraScript::BaseCameraScript;
    static void Register(engine::ComponentKinds& kinds);

    Dreadkin::CameraType GetCameraType() const override { return Dreadkin::CameraType::TPSCamera; }
    void CreateScreenBlood(float damage) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override;

    // Walls made see-through and not yet made solid again.
    std::size_t TransparentWallCount() const { return transparentWalls.size(); }

    engine::Texture* reticle = nullptr;
    engine::Texture* leftTopReticle = nullptr;
    engine::Texture* rightTopReticle = nullptr;
    engine::Texture* leftBottomReticle = nullptr;
    engine::Texture* rightBottomReticle = nullptr;
    std::string transparentShader;
    std::string solidShader;
    float drx = 0.0f;  // recoil on the pitch
    float dry = 0.0f;  // recoil on the yaw
    float winTime = -1.0f;

private:
    struct SeeThroughWall {
        engine::Handle<engine::Object> wall;
        int layer = 0;
        std::vector<engine::Material*> materials;  // the shared materials it had
    };
    void TurnAndAim(const engine::Vec2& turn);
    void ApplyRecoil();
    void FollowPlayer(engine::Transform& target);
    void MakeSeeThrough(engine::Object& hit);
    void MakeWallsSolid();
    // The lock-on weapon's display: the four corner marks of its lock area and a reticle per lock.
    void DrawLockOn(const Dreadkin::LockOnView& view);
    // `texture` at its size x `scale` (mapped to the screen), centred on a GUI point (y down).
    static void DrawCentred(engine::Texture* texture, const engine::Vec2& centre, float scale);

    std::vector<SeeThroughWall> transparentWalls;
};

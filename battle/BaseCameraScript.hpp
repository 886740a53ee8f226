#pragma once
#include <string>
#include <vector>

// Audio: the editor field loseAudio is read as a sound source.
#include "engine/Audio.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Content.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

namespace engine {
class Camera;
class Material;
class Object;
class Transform;
}  // namespace engine

class ScreenBloodScript;

namespace Dreadkin {
class GameScene;
class Player;

enum class CameraType : int { TPSCamera = 0, TopWatchingCamera = 1 };
}  // namespace Dreadkin

// The battle camera on "Main Camera": the shared fields, the zoom and the set-up. Nothing moves
// before Init, which the battle calls once its player exists. Angles are degrees; the view is turned
// to Euler(-angelV, angelH, 0), so a growing angelV tilts the view up.
class BaseCameraScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    virtual Dreadkin::CameraType GetCameraType() const = 0;
    virtual void Init();
    virtual void CreateScreenBlood(float /*damage*/) {}
    // Eases the offset and the field of view toward the aimed values by frame time x 10.
    virtual void ZoomIn(float deltaTime);
    virtual void ZoomOut(float deltaTime);

    // The scene's main camera, from which the weapons aim.
    engine::Transform* CameraTransform() const { return cameraTransform.get(); }
    // The reticle centre in GUI coordinates (y down from the top).
    const engine::Vec2& ReticlePosition() const { return reticlePosition; }
    void SetReticlePosition(const engine::Vec2& p) { reticlePosition = p; }
    bool IsAngelVFixed() const { return isAngelVFixed; }
    void SetIsAngelVFixed(bool fixed) { isAngelVFixed = fixed; }
    engine::AudioSource* LoseAudio() const { return loseAudio.get(); }
    ScreenBloodScript* ScreenBlood() const { return bs.get(); }
    bool Started() const { return started; }
    const engine::Vec3& CameraDistanceFromPlayer() const { return cameraDistanceFromPlayer; }

    float angelH = 0.0f;
    float angelV = 0.0f;
    float lastUpdateTime = 0.0f;
    float deltaTime = 0.0f;
    engine::Vec3 cameraDistanceFromPlayerWhenIdle{0, 0, 0};   // in the player's frame
    engine::Vec3 cameraDistanceFromPlayerWhenAimed{0, 0, 0};  // in the player's frame
    float cameraSwingSpeed = 0.0f;                            // degrees per unit of turn input per second
    float minAngelV = 0.0f;
    float maxAngelV = 0.0f;
    float fixedAngelV = 0.0f;
    bool isAngelVFixed = false;
    bool limitReticle = false;       // keep the moving reticle between y 40 and 310
    bool allowReticleMove = false;   // the turn input moves the reticle until it reaches its side range
    float reticleLogoRange = 0.15f;  // of the screen width
    float reticleMoveSpeed = 20.0f;  // pixels per unit of turn input
    float mutipleSizeReticle = 1.0f;
    engine::Vec3 moveTo{0, 0, 0};
    bool behindWall = false;
    engine::Vec3 cameraDistanceFromPlayer{0, 0, 0};
    bool lastInWall = false;
    bool started = false;
    float CAMERA_AIM_FOV = 22.0f;
    float CAMERA_NORMAL_FOV = 38.0f;
    engine::Vec2 reticlePosition{0, 0};
    Dreadkin::CameraType cameraType = Dreadkin::CameraType::TPSCamera;
    engine::Handle<engine::AudioSource> loseAudio;

protected:
    // The editor fields every battle camera reads.
    template <class T>
    static engine::KindBuilder<T>& EditorFields(engine::KindBuilder<T>& kind) {
        // The starting pitch is scene data too.
        return kind.Field("angelV", &BaseCameraScript::angelV)
            .Field("cameraDistanceFromPlayerWhenIdle", &BaseCameraScript::cameraDistanceFromPlayerWhenIdle)
            .Field("cameraDistanceFromPlayerWhenAimed", &BaseCameraScript::cameraDistanceFromPlayerWhenAimed)
            .Field("minAngelV", &BaseCameraScript::minAngelV)
            .Field("maxAngelV", &BaseCameraScript::maxAngelV)
            .Field("fixedAngelV", &BaseCameraScript::fixedAngelV)
            .Field("isAngelVFixed", &BaseCameraScript::isAngelVFixed)
            .Field("limitReticle", &BaseCameraScript::limitReticle)
            .Field("allowReticleMove", &BaseCameraScript::allowReticleMove)
            .Field("mutipleSizeReticle", &BaseCameraScript::mutipleSizeReticle)
            .Field("loseAudio", &BaseCameraScript::loseAudio);
    }
    // The battle this camera was set up for, while it is still the current one; null otherwise.
    Dreadkin::GameScene* CurrentBattle() const;
    // The player's transform while the battle lasts; null otherwise.
    engine::Transform* PlayerTransform() const;
    engine::Camera* OwnCamera() const;
    // The kinds' screen blood: the quad's NewBlood, or "bs null" in the log without one.
    void ShowScreenBlood(float damage);
    // The player's input controller's turn input of this frame; zero without a controller.
    engine::Vec2 ControllerTurnInput() const;

    engine::Handle<Dreadkin::GameScene> gameScene;
    engine::Handle<Dreadkin::Player> player;
    engine::Handle<ScreenBloodScript> bs;
    engine::Handle<engine::Transform> cameraTransform;
};

/*
 * Runs one camera frame in LateUpdate: turn input changes either the reticle or the view angles,
 * the weapon's recoil is laid over the angles, and the playing state then decides where the camera
 * stands. The angles angelH and angelV are the shared state: TurnAndAim writes them, ApplyRecoil
 * turns the camera by them and FollowPlayer hands the yaw to the player, so the three run in that
 * order. FollowPlayer also keeps the list of walls whose look has been changed, until the line of
 * sight is free again. OnGUI draws separately, from the reticle position that TurnAndAim left.
 */
#include "battle/TPSSimpleCameraScript.hpp"

#include <algorithm>
#include <cmath>

#include "battle/GameScene.hpp"
#include "battle/InputController.hpp"
#include "battle/Player.hpp"
#include "battle/ScreenBloodScript.hpp"
#include "core/AutoRect.hpp"
#include "core/Constants.hpp"
#include "core/Weapon.hpp"
#include "engine/Audio.hpp"
#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/Gui.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Platform.hpp"
#include "engine/Renderer.hpp"
#include "engine/Settings.hpp"
#include "engine/Texture.hpp"
#include "engine/Time.hpp"

using Dreadkin::PlayingState;

namespace {

// TRANSPARENT_WALL has to be in the mask because MakeSeeThrough moves a wall to that layer.
// Without it the next ray would miss the wall, MakeWallsSolid would restore it, and it would
// flicker from frame to frame.
constexpr int kSightMask =
    (1 << Dreadkin::PhysicsLayer::WALL) | (1 << Dreadkin::PhysicsLayer::TRANSPARENT_WALL);

engine::Renderer* RendererOf(engine::Object& object) {
    return object.GetComponent<engine::Renderer>();
}

}  // namespace

void TPSSimpleCameraScript::Register(engine::ComponentKinds& kinds) {
    auto kind = kinds.Register<TPSSimpleCameraScript>("TPSSimpleCameraScript");
    EditorFields(kind)
        .Field("reticle", &TPSSimpleCameraScript::reticle)
        .Field("leftTopReticle", &TPSSimpleCameraScript::leftTopReticle)
        .Field("rightTopReticle", &TPSSimpleCameraScript::rightTopReticle)
        .Field("leftBottomReticle", &TPSSimpleCameraScript::leftBottomReticle)
        .Field("rightBottomReticle", &TPSSimpleCameraScript::rightBottomReticle);
}

void TPSSimpleCameraScript::Awake() {
    cameraSwingSpeed = 50.0f;
    engine::Settings::SetFloat("cameraSwingSpeed", 50.0f);
    engine::Camera* main = engine::Camera::main();
    // Without a main camera the script's own transform stands in, so cameraTransform is set either
    // way.
    cameraTransform = main ? &main->transform() : &transform();
}

void TPSSimpleCameraScript::Start() {
    solidShader = "iPhone/LightMap";
    transparentShader = "iPhone/AlphaBlend_Color";
    if (auto* music = object().GetComponent<engine::AudioSource>()) music->Play();
}

void TPSSimpleCameraScript::Update() {
    // The battle music loops by being restarted, but never over the defeat.
    const Dreadkin::GameScene* battle = CurrentBattle();
    const bool lost = battle && battle->PlayingState() == PlayingState::GameLose;
    if (auto* music = object().GetComponent<engine::AudioSource>(); music && !lost && !music->isPlaying())
        music->Play();
    // Read again each frame, so a changed setting takes effect during the battle.
    cameraSwingSpeed = engine::Settings::GetFloat("cameraSwingSpeed", 50.0f);
}

void TPSSimpleCameraScript::CreateScreenBlood(float damage) {
    ShowScreenBlood(damage);
}

void TPSSimpleCameraScript::LateUpdate() {
    if (!started) return;
    Dreadkin::GameScene* battle = CurrentBattle();
    engine::Transform* target = PlayerTransform();
    if (!battle || !target) return;
    deltaTime = engine::Time::Delta();
    engine::Vec2 turn = ControllerTurnInput();
    const Dreadkin::InputController* controller = player->InputController();
    // Off the touch screen the mouse replaces the controller's turn, but only while turning is
    // enabled. An axis value of 1 in a frame of 1/60 s gives 0.5, which TurnAndAim makes 0.5 *
    // 0.03 * 50 = 0.75 degrees at the default swing speed.
    if (!Dreadkin::InputController::TouchScreen() && controller && controller->EnableTurningAround())
        turn = {engine::Input::GetAxis("Mouse X") * 30.0f * deltaTime,
                engine::Input::GetAxis("Mouse Y") * 30.0f * deltaTime};
    TurnAndAim(turn);
    ApplyRecoil();
    switch (battle->PlayingState()) {
        case PlayingState::GamePlaying:
            FollowPlayer(*target);
            break;
        case PlayingState::GameLose: {
            minAngelV = -70.0f;
            maxAngelV = 70.0f;
            const float t = 0.3f * engine::Time::Now();
            // A circle of radius 3 at height 4 in the player's local space, at 0.3 radians a
            // second, so one round takes about 21 seconds. LookAt then replaces the rotation
            // ApplyRecoil has just set.
            transform().SetPosition(target->TransformPoint({3.0f * std::sin(t), 4.0f, 3.0f * std::cos(t)}));
            transform().LookAt(*target);
            break;
        }
        case PlayingState::GameWin:
            // The camera keeps its place but can still be turned. TurnAndAim has already clamped
            // in this frame, so the wider pitch limits count from the next one.
            minAngelV = -70.0f;
            maxAngelV = 70.0f;
            // Negative means not yet won, so only the first frame of the win is stored.
            if (winTime < 0.0f) winTime = engine::Time::Now();
            if (engine::Object* body = engine::Object::Find("Player"))
                if (auto* c = body->GetComponent<engine::Collider>()) c->SetEnabled(false);
            break;
        default:
            break;
    }
    // Has to stay last: recoil and following scale with deltaTime and would stand still at 0. The
    // next LateUpdate sets it again before using it.
    if (Dreadkin::InputController::TouchScreen()) deltaTime = 0.0f;
}

// With allowReticleMove the input moves the reticle over the screen, and the view turns only when
// the reticle is at its side range. Otherwise the input goes straight into the view angles.
void TPSSimpleCameraScript::TurnAndAim(const engine::Vec2& turn) {
    const float a = turn.x;
    const float b = turn.y;
    if (allowReticleMove) {
        const float centre = static_cast<float>(engine::Screen::Width() / 2);
        const float d = reticlePosition.x - centre;
        // A negative product means the input points back to the centre, which is allowed at any
        // distance. With a range of 0.25 on a screen 960 wide the limit is 240 pixels: at d = 250
        // an input of -1 moves the reticle back, while +1 turns the view.
        if (a * d < 0.0f || std::fabs(d) < reticleLogoRange * static_cast<float>(engine::Screen::Width())) {
            reticlePosition.x += a * reticleMoveSpeed;
            // The reticle's y grows downward, so a positive b moves it up. The limit is tested
            // before the step, so the last step may pass it: from 41 a step of 5 reaches 36, and
            // only then is upward movement blocked.
            const bool blocked = limitReticle && ((b > 0.0f && reticlePosition.y <= 40.0f) ||
                                                  (b < 0.0f && reticlePosition.y > 310.0f));
            if (!blocked) reticlePosition.y -= b * reticleMoveSpeed;
        } else {
            // At its side range and pushed outward: the view turns instead.
            angelH += a * deltaTime * cameraSwingSpeed;
            reticlePosition.y -= b * reticleMoveSpeed;
            angelV = fixedAngelV;
        }
        return;
    }
    // A fixed 0.03 per frame, not the frame time, as the turn always had.
    if (engine::Time::Scale() != 0.0f) {
        // The step doesn't shrink with the frame time, so without the time scale test the view
        // would go on turning during a pause.
        angelH += a * 0.03f * cameraSwingSpeed;
        angelV += b * 0.03f * cameraSwingSpeed;
    }
    if (isAngelVFixed) angelV = fixedAngelV;
    // std::clamp is undefined when its lower bound exceeds the upper one; ordering the two limits
    // here allows them to be set either way round.
    angelV = std::clamp(angelV, std::min(minAngelV, maxAngelV), std::max(minAngelV, maxAngelV));
}

// A deflection reported by the weapon is taken over at once; when it is zero, or there is no
// weapon, the old one fades. In a frame of 1/60 s the factor is 5/60, so 1.2 falls to 1.1.
void TPSSimpleCameraScript::ApplyRecoil() {
    const Dreadkin::Weapon* weapon = player->GetWeapon();
    const engine::Vec2 recoil = weapon ? weapon->Deflection() : engine::Vec2(0, 0);
    if (recoil.x != 0.0f || recoil.y != 0.0f) {
        drx = recoil.x;
        dry = recoil.y;
    } else {
        drx = engine::Mathf::Lerp(drx, 0.0f, deltaTime * 5.0f);
        dry = engine::Mathf::Lerp(dry, 0.0f, deltaTime * 5.0f);
    }
    // Recoil is added only here and never stored in the angles, so the view returns to where the
    // player aimed once it has faded.
    transform().SetEulerAngles({-(angelV + drx), angelH + dry, 0.0f});
}

void TPSSimpleCameraScript::FollowPlayer(engine::Transform& target) {
    // The camera's yaw is the player's facing.
    target.SetEulerAngles({0.0f, angelH, 0.0f});
    // Has to follow the rotation above: the offset is in the player's local space, so the camera's
    // place swings round with the new yaw.
    moveTo = target.TransformPoint(cameraDistanceFromPlayer);
    const engine::Vec3 from = target.position();
    const engine::Vec3 sight = moveTo - from;
    // The ray is only as long as the way to the camera's place, so walls beyond it don't count.
    // While something blocks it, walls changed earlier stay see-through too; only a free line
    // restores them, all together.
    if (auto hit = engine::Physics::Raycast(from, sight, engine::Vector3::Magnitude(sight), kSightMask)) {
        engine::Object* wall = &hit->object();
        // A collider may sit on a child without a renderer; its parent is then taken as the
        // visible wall.
        if (!RendererOf(*wall) && wall->transform().parent()) wall = &wall->transform().parent()->object();
        if (RendererOf(*wall)) MakeSeeThrough(*wall);
    } else {
        MakeWallsSolid();
    }
    // At 1/60 s the factor is about 1.67; it is below 1 only in frames shorter than 0.01 s.
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), moveTo, deltaTime * 100.0f));
}

void TPSSimpleCameraScript::MakeSeeThrough(engine::Object& wall) {
    // A wall still in the way is hit again each frame. Recording it twice would store the
    // see-through layer and materials as its own, and restoring would then leave it transparent.
    for (const SeeThroughWall& known : transparentWalls)
        if (known.wall.get() == &wall) return;
    engine::Renderer* renderer = RendererOf(wall);
    // Every wall is recorded with what it had, so that it can be given back exactly.
    transparentWalls.push_back({&wall, wall.layer(), renderer->sharedMaterials()});
    wall.SetLayer(Dreadkin::PhysicsLayer::TRANSPARENT_WALL);
    for (engine::Material* material : renderer->materials()) {
        if (!material) continue;
        // Fetched before the shader changes, then passed on under the texture name set for the new
        // shader, so the wall keeps its picture at a tint alpha of 0.1.
        engine::Texture* base = material->GetTexture("_texBase");
        material->SetShader(transparentShader);
        material->SetColor("_TintColor", engine::Color(0.5f, 0.5f, 0.5f, 0.1f));
        material->SetTexture("_MainTex", base);
    }
}

void TPSSimpleCameraScript::MakeWallsSolid() {
    for (SeeThroughWall& known : transparentWalls) {
        engine::Object* wall = known.wall.get();
        // A wall that no longer exists has nothing to restore; its entry goes with the others when
        // the list is cleared.
        if (!wall) continue;
        wall->SetLayer(known.layer);
        if (engine::Renderer* renderer = RendererOf(*wall)) renderer->SetSharedMaterials(known.materials);
    }
    transparentWalls.clear();
}

void TPSSimpleCameraScript::OnGUI() {
    const Dreadkin::GameScene* battle = CurrentBattle();
    if (engine::Time::Now() == 0.0f || engine::Time::Scale() == 0.0f || !battle || !player) return;
    if (battle->PlayingState() != PlayingState::GamePlaying) return;
    const Dreadkin::InputController* controller = player->InputController();
    const Dreadkin::Weapon* weapon = player->GetWeapon();
    if (!controller || !controller->EnableShootingInput() || !weapon) return;
    // A weapon with a lock-on view replaces the plain reticle altogether.
    if (const auto lockOn = weapon->LockOn()) {
        DrawLockOn(*lockOn);
        return;
    }
    DrawCentred(reticle, reticlePosition, mutipleSizeReticle);
}

void TPSSimpleCameraScript::DrawLockOn(const Dreadkin::LockOnView& view) {
    // The corners of the area the locks are tested in with y up, drawn from the same numbers with y down.
    const engine::Rect& area = view.lockArea;
    DrawCentred(leftTopReticle, {area.xMin(), area.yMin()}, 1.0f);
    DrawCentred(rightTopReticle, {area.xMax(), area.yMin()}, 1.0f);
    DrawCentred(leftBottomReticle, {area.xMin(), area.yMax()}, 1.0f);
    DrawCentred(rightBottomReticle, {area.xMax(), area.yMax()}, 1.0f);
    // The corner marks are already drawn, so a view without a lock list shows just the empty area.
    if (!view.locks) return;
    for (const Dreadkin::NearestEnemyInfo& lock : *view.locks)
        DrawCentred(reticle, lock.currentScreenPos, 1.0f);
}

void TPSSimpleCameraScript::DrawCentred(engine::Texture* texture, const engine::Vec2& centre, float scale) {
    if (!texture) return;
    const float w = Dreadkin::AutoRect::AutoValue(static_cast<float>(texture->width()) * scale);
    const float h = Dreadkin::AutoRect::AutoValue(static_cast<float>(texture->height()) * scale);
    engine::Gui::DrawTexture({centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, texture);
}

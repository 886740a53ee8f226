/*
 * Builds the character model shown in the menus and plays its idle motions. ChangeAvatar makes the
 * body, hangs the first battle weapon on its hand and stores the weapon type and the clip names
 * that go with it. UpdateAnimation then reads these each frame to choose one of three motion
 * patterns. The two share lastMotionTime, which is reset with each new model and with each motion.
 */
#include "menus/Avatar3DFrame.hpp"

#include <string>

#include "core/AutoRect.hpp"
#include "core/AvatarFactory.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "engine/Animation.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "weapons/WeaponFactory.hpp"

namespace {
constexpr float kMotionInterval = 7.0f;  // seconds between two idle motions
constexpr float kModelTurn = 200.0f;     // degrees about the vertical axis
constexpr const char* kStandby = "Standby03";
constexpr const char* kSawShoot = "Shoot01_Saw";
constexpr const char* kSawShootEnd = "Shoot01_Saw2";

// The weapon of the first filled battle slot; null when every slot is empty.
const Dreadkin::Weapon* FirstBattleWeapon() {
    const std::vector<Dreadkin::Weapon*> weapons =
        Dreadkin::GameApp::GetInstance().GetGameState().GetBattleWeapons();
    return weapons.empty() ? nullptr : weapons.front();
}

// A clip the model does not have is skipped.
void SetWrap(engine::Animation& animation, const std::string& clip, engine::WrapMode wrap) {
    if (engine::AnimationState* state = animation[clip]) state->wrapMode = wrap;
}
}  // namespace

// The scale member is set before the body runs, which matters because ChangeAvatar applies it to
// the model.
Avatar3DFrame::Avatar3DFrame(const engine::Rect& rect, const engine::Vec3& pos, const engine::Vec3& scale)
    : UI3DFrame(rect, pos), scale(scale) {
    ChangeAvatar(Dreadkin::GameApp::GetInstance().GetGameState().Avatar());
}

std::unique_ptr<Avatar3DFrame> Avatar3DFrame::ForPlatform(const engine::Rect& designRect,
                                                          const engine::Vec3& phonePos, float phoneScale,
                                                          const engine::Vec3& tabletPos, float tabletScale) {
    using Dreadkin::AutoRect;
    const bool tablet = AutoRect::GetPlatform() == Dreadkin::Platform::IPad;
    // One factor serves all three axes. The character screen, for example, passes 1.5 for phones
    // and 1.5 * 0.9 = 1.35 for tablets.
    const float s = tablet ? tabletScale : phoneScale;
    return std::make_unique<Avatar3DFrame>(AutoRect::AutoPos(designRect), tablet ? tabletPos : phonePos,
                                           engine::Vec3{s, s, s});
}

engine::Animation* Avatar3DFrame::ModelAnimation() const {
    engine::Object* model = GetModel();
    return model ? model->GetComponent<engine::Animation>() : nullptr;
}

// The old model goes first, so when no new one can be created the frame stays empty and
// UpdateAnimation does nothing.
void Avatar3DFrame::ChangeAvatar(Dreadkin::AvatarType aType) {
    ClearModels();
    const Dreadkin::Weapon* weapon = FirstBattleWeapon();
    motionType = weapon ? weapon->GetWeaponType() : Dreadkin::WeaponType::NoGun;
    // The clip names are the base name plus the weapon type's ending, so body and weapon pose
    // match.
    const std::string suffix = Dreadkin::Weapon::GetWeaponNameEnd(motionType);
    idleClip = "Idle01" + suffix;
    runClip = "Run01" + suffix;
    engine::Object* avatar = Dreadkin::AvatarFactory::GetInstance().CreateAvatar(aType);
    if (!avatar) return;
    engine::Transform& body = avatar->transform();
    body.SetRotation(engine::Quaternion::Euler(0.0f, kModelTurn, 0.0f));

    if (weapon) {
        engine::Object* gun = Dreadkin::WeaponFactory::GetInstance().CreateWeaponModel(
            weapon->Name(), body.position(), body.rotation());
        engine::Transform* hand = body.Find(Dreadkin::BoneName::WEAPON_PATH);
        if (gun && hand) gun->transform().SetParent(hand, true);
    }
    // Set once the weapon hangs on the hand, so that the scale acts on body and weapon together.
    body.SetLocalScale(scale);
    if (engine::Animation* animation = avatar->GetComponent<engine::Animation>()) {
        SetWrap(*animation, idleClip, engine::WrapMode::Loop);
        animation->Play(idleClip);
    }
    SetModel(avatar);
    // Starts the interval anew, so a fresh model stands idle for 7 s before its first motion.
    lastMotionTime = engine::Time::Now();
}

void Avatar3DFrame::UpdateAnimation() {
    engine::Animation* animation = ModelAnimation();
    if (!animation) return;
    const float now = engine::Time::Now();
    const bool due = now - lastMotionTime > kMotionInterval;

    // These two types have no separate motion clip here: they switch between idling and running on
    // the spot at each interval.
    if (motionType == Dreadkin::WeaponType::RocketLauncher || motionType == Dreadkin::WeaponType::Sniper) {
        if (!due) return;
        const std::string& next = animation->IsPlaying(runClip) ? idleClip : runClip;
        SetWrap(*animation, next, engine::WrapMode::Loop);
        animation->CrossFade(next);
        lastMotionTime = now;
    } else if (motionType == Dreadkin::WeaponType::Saw) {
        if (due) {
            SetWrap(*animation, kSawShootEnd, engine::WrapMode::ClampForever);
            animation->CrossFade(kSawShoot);
            // The end clip waits for the first to finish. ClampForever holds its last pose until
            // the check below returns to idle.
            animation->CrossFadeQueued(kSawShootEnd);
            lastMotionTime = now;
        }
        const engine::AnimationState* end = (*animation)[kSawShootEnd];
        // The time counts from the start of the whole motion, not of the end clip. With an end
        // clip of 1.5 s, idling returns once 3 s have passed and the end clip is playing.
        if (end && animation->IsPlaying(kSawShootEnd) && now - lastMotionTime > 2.0f * end->length)
            animation->CrossFade(idleClip);
    } else {
        if (due) {
            // The check below waits for the clip's time to pass its length, so the clip must not
            // loop or stop by itself at the end.
            SetWrap(*animation, kStandby, engine::WrapMode::ClampForever);
            animation->CrossFade(kStandby);
            lastMotionTime = now;
        }
        const engine::AnimationState* standby = (*animation)[kStandby];
        if (standby && standby->time > standby->length) animation->CrossFade(idleClip);
    }
}

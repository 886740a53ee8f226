/*
 * Collects lock-on targets in one list while the fire control is held and turns that list into
 * homing missiles on launch. AutoAim moves the markers and, when the AUTOLOCK timer is due, drops
 * lost locks and lets LockNearestEnemy, then LockNearestBox, append one target. Fire launches at
 * each listed target that still exists and empties the list; StopFire empties it without
 * launching. Init has to run before AutoAim, since it maps the lock area to screen pixels and
 * starts the timer, and LoadConfig supplies the missile speed.
 */
#include "weapons/Sniper.hpp"

#include <optional>

#include "battle/BaseCameraScript.hpp"
#include "core/AudioPlayer.hpp"
#include "core/AutoRect.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameConfig.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Timer.hpp"
#include "engine/Camera.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "weapons/BattleTargets.hpp"
#include "weapons/ProjectileScript.hpp"
#include "weapons/ReticleAim.hpp"

namespace Dreadkin {

namespace {

// WOODBOX is in the mask so that the ray can stop at a box; LockNearestBox then accepts a hit on
// that layer and rejects a wall or floor.
constexpr int kBoxSightMask =
    (1 << PhysicsLayer::WALL) | (1 << PhysicsLayer::FLOOR) | (1 << PhysicsLayer::WOODBOX);
// It is also a distance limit: only a squared distance below 99999 counts, so a target more than
// about 316 units from the gun is never chosen.
constexpr float kNoneYet = 99999.0f;  // the best squared distance before any candidate
const engine::Vec3 kBoxAimHeight{0.0f, 0.6f, 0.0f};
constexpr float kGlideRate = 10.0f;

// The screen point in GUI pixels (y down from the top).
engine::Vec2 GuiPoint(const engine::Vec3& screen) {
    // On a screen 640 pixels high, a point at y = 500 from the bottom becomes y = 140 from the
    // top.
    return {screen.x, static_cast<float>(engine::Screen::Height()) - screen.y};
}

// In front of the camera and strictly inside the area, as screen pixels with y up.
bool StrictlyInside(const engine::Vec3& screen, const engine::Rect& area) {
    return screen.z >= 0.0f && screen.x > area.xMin() && screen.x < area.xMax() && screen.y > area.yMin() &&
           screen.y < area.yMax();
}

// Behind the camera or outside the area, edges included in the area.
bool Lost(const engine::Vec3& screen, const engine::Rect& area) {
    // Looser than StrictlyInside at the edges: a target exactly on xMin cannot be newly locked,
    // but a lock it already has is kept.
    return screen.z < 0.0f || screen.x < area.xMin() || screen.x > area.xMax() || screen.y < area.yMin() ||
           screen.y > area.yMax();
}

struct LockArea {
    engine::Rect lockAreaRect = Sniper::kLockArea;
};

}  // namespace

engine::Rect& Sniper::LockAreaRect() {
    return engine::Runtime::Current().Local<LockArea>().lockAreaRect;
}

Sniper::Sniper() = default;

void Sniper::CreateGun() {
    MakeGun(rConf ? rConf->sniper : nullptr);
}

void Sniper::LoadConfig() {
    ClassWideAmmunition::LoadConfig();
    // Without a record for this weapon the speed keeps its earlier value, 0 at first.
    if (const WeaponConfig* c = gConfig->GetWeaponConfig(Name())) flySpeed = c->flySpeed;
}

void Sniper::Init() {
    Weapon::Init();
    maxCapacity = kMaxBullets;
    hitForce = 60.0f;
    nearestEnemyInfoList.clear();
    // The lock tests compare against WorldToScreenPoint results, so the design-space rectangle
    // must be mapped to this screen before the first AutoAim.
    LockAreaRect() = AutoRect::AutoPos(kLockArea);
    // Counted from now: the first lock comes one interval into the battle.
    TimerManager::GetInstance().SetTimer(TimerName::AUTOLOCK, attackFrenquency, false);
}

std::optional<LockOnView> Sniper::LockOn() const {
    // The view points at the live list, so it shows later changes to the locks and must not be
    // used after this weapon is gone.
    return LockOnView{LockAreaRect(), &nearestEnemyInfoList};
}

void Sniper::StopFire() {
    nearestEnemyInfoList.clear();
}

void Sniper::AutoAim(float deltaTime) {
    const engine::Camera* view = cameraComponent.get();
    if (!battleReady || !view || !rightGun) return;
    for (NearestEnemyInfo& lock : nearestEnemyInfoList) {
        const engine::Transform* target = lock.transform.get();
        // The marker of a lost target stays where it last was.
        if (!target) continue;
        lock.screenPos = GuiPoint(view->WorldToScreenPoint(target->position()));
        // A share of the remaining way, not a fixed speed: at 0.02 s per frame t is 0.2, so a
        // marker at x = 100 with its target at 200 moves to 120, then to 136.
        const float t = deltaTime * kGlideRate;
        lock.currentScreenPos = {engine::Mathf::Lerp(lock.currentScreenPos.x, lock.screenPos.x, t),
                                 engine::Mathf::Lerp(lock.currentScreenPos.y, lock.screenPos.y, t)};
    }
    TimerManager& timers = TimerManager::GetInstance();
    if (!timers.Ready(TimerName::AUTOLOCK)) return;
    // Dropping comes before the count check so that a freed place can be refilled in the same
    // step: five locks with one lost become four, and a new target may be added at once.
    DropLostLocks(*view);
    // With every lock taken the slot stays due, so that lost locks are dropped in every frame.
    if (static_cast<int>(nearestEnemyInfoList.size()) >= maxLocks) return;
    // The || tries boxes only when no enemy qualified, so a step adds one lock at most and plays
    // the sound once.
    if (LockNearestEnemy(*view) || LockNearestBox(*view)) AudioPlayer::PlayAudio(shootAudio.get());
    // Done whether or not a target was found, so a failed search also waits for the next interval.
    timers.Do(TimerName::AUTOLOCK);
}

void Sniper::DropLostLocks(const engine::Camera& view) {
    // Runs from the back, because erasing shifts only the entries behind i, which have been
    // checked already. The test before the decrement also ends the loop at once for an empty list.
    for (std::size_t i = nearestEnemyInfoList.size(); i-- > 0;) {
        engine::Transform* target = nearestEnemyInfoList[i].transform.get();
        // A lock whose target is gone stays; it launches nothing.
        if (!target || !Lost(view.WorldToScreenPoint(target->position()), LockAreaRect())) continue;
        // Only the aim object that LockNearestBox made for the lock is destroyed; an enemy's aim
        // transform belongs to the enemy and is left alone.
        if (target->object().layer() == PhysicsLayer::WOODBOX_AIM) engine::Object::Destroy(&target->object());
        nearestEnemyInfoList.erase(nearestEnemyInfoList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Compares by address. A lock whose target is gone yields null and so matches nothing.
bool Sniper::IsLocked(const engine::Transform& aim) const {
    for (const NearestEnemyInfo& lock : nearestEnemyInfoList)
        if (lock.transform.get() == &aim) return true;
    return false;
}

bool Sniper::LockNearestEnemy(const engine::Camera& view) {
    const engine::Vec3 from = rightGun->position();
    const engine::Vec2 reticle = gameCamera ? gameCamera->ReticlePosition() : engine::Vec2(0, 0);
    float best = kNoneYet;
    std::optional<NearestEnemyInfo> candidate;
    for (const TargetEnemy& enemy : TargetEnemies(gameScene.get())) {
        if (enemy.IsDead()) continue;
        engine::Transform* aim = enemy.AimedTransform();
        if (!aim) continue;
        const engine::Vec3 at = aim->position();
        const engine::Vec3 screen = view.WorldToScreenPoint(at);
        if (!StrictlyInside(screen, LockAreaRect())) continue;
        // Hidden behind anything but an enemy (one enemy behind another can be locked).
        if (auto hit = engine::Physics::Raycast(from, at - from, kAimLength, kAimMask);
            hit && !hit->object().name().starts_with(ConstData::ENEMY_NAME))
            continue;
        // Squared distances order targets just as real ones do, without a square root. The strict
        // comparison keeps the first of two equally near enemies.
        const float d2 = engine::Vector3::SqrMagnitude(at - from);
        if (d2 < best && !IsLocked(*aim)) {
            // The marker starts at the reticle, or at (0, 0) without a camera, and AutoAim glides
            // it to the target from there.
            candidate = NearestEnemyInfo{aim, GuiPoint(screen), reticle, d2};
            best = d2;
        }
    }
    if (!candidate) return false;
    nearestEnemyInfoList.push_back(*candidate);
    return true;
}

bool Sniper::LockNearestBox(const engine::Camera& view) {
    const engine::Vec3 from = rightGun->position();
    float best = kNoneYet;
    engine::Object* chosen = nullptr;
    engine::Vec3 chosenScreen{0, 0, 0};
    for (const TargetBox& box : TargetBoxes(gameScene.get())) {
        const engine::Vec3 at = box.Position() + kBoxAimHeight;
        const engine::Vec3 screen = view.WorldToScreenPoint(at);
        if (!StrictlyInside(screen, LockAreaRect())) continue;
        // Any wood box may be the thing hit, so one box standing behind another can still be
        // locked.
        if (auto hit = engine::Physics::Raycast(from, at - from, kAimLength, kBoxSightMask);
            hit && hit->object().layer() != PhysicsLayer::WOODBOX)
            continue;
        const float d2 = engine::Vector3::SqrMagnitude(box.Position() - from);
        if (d2 >= best) continue;
        // A box is locked while one of the locks is an aim object on it.
        bool taken = false;
        // A box lock holds the aim object rather than the box, so IsLocked cannot recognise it;
        // the aim object's parent is compared instead.
        for (const NearestEnemyInfo& lock : nearestEnemyInfoList)
            if (const engine::Transform* aim = lock.transform.get())
                taken = taken || aim->parent() == &box.Object().transform();
        if (taken) continue;
        chosen = &box.Object();
        chosenScreen = screen;
        best = d2;
    }
    if (!chosen) return false;
    // One aim object, on the chosen box only.
    engine::Object* aim = engine::Object::Create("WoodBoxAim");
    // DropLostLocks knows by this layer that the lock's target is an object it has to destroy.
    aim->SetLayer(PhysicsLayer::WOODBOX_AIM);
    aim->transform().SetPosition(chosen->transform().position() + kBoxAimHeight);
    // The parent link marks the box as taken for later searches and makes the aim point move with
    // the box.
    aim->transform().SetParent(&chosen->transform(), true);
    const engine::Vec2 reticle = gameCamera ? gameCamera->ReticlePosition() : engine::Vec2(0, 0);
    nearestEnemyInfoList.push_back({&aim->transform(), GuiPoint(chosenScreen), reticle, best});
    return true;
}

void Sniper::Fire(float /*deltaTime*/) {
    const engine::Transform* gunTransform = rightGun.get();
    // Returning here leaves the locks in place; they are cleared only after a launch pass.
    if (!battleReady || !gunTransform) return;
    const engine::Vec3 from = gunTransform->position();
    for (const NearestEnemyInfo& lock : nearestEnemyInfoList) {
        engine::Transform* target = lock.transform.get();
        if (!target) continue;
        const engine::Vec3 d = UnitOr(target->position() - from, gunTransform->forward());
        // Launched backwards; the first flight step turns the missile toward its target.
        engine::Object* missile = engine::Object::Instantiate(projectile, from + engine::Vector3::Up,
                                                              engine::Quaternion::LookRotation(-d));
        if (auto* script = missile ? missile->GetComponent<ProjectileScript>() : nullptr) {
            script->dir = d;
            script->life = 10.0f;
            script->damage = damage;
            script->flySpeed = flySpeed;
            script->hitForce = hitForce;
            script->SetTargetTransform(target);
            script->SetGunType(WeaponType::Sniper);
            // The weapon's range serves as the blast radius of its missile.
            script->explodeRadius = range;
        }
        lastShootTime = engine::Time::Now();
        // Counted per lock with a live target, even if no missile could be made: three such locks
        // cost three bullets.
        SpendBullet();
    }
    nearestEnemyInfoList.clear();
    locked = false;
}

}  // namespace Dreadkin

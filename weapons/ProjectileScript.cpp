#include "weapons/ProjectileScript.hpp"

#include <algorithm>

#include "battle/DamageProperty.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Weapon.hpp"
#include "engine/Collider.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "weapons/BattleTargets.hpp"
#include "weapons/ReticleAim.hpp"

using Dreadkin::WeaponType;

namespace {
constexpr float kFlightStep = 0.03f;
// Where a scorch mark lies, and a splash that finds no floor below it: just above the maps' floor.
constexpr float kFloorMarkHeight = 10000.199f;
constexpr float kClimbFallPerSecond = 80.0f;  // degrees: a 40 degree climb is gone in half a second
constexpr float kStuckCheckInterval = 0.3f;
constexpr float kStuckSquaredDistance = 2.0f;
constexpr float kRocketSpin = 900.0f;  // degrees per second about its own forward axis
// The hit pushes along the flight and a little up.
const engine::Vec3 kLift{0.0f, 0.18f, 0.0f};

Dreadkin::GameScene* Battle() {
    return Dreadkin::GameScene::Current();
}

Dreadkin::Player* BattlePlayer() {
    Dreadkin::GameScene* scene = Battle();
    return scene ? scene->GetPlayer() : nullptr;
}

// The player's model: the scene object named "Player"; null when there is none.
engine::Transform* FindPlayerModel() {
    engine::Object* model = engine::Object::Find("Player");
    return model ? &model->transform() : nullptr;
}

bool Explodes(WeaponType type) {
    return type == WeaponType::RocketLauncher || type == WeaponType::Sniper ||
           type == WeaponType::GrenadeRifle;
}

bool FliesBallistically(WeaponType type) {
    return type == WeaponType::GrenadeRifle || type == WeaponType::NurseSaliva;
}
}  // namespace

void ProjectileScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<ProjectileScript>("ProjectileScript")
        .Field("dir", &ProjectileScript::dir)
        .Field("hitForce", &ProjectileScript::hitForce)
        .Field("explodeRadius", &ProjectileScript::explodeRadius)
        .Field("flySpeed", &ProjectileScript::flySpeed)
        .Field("speed", &ProjectileScript::speed)
        .Field("life", &ProjectileScript::life)
        .Field("damage", &ProjectileScript::damage)
        .Field("gunType", &ProjectileScript::gunType);
}

void ProjectileScript::SetTargetTransform(engine::Transform* target) {
    targetTransform = target;
    if (!target) return;
    targetPos = target->position();
    hasTargetPos = true;
}

void ProjectileScript::Start() {
    rConf = Dreadkin::GameApp::GetInstance().GetResourceConfig();
    if (const ResourceConfigScript* config = rConf.get()) {
        resObject = config->projectile;
        smallExplodeObject = config->salivaExplosion;
        explodeObject = config->rocketExlposion;
        laserHitObject = config->laserHit;
    }
    proTransform = &transform();
    createdTime = engine::Time::Now();
    lastCheckPosTime = createdTime;
    lastPos = transform().position();
}

void ProjectileScript::Update() {
    deltaTime += engine::Time::Delta();
    if (deltaTime < kFlightStep) return;
    const float t = deltaTime;
    deltaTime = 0.0f;
    engine::Transform& own = transform();
    if (gunType == WeaponType::Sniper && !Home(t)) return;
    if (FliesBallistically(gunType)) {
        speed += engine::Vector3::Up * engine::Physics::gravity().y * t;
        own.Translate(speed * t, engine::Space::World);
        // At rest there is nothing to face, and LookAt leaves the rotation as it is.
        own.LookAt(own.position() + speed * 10.0f);
    } else if (gunType != WeaponType::LaserGun) {
        // The beam takes no flight step: the gun holds it from the muzzle to the wall each frame, and a
        // beam stepped ahead between two of those frames would leave the enemies near the muzzle (so
        // that each return counted as a fresh entry) and reach past the wall.
        own.Translate(dir * flySpeed * t, engine::Space::World);
        if (gunType == WeaponType::RocketLauncher) own.Rotate(engine::Vector3::Forward, kRocketSpin * t);
    }
    if (engine::Time::Now() - createdTime > life) Remove();
}

bool ProjectileScript::Home(float t) {
    engine::Transform& own = transform();
    if (engine::Transform* target = targetTransform.get()) {
        if (target->object().activeInHierarchy()) {
            dir = Dreadkin::UnitOr(target->position() - own.position(), dir);
            targetPos = target->position();
            hasTargetPos = true;
        } else {
            targetTransform.reset();
        }
    }
    initAngel = std::max(0.0f, initAngel - kClimbFallPerSecond * t);
    // A missile that never had a target keeps flying along its direction.
    if (hasTargetPos) {
        own.LookAt(targetPos);
        own.Rotate(engine::Vector3::Left, initAngel);  // nose up
        dir = own.forward();
    }
    const float now = engine::Time::Now();
    if (now - lastCheckPosTime >= kStuckCheckInterval) {
        lastCheckPosTime = now;
        if (engine::Vector3::SqrMagnitude(own.position() - lastPos) < kStuckSquaredDistance) {
            Remove();
            return false;
        }
        lastPos = own.position();
    }
    return true;
}

void ProjectileScript::Remove() {
    spent = true;
    engine::Object::Destroy(&object());
}

void ProjectileScript::OnTriggerEnter(engine::Collider& other) {
    if (spent) return;
    if (Explodes(gunType))
        Explode();
    else if (gunType == WeaponType::LaserGun)
        LaserContact(other);
    else if (gunType == WeaponType::NurseSaliva)
        SalivaContact(other);
}

void ProjectileScript::OnTriggerStay(engine::Collider& other) {
    if (gunType != WeaponType::LaserGun || spent) return;
    if (other.object().layer() != Dreadkin::PhysicsLayer::ENEMY) return;
    if (LaserIntervalPassed()) LaserHit(other.object(), true);
}

bool ProjectileScript::LaserIntervalPassed() const {
    const Dreadkin::Player* player = BattlePlayer();
    const Dreadkin::Weapon* inHand = player ? player->GetWeapon() : nullptr;
    return inHand && inHand->GetWeaponType() == WeaponType::LaserGun && inHand->CouldMakeNextShoot();
}

void ProjectileScript::LaserContact(engine::Collider& other) {
    engine::Object& touched = other.object();
    // Every entry hurts, a return into the beam too: the beam's trigger keeps one width (only the drawn
    // beam flickers), so an enemy leaves and comes back only when it or the beam moves.
    if (touched.layer() == Dreadkin::PhysicsLayer::ENEMY)
        LaserHit(touched, false);
    else if (touched.layer() == Dreadkin::PhysicsLayer::WOODBOX)
        Dreadkin::TargetBox(touched).OnHit(damage);
}

void ProjectileScript::LaserHit(engine::Object& touched, bool showHit) {
    const auto enemy = Dreadkin::TargetEnemyNamed(Battle(), touched.name());
    if (!enemy || enemy->IsDead()) return;
    const std::uint64_t frame = engine::Time::FrameCount();
    if (frame != hurtFrame) {
        hurtFrame = frame;
        hurtInFrame.clear();
    }
    for (const engine::Handle<engine::Object>& hurt : hurtInFrame)
        if (hurt.get() == &touched) return;
    hurtInFrame.emplace_back(&touched);
    if (showHit) engine::Object::Instantiate(laserHitObject, enemy->Position(), engine::Quaternion::Identity);
    Dreadkin::DamageProperty dp{(dir + kLift) * hitForce, damage};
    enemy->OnHit(dp, WeaponType::LaserGun, false);
}

void ProjectileScript::Explode() {
    const engine::Vec3 position = transform().position();
    const ResourceConfigScript* config = rConf.get();
    engine::Object::Instantiate(config ? config->rpgFloor : nullptr,
                                {position.x, kFloorMarkHeight, position.z},
                                engine::Quaternion::Euler(270.0f, 0.0f, 0.0f));
    engine::Object::Instantiate(explodeObject, position, engine::Quaternion::Identity);
    // The removal waits for the end of the frame, so the damage pass below still runs.
    Remove();

    Dreadkin::GameScene* scene = Battle();
    Dreadkin::Player* player = BattlePlayer();
    if (player) player->SetLastHitPosition(position);
    const float buff = player ? player->PowerBuff() : 1.0f;
    const float radiusSquared = explodeRadius * explodeRadius;
    const engine::Vec3 push = (dir + kLift) * hitForce;
    int kills = 0;
    for (const Dreadkin::TargetEnemy& enemy : Dreadkin::TargetEnemies(scene)) {
        if (enemy.IsDead()) continue;
        const float d2 = engine::Vector3::SqrMagnitude(enemy.Position() - position);
        if (d2 < radiusSquared) {
            // Full and critical inside half the radius, half and plain beyond.
            const bool inner = 4.0f * d2 < radiusSquared;
            Dreadkin::DamageProperty dp{push, (inner ? damage : 0.5f * damage) * buff};
            enemy.OnHit(dp, gunType, inner);
        }
        // Every enemy at 0 or below counts, whatever brought it there, until its own step lays it dead.
        if (enemy.HP() <= 0.0f) ++kills;
    }
    Dreadkin::CheckWeaponMaster(kills);
    for (const Dreadkin::TargetBox& box : Dreadkin::TargetBoxes(scene))
        if (engine::Vector3::SqrMagnitude(box.Position() - position) < radiusSquared)
            box.OnHit(damage * buff);
}

void ProjectileScript::SalivaContact(engine::Collider& other) {
    // The spit flies through enemies.
    if (other.object().layer() == Dreadkin::PhysicsLayer::ENEMY) return;
    spent = true;
    const engine::Vec3 position = transform().position();
    float y = kFloorMarkHeight;
    if (auto floor = engine::Physics::Raycast(position + engine::Vector3::Up, engine::Vector3::Down, 100.0f,
                                              1 << Dreadkin::PhysicsLayer::FLOOR))
        y = floor->point.y + 0.1f;
    const engine::Vec3 splash(position.x, y, position.z);
    engine::Object::Instantiate(smallExplodeObject, splash, engine::Quaternion::Identity);
    const ResourceConfigScript* config = rConf.get();
    engine::Object::Instantiate(config ? config->nurseSaliva : nullptr, splash,
                                engine::Quaternion::Euler(270.0f, 0.0f, 0.0f));
    engine::Object::Destroy(&object());

    Dreadkin::Player* player = BattlePlayer();
    engine::Transform* model = FindPlayerModel();
    if (player && model &&
        engine::Vector3::SqrMagnitude(model->position() - position) < explodeRadius * explodeRadius)
        player->OnHit(damage);
}

#include "weapons/Weapon.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "battle/BaseCameraScript.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Math.hpp"
#include "core/ObjectPool.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Audio.hpp"
#include "engine/Camera.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Platform.hpp"
#include "engine/Random.hpp"
#include "engine/Renderer.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "waves/WoodBoxScript.hpp"
#include "battle/DamageProperty.hpp"
#include "weapons/FireLineScript.hpp"
#include "weapons/WeaponFactory.hpp"

namespace Dreadkin {

namespace {

// Two decimals, truncated toward zero.
float Cut(float value) {
    return std::trunc(value * 100.0f) / 100.0f;
}

int UpgradePrice(const std::optional<UpgradeConfig>& conf, int level) {
    if (!conf) return 0;
    float p = conf->basePrice;
    for (int i = 0; i < level; ++i)
        p *= 1.0f + conf->upPriceFactor;
    return Math::TruncateToInt(p) / 100 * 100;
}

bool AtMaxLevel(const std::optional<UpgradeConfig>& conf, int level) {
    return !conf || static_cast<float>(level) >= conf->maxLevel;
}

float UpFactor(const std::optional<UpgradeConfig>& conf) {
    return conf ? conf->upFactor : 0.0f;
}

}  // namespace

Weapon::Weapon() = default;
Weapon::~Weapon() = default;

void Weapon::LoadConfig() {
    gConfig = &GameApp::GetInstance().GetGameConfig();
}

void Weapon::LoadCommonConfig() {
    Weapon::LoadConfig();
    const WeaponConfig* c = gConfig->GetWeaponConfig(name);
    if (!c) {
        engine::Log(fmt::format("Weapon: no configuration for \"{}\"", name));
        return;
    }
    damage = c->damageConf ? c->damageConf->baseData : 0.0f;
    attackFrenquency = c->attackRateConf ? c->attackRateConf->baseData : 0.0f;
    accuracy = c->accuracyConf ? c->accuracyConf->baseData : 0.0f;
    speedDrag = c->moveSpeedDrag;
    range = c->range;
    maxGunLoad = c->initBullet;
    // Loading any weapon of a kind resets the kind's shared ammunition; the save file restores it after.
    SetBulletCount(c->initBullet);
}

void Weapon::Init() {
    GameApp& app = GameApp::GetInstance();
    gameScene = app.GetGameScene();
    rConf = app.GetResourceConfig();
    gameCamera = gameScene ? gameScene->GetCamera() : nullptr;
    cameraComponent = gameCamera ? gameCamera->object().GetComponent<engine::Camera>() : nullptr;
    cameraTransform = gameCamera ? gameCamera->CameraTransform() : nullptr;
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    aimTarget = engine::Vector3::Zero;
    hitParticles = rConf ? rConf->hitparticles : nullptr;
    projectile = rConf ? rConf->projectile : nullptr;
    hitForce = 0.0f;

    battleReady = false;
    gun.reset();
    gunfire.reset();
    rightGun.reset();
    shootAudio.reset();
    engine::Transform* body = player ? player->GetTransform() : nullptr;
    weaponBoneTrans = body ? body->Find(BoneName::WEAPON_PATH) : nullptr;
    if (!weaponBoneTrans) {
        engine::Log(fmt::format("Weapon \"{}\": no hand bone, the weapon stays inert", name));
        return;
    }
    CreateGun();
    engine::Object* model = gun.get();
    if (!model) {
        engine::Log(fmt::format("Weapon \"{}\": no gun model, the weapon stays inert", name));
        return;
    }
    model->transform().SetParent(weaponBoneTrans.get(), true);
    BindGunAndFire();
    shootAudio = model->GetComponent<engine::AudioSource>();
    if (!model->transform().Find("Bone01")) {
        engine::Log(
            fmt::format("Weapon \"{}\": the gun model has no \"Bone01\", the weapon stays inert", name));
        return;
    }
    battleReady = true;
    GunOff();
}

void Weapon::MakeGun(const engine::Template* model) {
    const engine::Transform* body = player ? player->GetTransform() : nullptr;
    if (!model || !body) return;
    gun = engine::Object::Instantiate(model, body->position(), body->rotation());
}

const engine::Template* Weapon::ModelByName(std::initializer_list<std::string_view> names) const {
    for (std::string_view known : names)
        if (known == name) return WeaponFactory::ModelTemplate(name);
    return nullptr;
}

namespace {
engine::Transform* FindDepthFirst(engine::Transform& root, std::string_view childName) {
    for (engine::Transform* child : root.children()) {
        if (child->object().name() == childName) return child;
        if (engine::Transform* found = FindDepthFirst(*child, childName)) return found;
    }
    return nullptr;
}
}  // namespace

void Weapon::TakeMuzzleFlash() {
    engine::Object* model = gun.get();
    engine::Transform* flash = model ? FindDepthFirst(model->transform(), "gun_fire_new") : nullptr;
    gunfire = flash ? &flash->object() : nullptr;
}

void Weapon::SetMuzzleFlash(bool on) {
    engine::Object* flash = gunfire.get();
    if (!flash) return;
    if (auto* renderer = flash->GetComponentInChildren<engine::Renderer>(true)) renderer->SetEnabled(on);
}

engine::Object* Weapon::Gun() const {
    return gun.get();
}

engine::Object* Weapon::MuzzleFlash() const {
    return gunfire.get();
}

engine::Ray Weapon::AimRay() const {
    const BaseCameraScript* camera = gameCamera.get();
    const engine::Camera* view = cameraComponent.get();
    const engine::Transform* eye = cameraTransform.get();
    if (camera && view && eye && camera->GetCameraType() == CameraType::TPSCamera) {
        // The reticle is kept in GUI coordinates, y down.
        const engine::Vec2 reticle = camera->ReticlePosition();
        engine::Ray ray = view->ScreenPointToRay(
            {reticle.x, static_cast<float>(engine::Screen::Height()) - reticle.y, 0.0f});
        ray.origin = eye->position();
        return ray;
    }
    const engine::Transform* body = player ? player->GetTransform() : nullptr;
    if (!body) return {};
    return {body->position() + engine::Vec3(0.0f, 0.5f, 0.0f), body->forward()};
}

engine::Vec3 Weapon::PointAheadOfCamera() const {
    const engine::Transform* eye = cameraTransform.get();
    if (!eye) eye = player ? player->GetTransform() : nullptr;
    return eye ? eye->position() + eye->forward() * 1000.0f : engine::Vec3(0, 0, 1000.0f);
}

bool Weapon::IsNearShot(const engine::Vec3& point) const {
    const engine::Transform* body = player ? player->GetTransform() : nullptr;
    return body && body->InverseTransformPoint(point).z <= Constant::SPARK_MIN_DISTANCE;
}

void Weapon::LaunchTracer(ObjectPool& pool, const engine::Vec3& at, const engine::Vec3& along,
                          bool turnedAround, const engine::Vec3& begin, const engine::Vec3& end) {
    engine::Object* line = pool.CreateObject(at, along);
    if (!line) {
        engine::Log("fire line obj null");
        return;
    }
    if (turnedAround) line->transform().Rotate(engine::Vector3::Right, 180.0f);
    line->transform().Rotate(engine::Vector3::Right, 90.0f);
    if (auto* tracer = line->GetComponent<FireLineScript>()) {
        tracer->beginPos = begin;
        tracer->endPos = end;
    }
}

void Weapon::HitWithRay(const engine::RaycastHit& hit, const engine::Vec3& point,
                        const engine::Vec3& rayDirection, bool nearShot, ObjectPool& sparks,
                        bool logWoodBox) {
    engine::Object& target = hit.object();
    const float hitDamage = damage * (player ? player->PowerBuff() : 1.0f);
    if (target.name().starts_with(ConstData::ENEMY_NAME)) {
        // An enemy whose entry has already left the table is no longer fought. The entry is held for
        // the hit, as an enemy may drop its own entry while it takes it.
        std::shared_ptr<Enemy> enemy;
        if (gameScene)
            if (auto entry = gameScene->GetEnemies().find(target.name());
                entry != gameScene->GetEnemies().end())
                enemy = entry->second;
        if (!enemy || enemy->GetState() == Enemy::DEAD_STATE) return;
        if (!nearShot) sparks.CreateObject(point, -rayDirection);
        DamageProperty dp{rayDirection * hitForce, hitDamage};
        // One roll decides both whether a far hit counts and whether it is critical.
        const int roll = engine::Random::Range(0, 100);
        const engine::Transform* body = player ? player->GetTransform() : nullptr;
        const engine::Vec3 offset = enemy->GetPosition() - (body ? body->position() : enemy->GetPosition());
        if (engine::Vector3::Dot(offset, offset) < range * range || accuracy > static_cast<float>(roll))
            enemy->OnHit(dp, GetWeaponType(), roll < 70);
        return;
    }
    if (!nearShot) sparks.CreateObject(point, -rayDirection);
    if (target.layer() != PhysicsLayer::WOODBOX) return;
    auto* box = target.GetComponent<WoodBoxScript>();
    if (!box) return;
    if (logWoodBox) engine::Log(target.name());
    box->OnHit(hitDamage);
}

void Weapon::SpendBullet() {
    SetBulletCount(std::clamp(BulletCount() - 1, 0, maxCapacity));
}

void Weapon::GetBullet() {
    capacity = std::clamp(capacity + maxGunLoad, 0, maxCapacity);
}

void Weapon::MaxBullet() {
    SetBulletCount(maxGunLoad);
}

void Weapon::ShowModelPart(bool visible) {
    engine::Object* model = gun.get();
    if (!model) return;
    engine::Transform* bone = model->transform().Find("Bone01");
    if (!bone) return;
    auto* renderer = bone->object().GetComponent<engine::Renderer>();
    if (!renderer)
        if (engine::Transform* inner = bone->Find("Bone02"))
            renderer = inner->object().GetComponent<engine::Renderer>();
    if (renderer) renderer->SetEnabled(visible);
}

void Weapon::GunOn() {
    if (battleReady) ShowModelPart(true);
}

void Weapon::GunOff() {
    if (battleReady) ShowModelPart(false);
    StopFire();
}

bool Weapon::HaveBullets() {
    if (BulletCount() != 0) return true;
    StopFire();
    return false;
}

bool Weapon::CouldMakeNextShoot() const {
    return engine::Time::Now() - lastShootTime > attackFrenquency;
}

void Weapon::BindGunAndFire() {
    rightGun = gun ? &gun->transform() : nullptr;
}

void Weapon::Upgrade(float power, float frequency, float accur) {
    if (power != 0.0f) {
        ++damageLevel;
        damage = Cut(damage + power);
    }
    if (frequency != 0.0f) {
        ++frequencyLevel;
        attackFrenquency = Cut(attackFrenquency - frequency);
    }
    if (accur != 0.0f) {
        ++accuracyLevel;
        accuracy = Cut(accuracy + accur);
    }
    if (damageLevel + frequencyLevel + accuracyLevel == 10)
        GameApp::GetInstance().GetGameState().Achievement().UpgradeTenTimes();
}

float Weapon::GetNextLevelDamage() const {
    const float u = wConf ? UpFactor(wConf->damageConf) : 0.0f;
    return Math::SignificantFigures(damage + damage * u, 4);
}

float Weapon::GetNextLevelFrequency() const {
    const float u = wConf ? UpFactor(wConf->attackRateConf) : 0.0f;
    return Math::SignificantFigures(attackFrenquency - attackFrenquency * u, 4);
}

float Weapon::GetNextLevelAccuracy() const {
    const float u = wConf ? UpFactor(wConf->accuracyConf) : 0.0f;
    return Math::SignificantFigures(accuracy + accuracy * u, 4);
}

bool Weapon::IsMaxLevelDamage() const {
    return !wConf || AtMaxLevel(wConf->damageConf, damageLevel);
}
bool Weapon::IsMaxLevelCD() const {
    return !wConf || AtMaxLevel(wConf->attackRateConf, frequencyLevel);
}
bool Weapon::IsMaxLevelAccuracy() const {
    return !wConf || AtMaxLevel(wConf->accuracyConf, accuracyLevel);
}

int Weapon::GetDamageUpgradePrice() const {
    return wConf ? UpgradePrice(wConf->damageConf, damageLevel) : 0;
}
int Weapon::GetFrequencyUpgradePrice() const {
    return wConf ? UpgradePrice(wConf->attackRateConf, frequencyLevel) : 0;
}
int Weapon::GetAccuracyUpgradePrice() const {
    return wConf ? UpgradePrice(wConf->accuracyConf, accuracyLevel) : 0;
}

void Weapon::AddBullets(int num) {
    if (GameApp::GetInstance().GetGameState().Avatar() == AvatarType::Marine)
        num = Math::TruncateToInt(static_cast<float>(num) * 1.2f);
    const std::int64_t total = static_cast<std::int64_t>(BulletCount()) + num;
    SetBulletCount(static_cast<int>(std::clamp<std::int64_t>(total, 0, kMaxBullets)));
}

std::string Weapon::GetWeaponNameEnd(WeaponType type) {
    switch (type) {
        case WeaponType::ShotGun:
            return "_Shotgun";
        case WeaponType::RocketLauncher:
        case WeaponType::Sniper:
            return "_RPG";
        case WeaponType::Saw:
            return "_Saw";
        default:
            return "";
    }
}

}  // namespace Dreadkin

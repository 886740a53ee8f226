/*
 * The common part of a weapon: its numbers, ammunition, upgrades and gun model. LoadCommonConfig
 * fills the numbers from the configuration record of the weapon's name; Init prepares a battle,
 * attaches the model to the hand bone and sets battleReady once its last condition is met. Until
 * then the weapon is inert, and GunOn and GunOff leave the model alone. Upgrades change the
 * numbers themselves and count levels, from which the next price and the level limit are worked
 * out. BulletCount and SetBulletCount reach the ammunition that weapons of one kind share.
 */
#include "core/Weapon.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Math.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace Dreadkin {

namespace {

// Two decimals, truncated toward zero.
float Cut(float value) {
    return std::trunc(value * 100.0f) / 100.0f;
}

// The price grows by compound steps and is cut to whole hundreds: a base of 500 with a factor of
// 0.5 at level 2 goes 500, 750, 1125 and gives 1100. TruncateToInt holds a huge price at the int
// limit instead of overflowing.
int UpgradePrice(const std::optional<UpgradeConfig>& conf, int level) {
    if (!conf) return 0;
    float p = conf->basePrice;
    for (int i = 0; i < level; ++i)
        p *= 1.0f + conf->upPriceFactor;
    return Math::TruncateToInt(p) / 100 * 100;
}

// An upgrade without configuration counts as being at its maximum.
bool AtMaxLevel(const std::optional<UpgradeConfig>& conf, int level) {
    return !conf || static_cast<float>(level) >= conf->maxLevel;
}

float UpFactor(const std::optional<UpgradeConfig>& conf) {
    return conf ? conf->upFactor : 0.0f;
}

// Process-wide like the kinds' registration: the same factory every time the weapons register.
Weapon::Maker gMaker = nullptr;

}  // namespace

void Weapon::RegisterMaker(Maker maker) {
    gMaker = maker;
}

std::unique_ptr<Weapon> Weapon::Make(WeaponType type) {
    return gMaker ? gMaker(type) : nullptr;
}

// Builds a whole weapon and throws it away just to see whether the factory knows the kind; false
// too before RegisterMaker.
bool Weapon::Makes(WeaponType type) {
    return Make(type) != nullptr;
}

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
        // Damage, range and the rest keep the values they had.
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
    engine::Transform* body = JoinBattle();
    rConf = GameApp::GetInstance().GetResourceConfig();
    aimTarget = engine::Vector3::Zero;
    hitParticles = rConf ? rConf->hitparticles : nullptr;
    projectile = rConf ? rConf->projectile : nullptr;
    hitForce = 0.0f;

    // Cleared before the first early return, so a failed Init cannot leave handles or readiness
    // from an earlier battle.
    battleReady = false;
    gun.reset();
    gunfire.reset();
    rightGun.reset();
    shootAudio.reset();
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
    // Has to follow battleReady, since GunOff hides the model only when that is set.
    GunOff();
}

namespace {
// Searches a child's whole subtree before its next sibling; the root's own name is not tested.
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
    // The renderer on Bone01 wins; Bone02 below it is tried only when Bone01 has none.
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

// More than a test: on an empty count it also stops the fire.
bool Weapon::HaveBullets() {
    if (BulletCount() != 0) return true;
    StopFire();
    return false;
}

bool Weapon::CouldMakeNextShoot() const {
    // attackFrenquency is a gap in seconds, not a rate, so a smaller value shoots faster and
    // Upgrade subtracts from it.
    return engine::Time::Now() - lastShootTime > attackFrenquency;
}

void Weapon::BindGunAndFire() {
    rightGun = gun ? &gun->transform() : nullptr;
}

float Weapon::UpgradedValue(float value, float step) {
    return Cut(value + step);
}

// A step of zero leaves that number and its level alone, so one call can raise one, two or all
// three. Steps are absolute amounts, and the sum is cut to two decimals: damage 10 with a power of
// 1.239 becomes 11.23.
void Weapon::Upgrade(float power, float frequency, float accur) {
    if (power != 0.0f) {
        ++damageLevel;
        damage = UpgradedValue(damage, power);
    }
    if (frequency != 0.0f) {
        ++frequencyLevel;
        attackFrenquency = UpgradedValue(attackFrenquency, -frequency);
    }
    if (accur != 0.0f) {
        ++accuracyLevel;
        accuracy = UpgradedValue(accuracy, accur);
    }
    // Equality, so totals past ten do not call it again.
    if (damageLevel + frequencyLevel + accuracyLevel == 10)
        GameApp::GetInstance().GetGameState().Achievement().UpgradeTenTimes();
}

// A preview that changes nothing; damage 12 with an upFactor of 0.1 gives 13.2. The factor is a
// share of the present value, while Upgrade takes the finished step.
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
    // A fifth more rounds for this character, fraction dropped: 7 becomes 8.
    if (GameApp::GetInstance().GetGameState().Avatar() == AvatarType::Marine)
        num = Math::TruncateToInt(static_cast<float>(num) * 1.2f);
    // Summed in 64 bits, so a large num cannot overflow before the clamp.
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

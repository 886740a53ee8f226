/*
 * Maps weapon kinds to new weapon objects and weapon names to model templates. RegisterWithWeapon
 * hands CreateWeapon to the Weapon class as its maker, so code that knows only Weapon can obtain
 * the concrete kinds. The model functions share one name table and read the templates from the
 * application's resource object at each call; they differ in how they treat an unknown name.
 */
#include "weapons/WeaponFactory.hpp"

#include <utility>

#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "weapons/AssaultRifle.hpp"
#include "weapons/GunName.hpp"
#include "weapons/LaserGun.hpp"
#include "weapons/MachineGun.hpp"
#include "weapons/RocketLauncher.hpp"
#include "weapons/Saw.hpp"
#include "weapons/ShotGun.hpp"
#include "weapons/Sniper.hpp"

namespace Dreadkin {

namespace {

using ModelField = const engine::Template* ResourceConfigScript::*;

// Weapon name to the model template field of the resource object.
constexpr std::pair<std::string_view, ModelField> kModels[] = {
    {GunName::M4, &ResourceConfigScript::m4},
    {GunName::MP5, &ResourceConfigScript::mp5},
    {GunName::AK47, &ResourceConfigScript::ak47},
    {GunName::P90, &ResourceConfigScript::p90},
    {GunName::AUG, &ResourceConfigScript::aug},
    {GunName::WINCHESTER1200, &ResourceConfigScript::winchester1200},
    {GunName::REMINGTON870, &ResourceConfigScript::remington870},
    {GunName::XM1014, &ResourceConfigScript::xm1014},
    {GunName::RPG, &ResourceConfigScript::rpgGun},
    {GunName::LASERGUN, &ResourceConfigScript::lasergun},
    {GunName::GATLIN, &ResourceConfigScript::gatlin},
    {GunName::SNIPER, &ResourceConfigScript::sniper},
    {GunName::SAW, &ResourceConfigScript::saw},
};

}  // namespace

WeaponFactory& WeaponFactory::GetInstance() {
    // Built on the first call and kept until the program ends.
    static WeaponFactory instance;
    return instance;
}

void WeaponFactory::RegisterWithWeapon() {
    Weapon::RegisterMaker([](WeaponType type) { return GetInstance().CreateWeapon(type); });
}

// The caller owns the result, which is only constructed: a Sniper, for example, still needs its
// LoadConfig, CreateGun and Init. A new weapon class needs a case here before it can be made.
std::unique_ptr<Weapon> WeaponFactory::CreateWeapon(WeaponType type) const {
    switch (type) {
        case WeaponType::AssaultRifle:
            return std::make_unique<AssaultRifle>();
        case WeaponType::ShotGun:
            return std::make_unique<ShotGun>();
        case WeaponType::RocketLauncher:
            return std::make_unique<RocketLauncher>();
        case WeaponType::MachineGun:
            return std::make_unique<MachineGun>();
        case WeaponType::LaserGun:
            return std::make_unique<LaserGun>();
        case WeaponType::Sniper:
            return std::make_unique<Sniper>();
        case WeaponType::Saw:
            return std::make_unique<Saw>();
        default:
            return nullptr;
    }
}

engine::Object* WeaponFactory::CreateWeaponModel(std::string_view weaponName, const engine::Vec3& position,
                                                 const engine::Quat& rotation) const {
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    if (!rc) {
        engine::Log("CreateWeaponModel: no \"ResourceConfig\"");
        return nullptr;
    }
    // Stays in force when no row matches, which is how an unknown or empty name gets the M4.
    ModelField field = &ResourceConfigScript::m4;
    // The loop does not stop at a match, so of two rows with the same name the last would win here
    // but the first in ModelTemplate; keep the names in the table unique.
    for (const auto& [name, model] : kModels)
        if (name == weaponName) field = model;
    // The table stores which member to read, not a template, so the pointer is taken from the
    // current resource object: the AK47 row reads rc->ak47.
    return engine::Object::Instantiate(rc->*field, position, rotation);
}

// For callers that must tell an unknown name from a real one: there is no M4 fallback, and a
// missing resource object gives null without a log entry.
const engine::Template* WeaponFactory::ModelTemplate(std::string_view weaponName) {
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    if (!rc) return nullptr;
    for (const auto& [name, model] : kModels)
        if (name == weaponName) return rc->*model;
    return nullptr;
}

}  // namespace Dreadkin

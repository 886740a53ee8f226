#pragma once
#include <memory>
#include <string_view>

#include "core/WeaponType.hpp"
#include "engine/Math.hpp"

namespace engine {
class Object;
class Template;
}  // namespace engine

namespace Dreadkin {

class Weapon;

class WeaponFactory {
public:
    static WeaponFactory& GetInstance();
    // Makes this factory the one core's Weapon::Make uses; part of the weapons' registration.
    static void RegisterWithWeapon();
    // A new weapon of the kind; null for NoGun, GrenadeRifle, NurseSaliva and any other value.
    std::unique_ptr<Weapon> CreateWeapon(WeaponType type) const;
    // The 3D model of a weapon name at the given placement; the M4's for an unknown or empty name.
    // Null when the resource object or the model template is missing.
    engine::Object* CreateWeaponModel(std::string_view weaponName, const engine::Vec3& position,
                                      const engine::Quat& rotation) const;
    // The model template of exactly this weapon name on the resource object; null for a name outside
    // the table or without the resource object.
    static const engine::Template* ModelTemplate(std::string_view weaponName);
};

}  // namespace Dreadkin

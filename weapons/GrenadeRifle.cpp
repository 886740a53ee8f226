#include "weapons/GrenadeRifle.hpp"

#include "core/ResourceConfigScript.hpp"
#include "engine/Object.hpp"

namespace Dreadkin {

GrenadeRifle::GrenadeRifle() = default;

void GrenadeRifle::Fire(float /*deltaTime*/) {}

void GrenadeRifle::StopFire() {}

void GrenadeRifle::CreateGun() {
    // The only kind that is placed at the hand bone rather than at the player.
    const engine::Transform* hand = weaponBoneTrans.get();
    const engine::Template* model = rConf ? rConf->m4 : nullptr;
    if (hand && model) gun = engine::Object::Instantiate(model, hand->position(), hand->rotation());
}

void GrenadeRifle::Init() {
    Weapon::Init();
    hitForce = 10.0f;
    attackFrenquency = 1.5f;
    maxCapacity = 100;
    maxGunLoad = 10;
    capacity = 10;
    bulletCount = 10;
}

}  // namespace Dreadkin

#include "weapons/Saw.hpp"

#include "core/ResourceConfigScript.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Transform.hpp"

namespace Dreadkin {

Saw::Saw() {
    SetIsSelectedForBattle(false);
    maxCapacity = kMaxBullets;
}

void Saw::Fire(float /*deltaTime*/) {}

void Saw::StopFire() {}

void Saw::CreateGun() {
    MakeGun(rConf ? rConf->saw : nullptr);
}

void Saw::Init() {
    Weapon::Init();
    hitForce = 20.0f;
    TakeMuzzleFlash();
}

namespace {
void ShowBlades(engine::Object* model, bool visible) {
    if (!model) return;
    for (const char* part : {"Saw01", "Saw02"})
        if (engine::Transform* child = model->transform().Find(part))
            if (auto* renderer = child->object().GetComponent<engine::Renderer>())
                renderer->SetEnabled(visible);
}
}  // namespace

void Saw::GunOn() {
    ShowBlades(gun.get(), true);
}

void Saw::GunOff() {
    ShowBlades(gun.get(), false);
    StopFire();
}

}  // namespace Dreadkin

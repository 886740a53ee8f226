/*
 * Spawns a body explosion at its own position whenever its timer is ready, using the templates of
 * the resource holder that Start looked up by name.
 */
#include "effects/BodyGeneratorScript.hpp"

#include "core/ResourceConfigScript.hpp"
#include "effects/DeathEffects.hpp"
#include "engine/Object.hpp"

void BodyGeneratorScript::Start() {
    engine::Object* holder = engine::Object::Find("ResourceConfig");
    rConfig = holder ? holder->GetComponent<ResourceConfigScript>() : nullptr;
    timer.SetTimer(kInterval, false);
}

void BodyGeneratorScript::Update() {
    if (!timer.Ready()) return;
    timer.Do();
    const ResourceConfigScript* resources = rConfig.get();
    // The handle is empty when Start found no holder or no such component; nothing is spawned
    // then.
    if (!resources) return;
    const engine::Vec3 at = transform().position();
    // Burst and stain share one position, and the identity tilt leaves the stain lying level.
    Dreadkin::DeathEffects::PlayBloodAt(resources, at, at, engine::Quaternion::Identity);
    engine::Object::Instantiate(resources->deadbody[0], at + engine::Vector3::Up * 0.2f,
                                engine::Quaternion::Identity);
    Dreadkin::DeathEffects::ThrowHead(resources->deadhead[0], at + engine::Vector3::Up * 2.0f,
                                      engine::Quaternion::Identity);
}

/*
 * Spawns the gore of a death from templates: PlayBloodAt makes a blood burst and a floor stain,
 * ThrowHead a head with a random push. Both keep no state and hand nothing back to the caller.
 */
#include "effects/DeathEffects.hpp"

#include "core/ResourceConfigScript.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Transform.hpp"

namespace Dreadkin::DeathEffects {

void PlayBloodAt(const ResourceConfigScript* resources, const engine::Vec3& position,
                 const engine::Vec3& stainAt, const engine::Quat& floorTilt) {
    if (!resources) return;
    engine::Object::Instantiate(resources->deadBlood, position + engine::Vector3::Up * 0.5f,
                                engine::Quaternion::Identity);
    // 51 in 100 take the second stain.
    const engine::Template* stain =
        engine::Random::Range(0, 100) < 51 ? resources->deadFoorblood2 : resources->deadFoorblood;
    if (engine::Object* copy =
            engine::Object::Instantiate(stain, position, engine::Quaternion::Euler(270.0f, 0.0f, 0.0f))) {
        // Multiplying on the left applies the floor's tilt in world space, after the 270 degree
        // turn that the stain was spawned with.
        copy->transform().SetRotation(floorTilt * copy->transform().rotation());
        copy->transform().SetPosition(stainAt);
    }
}

void ThrowHead(const engine::Template* head, const engine::Vec3& at, const engine::Quat& rotation) {
    engine::Object* copy = engine::Object::Instantiate(head, at, rotation);
    if (!copy) return;
    // The upper end is excluded, as in the stain draw, so x and z run from -5 to 4 and y from -5
    // to -1: the push always has a downward part.
    const float x = static_cast<float>(engine::Random::Range(-5, 5));
    const float y = static_cast<float>(engine::Random::Range(-5, 0));
    const float z = static_cast<float>(engine::Random::Range(-5, 5));
    // A head without a rigidbody still appears but gets no push. As an impulse, the push gives a
    // heavier head less speed.
    if (auto* body = copy->GetComponent<engine::Rigidbody>())
        body->AddForce(engine::Vec3(x, y, z), engine::ForceMode::Impulse);
}

}  // namespace Dreadkin::DeathEffects

#pragma once
#include "core/WeaponType.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

class ResourceConfigScript;

namespace engine {
class Collider;
class ComponentKinds;
class Template;
class Transform;
}  // namespace engine

// The behaviour on a flying shot. Whoever fires one instantiates the projectile template and fills in
// the public values; the behaviour moves it in steps of at least 0.03 s by the flight rule of its gun
// type, acts when a collider enters its trigger and removes itself when its life is over.
// Only the nurse's spit (NurseSaliva) flies so far; the rocket, missile, laser and grenade paths arrive
// with their weapons.
class ProjectileScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    Dreadkin::WeaponType GunType() const { return gunType; }
    void SetGunType(Dreadkin::WeaponType type) { gunType = type; }

    engine::Handle<engine::Transform> targetTransform;  // the homing target; none when it is gone
    engine::Vec3 dir{0, 0, 0};                          // flight direction
    float hitForce = 0.0f;
    float explodeRadius = 0.0f;
    float flySpeed = 0.0f;        // units per second of straight and homing flight
    engine::Vec3 speed{0, 0, 0};  // velocity of ballistic flight, units per second
    float life = 2.0f;            // seconds
    float damage = 0.0f;

private:
    void SalivaContact(engine::Collider& other);

    const engine::Template* resObject = nullptr;
    const engine::Template* explodeObject = nullptr;
    const engine::Template* smallExplodeObject = nullptr;
    const engine::Template* laserHitObject = nullptr;
    engine::Handle<engine::Transform> proTransform;
    Dreadkin::WeaponType gunType = Dreadkin::WeaponType::NoGun;
    engine::Handle<ResourceConfigScript> rConf;
    float createdTime = 0.0f;
    [[maybe_unused]] float lastTriggerTime = 0.0f;
    [[maybe_unused]] float gravity = 16.0f;  // ballistic flight uses the world's gravity instead
    [[maybe_unused]] float downSpeed = 0.0f;
    float deltaTime = 0.0f;  // frame time gathered since the last flight step
    [[maybe_unused]] engine::Vec3 targetPos{0, 0, 0};
    engine::Vec3 lastPos{0, 0, 0};
    [[maybe_unused]] float initAngel = 40.0f;
    float lastCheckPosTime = 0.0f;
};

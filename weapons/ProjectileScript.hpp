#pragma once
#include <cstdint>
#include <vector>

#include "core/WeaponType.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

class ResourceConfigScript;

namespace engine {
class Collider;
class ComponentKinds;
class Object;
class Template;
class Transform;
}  // namespace engine

// The behaviour on a flying shot: the rocket, the sniper's homing missile, the laser's beam, the
// grenade and the nurse's spit. Whoever fires one instantiates the projectile template and fills in
// the public values; the behaviour moves it in steps of at least 0.03 s by the flight rule of its gun
// type, explodes, splashes or hurts when a collider enters its trigger and removes itself when its
// life is over. Times are game-clock seconds.
class ProjectileScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    Dreadkin::WeaponType GunType() const { return gunType; }
    void SetGunType(Dreadkin::WeaponType type) { gunType = type; }
    // The homing target; its position is taken at once, so a missile whose target goes before its
    // first step still flies to where the target was.
    void SetTargetTransform(engine::Transform* target);
    engine::Transform* TargetTransform() const { return targetTransform.get(); }
    float InitAngel() const { return initAngel; }
    // Exploded or splashed: later contacts before the removal at the end of the frame do nothing.
    bool Spent() const { return spent; }

    engine::Vec3 dir{0, 0, 0};  // unit flight direction
    float hitForce = 0.0f;
    float explodeRadius = 0.0f;
    float flySpeed = 0.0f;        // units per second of straight and homing flight
    engine::Vec3 speed{0, 0, 0};  // velocity of ballistic flight, units per second
    float life = 2.0f;            // seconds
    float damage = 0.0f;

private:
    // The missile's turn toward its target and its climb; false when it was removed for being stuck.
    bool Home(float t);
    void Explode();
    void LaserContact(engine::Collider& other);
    // The beam's hit on an enemy of the table that is not dead; none twice in one frame.
    void LaserHit(engine::Object& touched, bool showHit);
    // The laser is in the player's hand and its fire interval has passed: the beam may hurt again.
    bool LaserIntervalPassed() const;
    void SalivaContact(engine::Collider& other);
    void Remove();

    const engine::Template* resObject = nullptr;
    const engine::Template* explodeObject = nullptr;
    const engine::Template* smallExplodeObject = nullptr;
    const engine::Template* laserHitObject = nullptr;
    engine::Handle<engine::Transform> targetTransform;
    engine::Handle<engine::Transform> proTransform;
    Dreadkin::WeaponType gunType = Dreadkin::WeaponType::NoGun;
    engine::Handle<ResourceConfigScript> rConf;
    float createdTime = 0.0f;
    [[maybe_unused]] float lastTriggerTime = 0.0f;
    // The enemies the beam hurt in frame `hurtFrame`: one beam hurts an enemy at most once a frame. A
    // frame of two physics steps meets an enemy in the beam twice (an entry and a stay, or two stays)
    // while the gun's interval restarts only once a frame, so without this the beam would hurt more
    // often at lower frame rates.
    std::uint64_t hurtFrame = 0;
    std::vector<engine::Handle<engine::Object>> hurtInFrame;
    [[maybe_unused]] float gravity = 16.0f;  // ballistic flight uses the world's gravity instead
    [[maybe_unused]] float downSpeed = 0.0f;
    float deltaTime = 0.0f;  // frame time gathered since the last flight step
    engine::Vec3 targetPos{0, 0, 0};
    bool hasTargetPos = false;
    engine::Vec3 lastPos{0, 0, 0};
    float initAngel = 40.0f;  // degrees of climb above the line to the target
    float lastCheckPosTime = 0.0f;
    bool spent = false;
};

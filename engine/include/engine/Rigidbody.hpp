#pragma once
#include <memory>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

struct BodyProxy;

enum class ForceMode {
    Force,           // newtons, over the next physics step
    Acceleration,    // units per second squared, over the next physics step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // units per second, at once, whatever the mass
};

// Puts its object under the physics simulation at fixed steps of 0.02 s of game time: gravity, forces and
// contacts move the object's transform. Plain choices:
// - The body's shape is the object's own non-trigger colliders (not its children's; controllers excluded),
//   its centre of mass the object's origin.
// - Code that moves the transform teleports the body and keeps its velocity; a kinematic body follows the
//   transform and pushes the bodies it meets.
// - Impulses and velocity changes show in velocity() at once; forces and accelerations gather until the
//   next physics step and are spent by it.
// - drag takes the fraction drag × 0.02 off the velocity each step (never below zero).
// - Bodies never fall asleep.
// - A body on an inactive object, or one asked to be destroyed, leaves the simulation at the next step;
//   destroying one and adding a fresh one in the same frame hands the object over to the new one.
class Rigidbody : public Component {
public:
    explicit Rigidbody(Object& owner);
    ~Rigidbody() override;

    // Kilograms; values below 1e-7 are raised to it with a log line. Default 1.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);  // negative values count as 0
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    Vec3 velocity() const;  // world units per second
    void SetVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;  // radians per second about world axes
    void SetAngularVelocity(const Vec3& angularVelocity);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

private:
    friend class PhysicsWorld;
    friend struct BodyProxy;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    std::unique_ptr<BodyProxy> proxy_;
};

}  // namespace engine

/*
 * Turns a contact of the character controller with a scene object's rigidbody into a level shove
 * along the walking direction.
 */
#include "enemies/FatZombieControllerHitScript.hpp"

#include "core/Constants.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody.hpp"

void FatZombieControllerHitScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<FatZombieControllerHitScript>("FatZombieControllerHitScript");
}

void FatZombieControllerHitScript::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (!hit.collider || hit.collider->object().layer() != Dreadkin::PhysicsLayer::SCENE_OBJECT) return;
    // Kinematic or not: the push is a velocity, whatever the body.
    engine::Rigidbody* body = hit.collider->attachedRigidbody();
    if (!body) return;
    const engine::Vec3& m = hit.moveDirection;
    // Replaces the old velocity, so mass plays no part and the body loses any rise or fall:
    // moveDirection (0.6, -0.5, 0.8) gives (12, 0, 16).
    body->SetVelocity(engine::Vec3(m.x, 0.0f, m.z) * 20.0f);
}

#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

class Collider;
class Object;
class Rigidbody;
class Transform;

// One collider met by a ray. The pointers are valid within the frame.
struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};   // the surface normal at the point, facing the ray's origin side
    float distance = 0.0f;  // from the ray's origin, in world units
    Collider* collider = nullptr;
    Object& object() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;  // the collider's live rigid body, or null
};

// What OnCollisionEnter receives: the other side of a contact. The pointers are valid during the call.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Vec3 point{0, 0, 0};             // a world point of the contact
    Vec3 relativeVelocity{0, 0, 0};  // the other side's velocity minus this side's, before the step
    Object& object() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;  // the other side's live rigid body, or null
};

// Game-facing queries of the current runtime's physics world.
// Rays: the direction need not be unit length (a zero direction meets nothing); only colliders that count
// (see Collider), are not triggers and whose layer bit is in the mask are met; a ray that starts inside a
// collider does not meet that collider. Distances are exact for boxes, spheres and capsules.
namespace Physics {
inline constexpr int kAllLayers = -1;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The nearest hit, if any.
std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                  int layerMask = kAllLayers);
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kAllLayers);
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
// Every hit, nearest first (one per collider).
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                   int layerMask = kAllLayers);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);

// The layer table of the world (see PhysicsWorld): which layers meet in contacts, triggers and
// character-controller sweeps. Rays keep the masks they are given.
bool LayersMeet(int a, int b);
void SetLayersMeet(int a, int b, bool meet);

// World gravity in units per second squared; (0, -9.81, 0) by default.
Vec3 gravity();
void SetGravity(const Vec3& gravity);
}  // namespace Physics

}  // namespace engine

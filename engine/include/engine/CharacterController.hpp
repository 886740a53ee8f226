#pragma once
#include "engine/Collider.hpp"
#include "engine/Math.hpp"

namespace engine {

class CharacterController;
class Transform;

// Bit flags: which parts of the controller's capsule touched something during the last Move.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
inline constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
inline constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
inline constexpr bool Any(CollisionFlags flags) {
    return flags != CollisionFlags::None;
}

// What OnControllerColliderHit receives; the pointers are valid during the call.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;  // the collider that was hit
    Vec3 point{0, 0, 0};           // world point of the touch
    Vec3 normal{0, 0, 0};          // surface normal at the point, away from the collider
    Vec3 moveDirection{0, 0, 0};   // unit direction of the motion that ran into it
    float moveLength = 0.0f;       // how far that motion went before the touch
    Object& object() const;        // the hit collider's object
    Transform& transform() const;
    Rigidbody* rigidbody() const;  // the hit collider's live rigid body, or null
};

// A vertical capsule moved only by Move: collide-and-slide against colliders that count and are not
// triggers, on sweeps of the capsule. Bullet's broadphase picks the colliders near a Move; a sphere, an
// upright capsule or a box turned only about the vertical is swept in closed form, anything else with
// Bullet's convex cast. The capsule stays upright whatever the object's rotation;
// its centre is the object's TransformPoint(center), its radius scales with the larger of x and z, its
// height with y. Plain choices:
// - Colliders of the controller's own object and its descendants never block it.
// - A Move rises by the upward part of the motion, slides sideways (up to four slides), then descends
//   by the downward part. When the sideways slide is blocked no higher than stepOffset above the feet
//   while grounded, the Move is tried again raised by stepOffset and lowered back, and that try is kept if
//   it ends on walkable ground further along. A surface steeper than slopeLimit is slid down, never
//   climbed; a walkable one stops the descent.
// - A disabled controller, or one on an inactive object, does not move.
// - The capsule keeps a skin of 0.01 from what it stops against; ending within the skin of a surface
//   counts as touching it.
// - Sides, Above and Below come from where the touch lies on the capsule: below the lower cap's centre,
//   above the upper cap's centre, or between.
// - OnControllerColliderHit goes to every behaviour of the controller's object once per collider hit in a
//   Move, after the Move has finished.
// - A controller that starts a Move overlapping a collider can move away from it but not into it.
// - A Rigidbody on the same object never moves it: the body acts as kinematic.
class CharacterController : public Collider {
public:
    explicit CharacterController(Object& owner);

    float radius() const { return radius_; }
    void SetRadius(float radius) { SetShapeRadius(radius); }
    float height() const { return height_; }  // total, caps included
    void SetHeight(float height) { SetShapeHeight(height); }
    float stepOffset = 0.3f;   // highest ledge climbed by walking, in world units
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees

    // Moves by `motion` (world units) now and returns what the capsule touched.
    CollisionFlags Move(const Vec3& motion);
    // Moves by `speed` (units per second, y ignored) over the frame time with gravity gathered while
    // airborne; answers isGrounded.
    bool SimpleMove(const Vec3& speed);

    bool isGrounded() const { return isGrounded_; }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The displacement of the last Move over the frame time; zero while paused.
    const Vec3& velocity() const { return velocity_; }

private:
    bool isGrounded_ = false;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vec3 velocity_{0, 0, 0};
    float fallSpeed_ = 0.0f;  // SimpleMove's gathered gravity
};

}  // namespace engine

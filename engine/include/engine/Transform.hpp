#pragma once
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

class Collider;
class Rigidbody;

enum class Space { World, Self };

// Position, rotation and scale of an object relative to its parent; world values are derived on demand.
class Transform : public Component {
public:
    explicit Transform(Object& owner) : Component(owner) {}

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Moved();
    }

    Quat rotation() const;
    void SetRotation(const Quat& world);
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q;
        Moved();
    }

    Vec3 eulerAngles() const;  // degrees, world
    void SetEulerAngles(const Vec3& degrees);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Moved();
    }
    Vec3 lossyScale() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // Turns the transform so that +z points along `direction`; a zero direction changes nothing.
    void SetForward(const Vec3& direction);

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'; inactive children count. Null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vector3::Up);
    void LookAt(const Transform& target, const Vec3& up = Vector3::Up) { LookAt(target.position(), up); }

    // Points include scale; directions do not.
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Vec3 TransformVector(const Vec3& local) const;  // includes scale, not position
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

private:
    friend class Object;
    friend class Runtime;
    friend class PhysicsWorld;
    // Every change of the local values goes through here, so that colliders below follow at the next query.
    void Moved();
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool movedSinceSync_ = false;  // queued with the physics world until it has caught up with this subtree
    // The colliders and rigid bodies on this object, kept by the physics world; how many of them this
    // subtree holds, and the children whose subtrees hold any. A moved subtree catches up along these
    // alone, not through every bone, sound and mesh below a model.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    int physicsBelow_ = 0;
    std::vector<Transform*> physicsChildren_;
    // Adds `change` to this subtree's count and to every ancestor's.
    void ChangePhysicsBelow(int change);
};

}  // namespace engine

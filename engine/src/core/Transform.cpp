/*
 * Places objects in a tree and converts between local and world space. Only local position,
 * rotation and scale are stored; world values are worked out by climbing the parents on every
 * call, so moving a parent needs no update of its children. The world setters convert back to
 * local values and report the move to physics. Each transform also counts the physics parts in its
 * subtree and lists the children that have some, and reparenting must keep both right.
 */
#include "engine/Transform.hpp"

#include <algorithm>

#include "engine/Object.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Runtime.hpp"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

void Transform::Moved() {
    // While the flag is set physics already knows of a move, so repeated changes cost one report.
    if (!movedSinceSync_) object().runtime().physics().TransformMoved(*this);
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Moved();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& world) {
    // World rotation is parent times local, so local is the inverse of the parent times world.
    // Normalizing keeps rounding errors from building up over many turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    Moved();
}

Vec3 Transform::eulerAngles() const {
    return Quaternion::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}
Vec3 Transform::localEulerAngles() const {
    return Quaternion::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

Vec3 Transform::lossyScale() const {
    // Multiplied axis by axis: a parent scale of (2, 2, 2) and a local one of (3, 1, 1) give (6,
    // 2, 2). Rotations in between are not taken into account.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::forward() const {
    return rotation() * Vector3::Forward;
}
Vec3 Transform::right() const {
    return rotation() * Vector3::Right;
}
Vec3 Transform::up() const {
    return rotation() * Vector3::Up;
}

void Transform::SetForward(const Vec3& direction) {
    // A zero vector points nowhere, so the present rotation is kept.
    if (Vector3::Normalize(direction) == Vector3::Zero) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::Up));
}

void Transform::ChangePhysicsBelow(int change) {
    for (Transform* t = this; t; t = t->parent_) {
        const bool had = t->physicsBelow_ > 0;
        t->physicsBelow_ += change;
        const bool has = t->physicsBelow_ > 0;
        // The parent lists a child exactly while the child's count is above zero. Going from 0 to
        // 1 adds it, from 1 to 0 removes it, and from 2 to 1 leaves the list alone.
        if (!t->parent_ || had == has) continue;
        auto& list = t->parent_->physicsChildren_;
        if (has)
            list.push_back(t);
        else
            list.erase(std::remove(list.begin(), list.end(), t), list.end());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose is read before the parent changes, as it is computed through the parent.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    const int physics = physicsBelow_;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        if (physics) {
            auto& list = parent_->physicsChildren_;
            // This transform's own count does not change, so ChangePhysicsBelow, which starts at
            // the parent, would not take it off the parent's list.
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
            parent_->ChangePhysicsBelow(-physics);
        }
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (physics) {
            parent_->physicsChildren_.push_back(this);
            parent_->ChangePhysicsBelow(physics);
        }
    }
    Moved();
    if (worldPositionStays) {
        // The local values are worked out against the new parent. Without this block they stay as
        // they were and the object moves along with its new parent.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1, 1, 1);
        // A world scale of 6 under a parent scale of 2 gives a local 3. If the parent's scale is
        // zero on an axis, the world value is used as it is.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // The new parent may be inactive, or the old one may have been, so the active state of the
    // whole subtree is worked out again.
    object().RefreshActiveInHierarchy(parent_ ? parent_->object().activeInHierarchy() : true);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // For "arm/hand" the first round takes "arm" and leaves "hand"; without a slash the rest
        // is the last part. A trailing slash changes nothing.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->object().name() == part) {
                // The first child with the name wins, and the search does not come back to try a
                // later one of the same name.
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    // An empty path finds nothing, not the transform itself.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::Translate(const Vec3& delta, Space space) {
    // In Self space the delta is turned by the rotation but not scaled, so its length in world
    // units stays the same.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(glm::normalize(localRotation_ * turn));
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    Quat turn = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(glm::normalize(localRotation_ * turn));
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point: at (2, 0, 0) around (1, 0, 0), half a turn about the up
    // axis makes the offset (-1, 0, 0) and the position (0, 0, 0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 direction = worldPoint - position();
    if (Vector3::Normalize(direction) == Vector3::Zero) return;
    SetRotation(Quaternion::LookRotation(direction, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    // Scale, then rotate, then move. With scale 2, no rotation and position (5, 0, 0), the point
    // (1, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undoes TransformPoint in reverse, starting at the root: 7 less 5 is 2, and 2 divided by 2 is
    // 1 again.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    // A zero scale flattens the axis and cannot be undone, so that coordinate comes back as 0.
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {divide(p.x, localScale_.x), divide(p.y, localScale_.y), divide(p.z, localScale_.z)};
}

Vec3 Transform::TransformDirection(const Vec3& local) const {
    return rotation() * local;
}
Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
}
Vec3 Transform::TransformVector(const Vec3& local) const {
    // Subtracting the image of the origin removes the translation and leaves rotation and scale: 7
    // less 5 gives 2.
    return TransformPoint(local) - TransformPoint(Vec3(0));
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns of the rotation matrix applies the scale before the rotation, in the
    // same order as TransformPoint.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Input.hpp"
#include "engine/Math.hpp"
#include "engine/Physics.hpp"

namespace engine {

class Object;
class Runtime;
class Transform;

// The physics scene of a runtime, on Bullet: colliders in a dbvt broadphase kept up to date as transforms
// move (never rebuilt per frame), rigid bodies stepped at 0.02 s of game time, triggers and contacts.
// Plain choices:
// - Colliders catch up with moved transforms lazily, before each query, Move and physics step.
// - Each step: bodies are integrated, written back to their transforms, then trigger events and then
//   contact events are delivered, each list in the order the colliders were created.
// - Every pair of a trigger and another collider that counts (trigger or not, static, kinematic, moved by
//   code or a controller) overlaps when their volumes penetrate; pairs on the same object never do.
//   Enter comes in the first step of an overlap, Stay in each later step, Exit in the first step without it.
// - OnCollisionEnter comes once when a rigid body starts touching a collider (within 0.01) or another body;
//   a kinematic body and a static collider never touch.
// - Physics callbacks and OnMouseDown go to every behaviour of an object active in the hierarchy, enabled
//   or not (as messages do), both sides of a pair.
// - A layer table says which layers meet: two colliders or bodies whose layers do not meet never touch,
//   never make a trigger pair and never stop a character controller. Rays keep the masks they are given.
//   Every layer meets every other until the table says otherwise.
// - Touches: cameras are tried by decreasing depth, each with a ray limited to its culling mask and its
//   far plane; the first hit wins. When none hits, the main camera's ray over all layers decides. Triggers
//   can be touched.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Step 4 of the frame: runs as many fixed steps as the game time owes (none while paused).
    void Simulate(float frameTime);
    // Step 3 of the frame: touches that begin or end over a collider (OnMouseDown, "OnClick").
    void DispatchTouches(std::span<const Touch> touches);

    // See Physics.hpp for the rules of rays.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = Physics::kInfinity,
                                      int layerMask = Physics::kAllLayers);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = Physics::kInfinity,
                                       int layerMask = Physics::kAllLayers);
    const Vec3& gravity() const;
    void SetGravity(const Vec3& gravity);
    // The layer table; layers 0 to 31, symmetric. A change takes effect for pairs already touching too.
    bool LayersMeet(int a, int b) const;
    void SetLayersMeet(int a, int b, bool meet);
    // Takes the layer table of a settings file found under the asset roots at `relativePath` (such as
    // "settings/PhysicsLayers.json"). Its form:
    //   {"layers": {"Player": 8, "Enemy": 9, ...},
    //    "meets": {"Player": ["Enemy", ...], "Enemy": ["Player", "Enemy", ...], ...}}
    // A named layer with a row meets the named layers its row lists and every unnamed layer; a layer
    // without a row meets everything. A pair stays apart only when both rows leave the other out.
    // A missing or broken file leaves every layer meeting; a bad entry (an unknown name, a layer
    // outside 0..31, a pair only one row leaves out) is logged and leaves its pair meeting.
    // Answers whether the file was read.
    bool LoadLayerTable(std::string_view relativePath);
    // Fixed steps run since the world was made.
    std::uint64_t stepCount() const;

    // Engine side: Transform reports a change of its local values here.
    void TransformMoved(Transform& transform);
    // Engine side: Object reports a change of its layer here.
    void LayerChanged(Object& object);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

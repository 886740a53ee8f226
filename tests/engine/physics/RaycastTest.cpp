/*
 * Checks what rays hit, how far away and with what normal, and that colliders and their bounds
 * reflect changes to objects without waiting for a step. Most tests place boxes along an axis and
 * cast from the origin, so the expected distance is the box's position less half its width. Where
 * a test changes a collider, parent or transform, it casts again right away. Steps are run mainly
 * to let destroyed objects go before the scene is used further.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

class RaycastTest : public PhysicsFixture {};

// One bit per layer, so the mask lets through layers 11 and 15 and no others.
constexpr int kWallAndFloor = 1 << 11 | 1 << 15;

TEST_F(RaycastTest, MaskPassesThroughOtherLayersAndStopsAtTheWall) {
    Box("E_1", {3, 0, 0}, {1, 2, 1}, 9);
    BoxCollider* wall = Box("Wall", {6, 0, 0}, {1, 4, 4}, 11);

    // The box on layer 9 is nearer but not in the mask. The wall is 1 wide at x = 6, so its near
    // face is met at 5.5.
    auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, kWallAndFloor);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    EXPECT_EQ(&hit->object(), &wall->object());
    EXPECT_EQ(&hit->transform(), &wall->object().transform());
    EXPECT_FLOAT_EQ(hit->distance, 5.5f);
    ExpectNear(hit->point, {5.5f, 0, 0}, 1e-6f);
    ExpectNear(hit->normal, {-1, 0, 0}, 1e-6f);

    // Without length or mask the ray takes the nearest collider, E_1, whose face is at 3 - 0.5 =
    // 2.5.
    auto any = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(any);
    EXPECT_EQ(any->object().name(), "E_1");
    EXPECT_FLOAT_EQ(any->distance, 2.5f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 5.4f, kWallAndFloor)) << "the wall is beyond reach";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, 1 << 3));
    // The form with an out parameter must agree with the one that returns an optional.
    RaycastHit out;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, out, 100.0f, kWallAndFloor));
    EXPECT_EQ(out.collider, wall);
}

TEST_F(RaycastTest, RaycastAllReturnsEveryHitNearestFirst) {
    // The boxes are made farthest first, so nearest first can't come from the order of creation.
    // Zone lies in the ray's path but is a trigger, and Aside spans y from 4.5 to 5.5, clear of
    // the ray.
    Box("Far", {10, 0, 0}, {1, 1, 1}, 15);
    Box("Wall", {6, 0, 0}, {1, 4, 4}, 11);
    Box("E_1", {3, 0, 0}, {1, 2, 1}, 9);
    Box("Zone", {4.5f, 0, 0}, {1, 1, 1})->SetIsTrigger(true);
    Box("Aside", {6, 5, 0}, {1, 1, 1}, 11);

    // The direction has length 2, yet the distances below are in world units: it is normalised
    // before use.
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {2, 0, 0});
    ASSERT_EQ(hits.size(), 3u) << "triggers never count";
    EXPECT_EQ(hits[0].object().name(), "E_1");
    EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
    EXPECT_EQ(hits[1].object().name(), "Wall");
    EXPECT_FLOAT_EQ(hits[1].distance, 5.5f);
    EXPECT_EQ(hits[2].object().name(), "Far");
    EXPECT_FLOAT_EQ(hits[2].distance, 9.5f);

    // The mask drops E_1 and leaves Wall and Far. In the next line a length of 7 drops Far, which
    // is met at 9.5.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, kWallAndFloor).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 7.0f).size(), 2u);
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty()) << "a zero direction meets nothing";
}

// Distances are exact for every kind of volume, turned and scaled with its object.
TEST_F(RaycastTest, DistancesAreExactForEveryShape) {
    struct Case {
        const char* name;
        std::function<void(Object&)> build;
        Vec3 origin;
        float distance;
        Vec3 normal;
    };
    // Near 10000 neighbouring floats are about 0.001 apart, far coarser than the tolerance of 2e-5
    // below, so rounding from the large height must not leak into the distances.
    const Vec3 ahead(5, 10000, 0);  // the battle maps sit near height 10000
    // A ray that passes h above the centre of a round part of radius r meets it sqrt(r² - h²)
    // before the centre. For the sphere, sqrt(1 - 0.25) = 0.8660 and 5 - 0.8660 = 4.1340. The
    // capsule's cap is centred 1 up with radius 0.5, so a ray at 1.25 passes 0.25 above it:
    // sqrt(0.25 - 0.0625) = 0.4330, giving 4.5670.
    std::vector<Case> cases = {
        {"sphere off centre",
         [](Object& o) { o.AddComponent<SphereCollider>()->SetRadius(1); },
         {0, 10000.5f, 0},
         4.1339746f,
         {-0.8660254f, 0.5f, 0}},
        {"sphere scaled by its largest axis",
         [](Object& o) {
             // The largest factor, 3, scales the default radius of 0.5 to 1.5 even along x, so the
             // surface is met at 5 - 1.5 = 3.5.
             o.transform().SetLocalScale({1, 3, 1});
             o.AddComponent<SphereCollider>();
         },
         {0, 10000, 0},
         3.5f,
         {-1, 0, 0}},
        {"upright capsule side",
         [](Object& o) { o.AddComponent<CapsuleCollider>()->SetHeight(3); },
         {0, 10000, 0},
         4.5f,
         {-1, 0, 0}},
        {"upright capsule cap",
         [](Object& o) { o.AddComponent<CapsuleCollider>()->SetHeight(3); },
         {0, 10001.25f, 0},
         4.5669873f,
         {-0.8660254f, 0.5f, 0}},
        {"capsule along x",
         [](Object& o) {
             // Lying along x, the capsule reaches half its height, 1.5, towards the ray, where the
             // upright one reaches only its radius.
             auto* c = o.AddComponent<CapsuleCollider>();
             c->SetHeight(3);
             c->SetDirection(0);
         },
         {0, 10000, 0},
         3.5f,
         {-1, 0, 0}},
        {"box turned a quarter about z",
         [](Object& o) {
             // The quarter turn lays the side of length 3 along x, so the near face is at 5 - 1.5
             // = 3.5.
             o.transform().SetEulerAngles({0, 0, 90});
             o.AddComponent<BoxCollider>()->SetSize({1, 3, 1});
         },
         {0, 10000, 0},
         3.5f,
         {-1, 0, 0}},
        {"box scaled and offset",
         [](Object& o) {
             // Scale applies to the offset as well as the size: the centre moves 0.5 × 2 = 1 to x
             // = 6 and the half width becomes 1, so the face is at 5.
             o.transform().SetLocalScale({2, 1, 1});
             o.AddComponent<BoxCollider>()->SetCenter({0.5f, 0, 0});
         },
         {0, 10000, 0},
         5.0f,
         {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = Place(c.name, ahead);
        c.build(*o);
        auto hit = Physics::Raycast(c.origin, {1, 0, 0}, 100.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->object(), o);
        EXPECT_NEAR(hit->distance, c.distance, 2e-5f);
        ExpectNear(hit->normal, c.normal, 1e-5f);
        // The shapes all stand on the same spot, so each must be gone before the next is built. A
        // step of zero length ends the frame without any game time passing.
        Object::Destroy(o);
        runtime->Step(0.0f);
    }
}

TEST_F(RaycastTest, EndlessRaysAndRaysFromInside) {
    BoxCollider* wall = Box("Wall", {600, 0, 0}, {1, 4, 4}, 11);
    // The origin is inside this box. The ray must not report it, neither on the way to the wall
    // nor when cast the other way, where nothing else stands.
    Box("Room", {0, 0, 0}, {4, 4, 4});
    // A direction of length 0.001 must neither shorten the reach nor scale the distance.
    auto hit = Physics::Raycast({0, 0, 0}, {0.001f, 0, 0});
    ASSERT_TRUE(hit) << "a ray from inside the room passes through its walls";
    EXPECT_EQ(hit->collider, wall);
    EXPECT_FLOAT_EQ(hit->distance, 599.5f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));
}

TEST_F(RaycastTest, CollidersThatDoNotCountAreNeverHit) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider&)> switchOff;
        // Set for the trigger alone: rays ignore it, but it still has a volume and so keeps its
        // bounds.
        bool keepsExtent = false;
    };
    std::vector<Case> cases = {
        {"disabled", [](BoxCollider& c) { c.SetEnabled(false); }},
        {"inactive object", [](BoxCollider& c) { c.object().SetActive(false); }},
        {"inactive parent",
         [this](BoxCollider& c) {
             Object* parent = Place("Parent", {0, 0, 0});
             c.object().transform().SetParent(&parent->transform());
             parent->SetActive(false);
         }},
        {"destroyed collider", [](BoxCollider& c) { Object::Destroy(&c); }},
        {"destroyed object", [](BoxCollider& c) { Object::Destroy(&c.object()); }},
        {"destroyed parent",
         [this](BoxCollider& c) {
             Object* parent = Place("Parent", {0, 0, 0});
             c.object().transform().SetParent(&parent->transform());
             Object::Destroy(parent);
         }},
        {"made a trigger", [](BoxCollider& c) { c.SetIsTrigger(true); }, true},
    };
    // Stands behind the target, so each cast shows that the ray went on past it and not merely
    // that it hit nothing.
    Box("Backstop", {9, 0, 0}, {1, 4, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* box = Box("Target", {3, 0, 0}, {1, 1, 1});
        // Proves that the target counts before it is switched off, and that the case before left
        // nothing in the way.
        ASSERT_EQ(&Physics::Raycast({0, 0, 0}, {1, 0, 0})->object(), &box->object());
        c.switchOff(*box);
        auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object().name(), "Backstop") << "at once, not at the end of the frame";
        // Zero extents are expected exactly when keepsExtent is false. The box is read before the
        // step, while a destroyed one can still be reached.
        EXPECT_EQ(box->bounds().extents == Vec3(0), !c.keepsExtent)
            << "one that does not count has no extent";
        // Taken before the step because some cases have already destroyed the root, and the handle
        // then tests false. In the parent cases the root is Parent, so destroying it takes the
        // target along.
        Handle<Object> root = &box->object().transform().root().object();
        runtime->Step(1.0f / 60.0f);
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0})->object().name(), "Backstop");
        if (root) Object::Destroy(root.get());
        runtime->Step(1.0f / 60.0f);
    }
}

TEST_F(RaycastTest, LayerChangeTakesEffectAtOnce) {
    BoxCollider* box = Box("E_1", {3, 0, 0}, {1, 1, 1}, 9);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, 1 << 9));
    // No step runs between the change and the casts: the old mask must miss and the new one hit at
    // once.
    box->object().SetLayer(13);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, 1 << 9));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, 1 << 13));
}

TEST_F(RaycastTest, CollidersFollowTheirTransformsAtOnce) {
    Object* root = Place("Root", {0, 0, 0});
    BoxCollider* box = Box("Child", {3, 0, 0}, {1, 1, 1});
    box->object().transform().SetParent(&root->transform());
    ASSERT_FLOAT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0})->distance, 2.5f);

    // SetPosition is in world space. With the root at the origin the child's local offset becomes
    // (0, 0, 4), which the moves below build on.
    box->object().transform().SetPosition({0, 0, 4});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0})) << "a move is a teleport";
    EXPECT_FLOAT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 3.5f);

    // 2 + 4 = 6 for the child's centre, less half its depth, gives 5.5.
    root->transform().SetPosition({0, 0, 2});
    EXPECT_FLOAT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 5.5f) << "the parent's move carries it";
    root->transform().SetLocalScale({1, 1, 2});
    // The child now lies at z = 2 + 4 × 2 = 10 and is 2 deep.
    EXPECT_FLOAT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 9.0f);
    Bounds bounds = box->bounds();
    ExpectNear(bounds.center, {0, 0, 10}, 1e-5f);
    ExpectNear(bounds.size(), {1, 1, 2}, 1e-5f);
}

// Whichever way a subtree with colliders comes and goes, the colliders follow the transforms they hang on.
TEST_F(RaycastTest, CollidersFollowTheParentTheyHangOnWhateverComesAndGoes) {
    // Follows one box through a change of parent, and checks after each move of an ancestor that
    // rays find it only under the parent it has now. The rays run along x at a given z, so z tells
    // where the box is.
    Object* first = Place("First", {0, 0, 0});
    Object* second = Place("Second", {0, 0, 0});
    Object* middle = Place("Middle", {0, 0, 0});
    middle->transform().SetParent(&first->transform());
    BoxCollider* box = Box("Box", {3, 0, 0}, {1, 1, 1});
    box->object().transform().SetParent(&middle->transform());
    auto along = [](float z) { return Physics::Raycast({0, 0, z}, {1, 0, 0}, 10.0f); };

    // Reaches the box through two levels, First to Middle to Box.
    first->transform().SetPosition({0, 0, 2});
    ASSERT_TRUE(along(2));
    // The new parent is at the origin and the box keeps its world position, z = 2. First then
    // moves on to 6 and must leave it there.
    box->object().transform().SetParent(&second->transform());
    first->transform().SetPosition({0, 0, 6});
    EXPECT_TRUE(along(2)) << "no longer carried by the first";
    EXPECT_FALSE(along(6));
    second->transform().SetPosition({0, 0, -3});
    EXPECT_TRUE(along(-1)) << "carried by the second: 2 - 3";

    // A collider of its own on the middle object, then the middle object destroyed with its subtree.
    BoxCollider* own = middle->AddComponent<BoxCollider>();
    // The box has left Middle's subtree, so this collider is the only one that First still
    // carries.
    own->SetCenter({5, 0, 0});
    first->transform().SetPosition({0, 0, 8});
    EXPECT_TRUE(along(8));
    Object::Destroy(middle);
    runtime->Step(1.0f / 60.0f);
    // First moves after the subtree is gone. Neither its old place at 8 nor its new one at 9 may
    // hold a leftover of Middle's collider.
    first->transform().SetPosition({0, 0, 9});
    EXPECT_FALSE(along(8));
    EXPECT_FALSE(along(9));
    BoxCollider* later = first->AddComponent<BoxCollider>();
    later->SetCenter({4, 0, 0});
    first->transform().SetPosition({0, 0, 11});
    EXPECT_TRUE(along(11)) << "the first counts its colliders afresh";
    // The box hangs on Second since the change of parent, so it goes with it.
    Object::Destroy(second);
    runtime->Step(1.0f / 60.0f);
    EXPECT_FALSE(along(-1));
}

// A hand that is off while its owner walks is met where it is once it is on again.
TEST_F(RaycastTest, AColliderSwitchedOnAgainIsWhereItsTransformIsNow) {
    Object* walker = Place("Walker", {0, 0, 0});
    BoxCollider* hand = Box("Hand", {3, 0, 0}, {1, 1, 1});
    hand->object().transform().SetParent(&walker->transform());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f));
    hand->SetEnabled(false);
    // The hand is switched off during three moves, each checked at the walker's current z. If it
    // were switched on with its old place, the cast at z = 4 would miss and the one at z = 0 would
    // hit.
    for (float z : {1.0f, 2.0f, 4.0f}) {
        walker->transform().SetPosition({0, 0, z});
        EXPECT_FALSE(Physics::Raycast({0, 0, z}, {1, 0, 0}, 10.0f));
    }
    hand->SetEnabled(true);
    auto hit = Physics::Raycast({0, 0, 4}, {1, 0, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->distance, 2.5f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f))
        << "nothing is left where it was switched off";
    ExpectNear(hand->bounds().center, {3, 0, 4}, 1e-5f);
}

TEST_F(RaycastTest, BoundsAreWorldBoxes) {
    BoxCollider* box = Box("Crate", {1, 2, 3}, {2, 4, 6});
    // A quarter turn about y swaps the half sizes along x and z: (1, 2, 3) becomes (3, 2, 1).
    box->object().transform().SetEulerAngles({0, 90, 0});
    ExpectNear(box->bounds().center, {1, 2, 3}, 1e-5f);
    ExpectNear(box->bounds().extents, {3, 2, 1}, 1e-5f);

    auto* capsule = Place("Body", {0, 10, 0})->AddComponent<CapsuleCollider>();
    // The default capsule is 2 high with radius 0.5. Centred at y = 10 + 1 = 11 it spans 10 to 12.
    capsule->SetCenter({0, 1, 0});
    ExpectNear(capsule->bounds().min(), {-0.5f, 10, -0.5f}, 1e-5f);
    ExpectNear(capsule->bounds().max(), {0.5f, 12, 0.5f}, 1e-5f);

    struct Case {
        Bounds other;
        bool intersects;
    };
    // Built from centre and full size, so this box spans -1 to 1 on each axis. The box at y = -1.5
    // reaches up to -1 and touches it; the one at z = -3.1 ends at -1.1 and does not.
    Bounds unit({0, 0, 0}, {2, 2, 2});
    for (const Case& c : std::vector<Case>{{Bounds({2, 0, 0}, {2, 2, 2}), true},  // faces touch
                                           {Bounds({2.01f, 0, 0}, {2, 2, 2}), false},
                                           {Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
                                           {Bounds({0, -1.5f, 0.5f}, {1, 1, 1}), true},
                                           {Bounds({0, 0, -3.1f}, {1, 1, 4}), false}}) {
        // Asked both ways round, since the answer must not depend on which box is asked.
        EXPECT_EQ(unit.Intersects(c.other), c.intersects) << c.other.center.x << " " << c.other.center.z;
        EXPECT_EQ(c.other.Intersects(unit), c.intersects);
    }
    // A corner counts as inside.
    EXPECT_TRUE(unit.Contains({1, 1, 1}));
    EXPECT_FALSE(unit.Contains({1, 1.001f, 1}));
}

}  // namespace
}  // namespace physics_test

/*
 * Checks that physics components written in a scene file arrive with the values given there, and
 * that bad values are logged and replaced. Each test passes JSON to Load(), which writes it to a
 * scratch asset folder, starts a new runtime on that folder and loads the scene. The tests then
 * look the objects up by name and read the components back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PhysicsFixture.hpp"

namespace physics_test {
namespace {

class PhysicsKindsTest : public PhysicsFixture {
protected:
    test_support::ScratchFolder assets;
    void SetUp() override {
        // Opening an output file does not create its folder, so the folder must exist before
        // Load() writes to it.
        std::filesystem::create_directories(assets.path() / "scenes");
        PhysicsFixture::SetUp();
    }
    RuntimeOptions Options() const {
        auto options = PhysicsFixture::Options();
        options.assetRoots = {assets.path().string()};
        return options;
    }
    void Load(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is fully on
        // disk before the new runtime reads it.
        std::ofstream(assets.path() / "scenes/Yard.json") << text;
        // Frees the old runtime before the next is built, so the two don't overlap.
        runtime.reset();
        runtime = std::make_unique<Runtime>(Options());
        runtime->scenes().RegisterFile("Yard");
        runtime->LoadSceneNow("Yard");
    }
};

TEST_F(PhysicsKindsTest, SceneFilesSetEveryPhysicsField) {
    Load(R"({"objects": [
        {"name": "Wall", "layer": 11, "position": [6, 0, 0],
         "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 4, 4]}]},
        {"name": "Item", "components": [{"type": "SphereCollider", "radius": 0.75, "isTrigger": true}]},
        {"name": "Log", "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2,
                                        "enabled": false}]},
        {"name": "Hunter", "components": [{"type": "CharacterController", "center": [0, 1, 0], "radius": 0.4,
                                           "height": 1.8, "stepOffset": 0.2, "slopeLimit": 50},
                                          {"type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": false,
                                           "isKinematic": true, "freezeRotation": true}]}
    ]})");
    // The message is evaluated only when the assertion fails, which is when the log has a first
    // line for front() to return.
    ASSERT_TRUE(runtime->log().captured().empty()) << runtime->log().captured().front();

    auto* wall = Object::Find("Wall")->GetComponent<BoxCollider>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->size(), Vec3(1, 4, 4));
    EXPECT_EQ(wall->center(), Vec3(0, 1, 0));
    // The ray checks the layer and the position as well: its mask holds only bit 11, and the wall
    // stands at x = 6 across the ray's height of 1.
    auto hit = Physics::Raycast({0, 1, 0}, {1, 0, 0}, 100.0f, 1 << 11);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);

    auto* item = Object::Find("Item")->GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(item->radius(), 0.75f);
    EXPECT_TRUE(item->isTrigger());

    // A disabled component is still found by GetComponent, so its fields can be read.
    auto* log = Object::Find("Log")->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(log->radius(), 0.25f);
    EXPECT_FLOAT_EQ(log->height(), 3.0f);
    EXPECT_EQ(log->direction(), 2);
    EXPECT_FALSE(log->enabled());

    Object* hunter = Object::Find("Hunter");
    // Asks for the base type and casts, to show that the controller itself answers as the object's
    // collider.
    auto* controller = dynamic_cast<CharacterController*>(hunter->GetComponent<Collider>());
    ASSERT_NE(controller, nullptr) << "a controller is the object's collider";
    EXPECT_EQ(controller->center(), Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(controller->radius(), 0.4f);
    EXPECT_FLOAT_EQ(controller->height(), 1.8f);
    EXPECT_FLOAT_EQ(controller->stepOffset, 0.2f);
    EXPECT_FLOAT_EQ(controller->slopeLimit, 50.0f);
    auto* body = hunter->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->freezeRotation());
}

TEST_F(PhysicsKindsTest, BadValuesAreNamedAndReplacedBySafeOnes) {
    // One object carries all four faults, so a bad value in one component must not stop the others
    // from being made.
    Load(R"({"objects": [
        {"name": "Odd", "components": [{"type": "SphereCollider", "radius": -2},
                                       {"type": "CapsuleCollider", "direction": 4},
                                       {"type": "BoxCollider", "size": "big"},
                                       {"type": "Rigidbody", "mass": 0}]}
    ]})");
    // Two kinds of fault: numbers out of range are reported with the component and object, while a
    // value of the wrong type is reported with the scene file and field. A negative radius becomes
    // 0 and a mass of 0 becomes 1e-07; the bad direction and size leave the defaults, 1 and (1, 1,
    // 1).
    EXPECT_TRUE(LogContains("Collider on 'Odd': radius -2 is negative, 0 is used"));
    EXPECT_TRUE(LogContains("Collider on 'Odd': direction 4 is not 0, 1 or 2; it stays 1"));
    EXPECT_TRUE(LogContains("scenes/Yard.json: Odd: size: bad value for BoxCollider.size"));
    EXPECT_TRUE(LogContains("Rigidbody on 'Odd': mass 0 is too small, 1e-07 is used"));
    Object* odd = Object::Find("Odd");
    EXPECT_FLOAT_EQ(odd->GetComponent<SphereCollider>()->radius(), 0.0f);
    EXPECT_EQ(odd->GetComponent<CapsuleCollider>()->direction(), 1);
    EXPECT_EQ(odd->GetComponent<BoxCollider>()->size(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace physics_test

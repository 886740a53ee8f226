/*
 * Checks the rotation, vector and scalar helpers as plain functions first, then the same
 * conventions through the transforms of objects in a live runtime. Angles are in degrees:
 * unrotated forward is +z, a positive y turns it towards +x, and a positive x tips it down towards
 * -y. Vector results go through one helper that compares component by component, and scalar
 * results are compared as floats within a few units in the last place.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace {

using namespace engine;

// The tolerance is absolute. The default suits components about 1 in size; angles read back in
// degrees carry more rounding, so those callers pass 1e-3 or 1e-2.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SpaceConventions, ForwardOfCommonRotations) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},
        {{0, -90, 0}, {-1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{0, 0, 90}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * Vector3::Forward, c.forward);
    }
}

TEST(SpaceConventions, EulerAppliesZThenXThenY) {
    // z 90 turns +x to +y; x 90 then turns +y to +z; y 90 then turns +z to +x.
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::Right, {1, 0, 0});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right, {0, 1, 0});
}

TEST(SpaceConventions, EulerRoundTrips) {
    // Results come back in 0 to 360, so 350 must not return as -10. Each x stays clear of 90 and
    // 270, where y and z turn about the same axis and cannot be told apart.
    Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 200, 100}};
    for (const Vec3& e : cases) ExpectNear(Quaternion::ToEuler(Quaternion::Euler(e)), e, 1e-2f);
}

TEST(SpaceConventions, LookRotationOfPlusXHasYaw90) {
    ExpectNear(Quaternion::ToEuler(Quaternion::LookRotation({1, 0, 0})), {0, 90, 0}, 1e-3f);
    // A zero direction has no heading; forward then stays at +z.
    ExpectNear(Quaternion::LookRotation({0, 0, 0}) * Vector3::Forward, {0, 0, 1});
    // Looking straight up still gives a usable rotation.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward, {0, 1, 0});
}

TEST(VectorMath, NormalizeOfZeroIsZero) {
    ExpectNear(Vector3::Normalize({0, 0, 0}), {0, 0, 0});
    ExpectNear(Vector3::Normalize({0, 3, 4}), {0, 0.6f, 0.8f});
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f);
    // A zero vector has no angle to anything, and the answer is 0 instead of the NaN that dividing
    // by its length would give.
    EXPECT_FLOAT_EQ(Vector3::Angle({0, 0, 0}, {0, 0, 1}), 0.0f);
}

TEST(ScalarMath, AnglesAndSteps) {
    // 10 - 350 is -340, and the shorter way round is +20; swapped, it is -20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // A full step would reach 12, so the move stops at the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    // Repeat wraps upwards: -1 + 360 is 359, where fmod would keep -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
}

using TransformSpace = test_support::RuntimeFixture;

TEST_F(TransformSpace, LookAtAPointOnPlusXYaws90) {
    Object* o = runtime->CreateObject("looker");
    o->transform().SetPosition({1, 2, 3});
    o->transform().LookAt(Vec3{11, 2, 3});
    ExpectNear(o->transform().eulerAngles(), {0, 90, 0}, 1e-3f);
    ExpectNear(o->transform().forward(), {1, 0, 0});
    ExpectNear(o->transform().right(), {0, 0, -1});
}

TEST_F(TransformSpace, PointsIncludeScaleAndDirectionsDoNot) {
    Object* o = runtime->CreateObject("scaled");
    o->transform().SetPosition({1, 0, 0});
    o->transform().SetEulerAngles({0, 90, 0});
    o->transform().SetLocalScale({2, 2, 2});
    // Scale, then rotation, then position: (0,0,1) becomes (0,0,2), the yaw turns it to (2,0,0),
    // and the position moves it to (3,0,0).
    ExpectNear(o->transform().TransformPoint({0, 0, 1}), {3, 0, 0});
    ExpectNear(o->transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    ExpectNear(o->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(o->transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

}  // namespace

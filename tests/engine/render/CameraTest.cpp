/*
 * Checks how cameras convert between world and screen, and which cameras the engine finds. Screen
 * points are pixels from the bottom-left corner with depth along the view as z, on a screen of 960
 * x 640 unless a test resizes it. Conversions are tested against points worked out by hand and by
 * going there and back, and the lookups by switching cameras off and on.
 */
#include <gtest/gtest.h>

#include "RenderFixture.hpp"

namespace {

using namespace engine;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public render_test::RenderFixture {};

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
    Camera* eye = MakePerspectiveCamera("Eye", {0, 0, 0});  // 90 degrees, 960 x 640
    Camera* ui = MakeScreenCamera("UI", 8);
    Camera* turned = MakePerspectiveCamera("Turned", {1, 2, 3});
    turned->transform().SetEulerAngles({0, 90, 0});  // looks along +x
    // At 90 degrees the view's half height equals the depth, and its half width is 1.5 times that.
    // At depth 10 the top-right corner is thus (15, 10). The turned camera's right is -z, so z = 3
    // - 15 = -12 lands on the right edge.
    struct Case {
        const char* what;
        Camera* camera;
        Vec3 world;
        Vec3 screen;
    } cases[] = {
        {"centre", eye, {0, 0, 10}, {480, 320, 10}},
        {"top-right corner", eye, {15, 10, 10}, {960, 640, 10}},
        {"bottom-left corner", eye, {-15, -10, 10}, {0, 0, 10}},
        {"behind", eye, {0, 0, -4}, {480, 320, -4}},
        {"ui origin, half a pixel off", ui, {0, 0, 0}, {-0.5f, 0.5f, 0}},
        {"ui point", ui, {10, 20, 0.5f}, {9.5f, 20.5f, 0.5f}},
        {"turned centre", turned, {11, 2, 3}, {480, 320, 10}},
        {"turned right is -z", turned, {11, 2, -12}, {960, 320, 10}},
    };
    for (const auto& c : cases)
        ExpectNear(c.camera->WorldToScreenPoint(c.world), c.screen, 1e-3f, c.what);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForBothProjections) {
    Camera* eye = MakePerspectiveCamera("Eye", {3, 14, -7});
    eye->transform().SetEulerAngles({20, 35, 0});
    // Changed after the camera was made, so the conversions must follow its present settings.
    eye->fieldOfView = 38.0f;
    Camera* ortho = MakeScreenCamera("Ortho", 0);
    ortho->transform().SetEulerAngles({0, 0, 30});
    ortho->orthographicSize = 7.5f;
    // The last point lies left of and above the screen, at depth 1000: neither conversion may
    // clamp to the visible area.
    const Vec3 points[] = {{0, 0, 5}, {960, 640, 50}, {123.25f, 600, 0.5f}, {-40, 700, 1000}};
    for (Camera* camera : {eye, ortho}) {
        for (const Vec3& screen : points) {
            Vec3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-2f, camera->object().name());
        }
    }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    Camera* eye = MakePerspectiveCamera("Eye", {0, 0, 0});
    Ray centre = eye->ScreenPointToRay({480, 320, 0});
    ExpectNear(centre.origin, {0, 0, 0.3f}, 1e-5f, "centre origin");
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "centre direction");
    // On the near plane at 0.3 the corner is 0.3 * 1.5 = 0.45 to the right and 0.3 up. The
    // direction is (1.5, 1, 1) divided by its length, about 2.06.
    Ray corner = eye->ScreenPointToRay({960, 640, 0});
    ExpectNear(corner.origin, {0.45f, 0.3f, 0.3f}, 1e-5f, "corner origin");
    ExpectNear(corner.direction, {0.7276069f, 0.4850713f, 0.4850713f}, 1e-5f,
               "corner direction: (1.5, 1, 1)");

    Camera* ui = MakeScreenCamera("UI", 8);
    // Undoes the half-pixel shift of the screen camera: x gains 0.5 and y loses 0.5. An
    // orthographic ray keeps the camera's direction wherever it starts.
    Ray down = ui->ScreenPointToRay({100, 200, 0});
    ExpectNear(down.origin, {100.5f, 199.5f, -1}, 1e-3f, "ortho origin");
    ExpectNear(down.direction, {0, 0, 1}, 1e-6f, "ortho direction");
}

TEST_F(CameraTest, MainCameraPrefersTheObjectNamedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakePerspectiveCamera("Overview", {0, 0, 0});
    Camera* named = MakePerspectiveCamera("Main Camera", {0, 0, 0});
    EXPECT_EQ(Camera::main(), named);
    // A disabled camera and one on an inactive object are both passed over, even when the name
    // matches. Any usable camera then stands in.
    named->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    named->SetEnabled(true);
    named->object().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasByDepthAndTheAspectOfTheScreen) {
    Camera* late = MakePerspectiveCamera("Late", {0, 0, 0});
    late->depth = 3;
    Camera* early = MakePerspectiveCamera("Early", {0, 0, 0});
    early->depth = -1;
    Camera* off = MakePerspectiveCamera("Off", {0, 0, 0});
    off->SetEnabled(false);
    // Lowest depth first, although the later one was created first, and the disabled camera is
    // left out.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{early, late}));
    EXPECT_FLOAT_EQ(late->aspect, 1.5f);

    // The square screen gives a new camera an aspect of 640 / 640 = 1.
    runtime->SetScreenSize(640, 640);
    EXPECT_FLOAT_EQ(MakePerspectiveCamera("Square", {0, 0, 0})->aspect, 1.0f);
    // Both numbers lie just outside the layers 0 to 31 and must be answered with no, whatever the
    // mask holds.
    EXPECT_FALSE(late->DrawsLayer(32));
    EXPECT_FALSE(late->DrawsLayer(-1));
}

}  // namespace

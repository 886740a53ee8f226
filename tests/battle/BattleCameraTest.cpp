#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ArenaFixture.hpp"
#include "ImageCompare.hpp"
#include "Screenshots.hpp"
#include "battle/ClipNearScript.hpp"
#include "battle/DelayCameraDisplayScript.hpp"
#include "battle/ScreenBloodScript.hpp"
#include "battle/TPSSimpleCameraScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Settings.hpp"
#include "engine/Texture.hpp"
#include "engine/Transform.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec3;

class BattleCameraTest : public test_support::ArenaFixture {
protected:
    TPSSimpleCameraScript& Camera() { return *dynamic_cast<TPSSimpleCameraScript*>(Battle().GetCamera()); }
    float FieldOfView() { return Camera().object().GetComponent<engine::Camera>()->fieldOfView; }
    float Now() const { return runtime->clock().time(); }
    static void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    }
};

TEST_F(BattleCameraTest, ZoomEasesTheFieldOfViewAndTheOffset) {
    EnterArena();
    BaseCameraScript& camera = Camera();
    ASSERT_FLOAT_EQ(FieldOfView(), 38.0f);
    // Idle offset (0.9, 0.9, -4.5), aimed (0.65, 0.97, -7).
    camera.ZoomIn(0.05f);
    EXPECT_FLOAT_EQ(FieldOfView(), 30.0f);
    ExpectNear(camera.CameraDistanceFromPlayer(), {0.775f, 0.935f, -5.75f}, 1e-5f, "half way in");
    camera.ZoomOut(0.05f);
    EXPECT_FLOAT_EQ(FieldOfView(), 34.0f);
    ExpectNear(camera.CameraDistanceFromPlayer(), {0.8375f, 0.9175f, -5.125f}, 1e-5f, "half way back");
    camera.ZoomIn(0.5f);
    EXPECT_FLOAT_EQ(FieldOfView(), 22.0f) << "the step is clamped to the whole way";
    ExpectNear(camera.CameraDistanceFromPlayer(), {0.65f, 0.97f, -7.0f}, 1e-6f, "aimed");
}

// Where the player's figure lies on the screen: the box of the pixels (y down) that change when the
// player's model, with the gun in its hand, is hidden, and how many they are. Kept as `file`. The muzzle
// flash of a firing gun is the shot's, not the figure's: it is left out of both pictures.
struct Figure {
    int left = 100000, top = 100000, right = -1, bottom = -1;
    int pixels = 0;
};

bool InMuzzleFlash(const engine::Renderer& r) {
    for (const engine::Transform* t = &r.transform(); t; t = t->parent())
        if (t->object().name() == "gun_fire_new") return true;
    return false;
}

Figure FigureOnScreen(engine::Runtime& runtime, const std::string& file) {
    std::vector<engine::Renderer*> flashes, hidden;
    for (engine::Renderer* r : engine::Object::Find("Player")->GetComponentsInChildren<engine::Renderer>())
        if (r->enabled()) (InMuzzleFlash(*r) ? flashes : hidden).push_back(r);
    for (engine::Renderer* r : flashes)
        r->SetEnabled(false);
    const test_support::ScreenPixels shown = test_support::CaptureAndKeep(runtime, file);
    for (engine::Renderer* r : hidden)
        r->SetEnabled(false);
    const engine::Image without = engine::CaptureScreen(runtime);
    for (std::vector<engine::Renderer*>* list : {&hidden, &flashes})
        for (engine::Renderer* r : *list)
            r->SetEnabled(true);
    Figure figure;
    for (int y = 0; y < without.height; ++y)
        for (int x = 0; x < without.width; ++x)
            if (!std::equal(without.At(x, y), without.At(x, y) + 3, shown.image.At(x, y))) {
                figure.left = std::min(figure.left, x);
                figure.right = std::max(figure.right, x);
                figure.top = std::min(figure.top, y);
                figure.bottom = std::max(figure.bottom, y);
                ++figure.pixels;
            }
    return figure;
}

// Aimed with the rifle the figure is framed as when idle: low in the left half of the 960 x 640 screen,
// its right edge well clear of the reticle in the middle, at most its head above the middle line, and
// hardly larger. The aimed offset of (0.6, 0.75, -2.8) at the aimed field of view put the head and
// shoulders over the left third of the view, up to 110 px from the top.
TEST_F(BattleCameraTest, AimedAsIdleTheFigureKeepsLowInTheLeftHalfOffTheReticle) {
    EnterArena();
    StepFrames(60);
    const Figure idle = FigureOnScreen(*runtime, "camera_idle.png");
    runtime->input().TouchDown(1, ThePlayer().InputController()->ShootThumbCenterToScreen());
    StepFrames(60);  // the rifle fires and the camera has eased to the aimed offset
    ASSERT_NEAR(FieldOfView(), 22.0f, 0.01f);
    const Figure aimed = FigureOnScreen(*runtime, "camera_aimed.png");
    runtime->input().TouchUp(1);

    for (const Figure& figure : {idle, aimed}) {
        ASSERT_GT(figure.pixels, 0) << "the figure is seen";
        EXPECT_LT(figure.right, 420) << "60 px or more left of the reticle";
        EXPECT_GE(figure.top, 200) << "no more than a head above the middle line";
        EXPECT_EQ(figure.bottom, 639) << "standing on the bottom edge";
    }
    EXPECT_LT(aimed.pixels, idle.pixels * 3 / 2);
}

TEST_F(BattleCameraTest, OnlyTheRifleAndTheGatlingZoomWhenFiring) {
    EnterArena([](GameState& s) { AddToLoadout(s, "XM 1014"); });
    Player& player = ThePlayer();
    player.ZoomIn(0.05f);
    EXPECT_FLOAT_EQ(FieldOfView(), 30.0f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("cameraSwingSpeed"), 30.0f);
    player.ZoomOut(0.05f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("cameraSwingSpeed"), 60.0f);
    player.ChangeWeapon(Loadout("XM 1014"));
    const float before = FieldOfView();
    player.ZoomIn(0.05f);
    EXPECT_FLOAT_EQ(FieldOfView(), before);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("cameraSwingSpeed"), 60.0f);
}

TEST_F(BattleCameraTest, ATurnInputOfOneTurnsByAFixedStepScaledByTheSwingSpeed) {
    InputController::SetTouchScreen(false);
    EnterArena();
    StepFrames(2);
    // Off the phone the turn input is the mouse axis times 30 times the frame time: 1 at 1/30 s.
    runtime->input().SetAxis("Mouse X", 1.0f);
    const float dt = 1.0f / 30.0f;
    float before = Camera().angelH;
    runtime->Step(dt);
    EXPECT_NEAR(Camera().angelH - before, 1.8f, 1e-4f) << "0.03 x 60 when not zoomed";
    EXPECT_NEAR(ThePlayer().GetTransform()->eulerAngles().y, Camera().angelH, 1e-3f)
        << "the player faces the yaw";

    runtime->input().KeyDown("Space");
    runtime->Step(dt);
    runtime->Step(dt);
    before = Camera().angelH;
    runtime->Step(dt);
    EXPECT_NEAR(Camera().angelH - before, 0.9f, 1e-4f) << "0.03 x 30 while the rifle zooms";
}

TEST_F(BattleCameraTest, ScreenBloodFadesInStepsAndHidesAtTheSixtySeventh) {
    EnterArena();
    ScreenBloodScript* blood = Camera().ScreenBlood();
    ASSERT_NE(blood, nullptr);
    auto* quad = blood->object().GetComponent<engine::Renderer>();
    ASSERT_FALSE(quad->enabled());
    blood->deltaTime = 0.0f;  // the battle's first frame left time gathered toward a step
    ThePlayer().CreateScreenBlood(0.3f);
    EXPECT_TRUE(quad->enabled());
    EXPECT_FLOAT_EQ(blood->alpha, 1.0f) << "the player always asks for full strength";
    StepFrames(66, 0.03f);
    EXPECT_TRUE(quad->enabled());
    EXPECT_NEAR(blood->alpha, 0.01f, 1e-4f);
    StepFrames(1, 0.03f);
    EXPECT_FALSE(quad->enabled());

    blood->NewBlood(2.0f);
    EXPECT_FLOAT_EQ(blood->alpha, 1.0f);
    StepFrames(3, 0.01f);  // 0.03 s gathered over three frames make one step
    EXPECT_NEAR(blood->alpha, 0.985f, 1e-5f);
}

// The battle after the player's first hit, drawn at a screen size, and the blood's strength read off the
// picture: the same moment is captured with the blood and without it.
class ScreenBloodPictureTest : public BattleCameraTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The arena at the screen size of the case, the player standing still and just hit; the blood's
    // fade starts from a clean step.
    ScreenBloodScript& EnterAndTakeAHit() {
        const auto [width, height] = GetParam();
        runtime->SetScreenSize(width, height);
        EnterArena();
        AdvanceTo(Now() + 1.0f);
        ScreenBloodScript* blood = Camera().ScreenBlood();
        EXPECT_NE(blood, nullptr);
        ThePlayer().OnHit(10.0f);
        EXPECT_TRUE(blood->object().GetComponent<engine::Renderer>()->enabled());
        blood->deltaTime = 0.0f;
        return *blood;
    }
    test_support::ScreenPixels WithoutTheBlood() {
        auto* quad = Camera().ScreenBlood()->object().GetComponent<engine::Renderer>();
        const bool shown = quad->enabled();
        quad->SetEnabled(false);
        test_support::ScreenPixels battle{engine::CaptureScreen(*runtime)};
        quad->SetEnabled(shown);
        return battle;
    }

    struct Look {
        double middleDarkening;  // share of the green and blue of the battle the blood takes away
        double edgeDarkening;    // the same along the left and right edges of the view
        double seenThrough;      // share of the middle's coloured pixels that keep at least a third of it
        int largestChange;       // of any channel of any pixel
    };
    // The middle of the 3D view away from the HUD and the reticle, and the bands along its sides
    // between the stick and the top bar.
    Look LookOfTheBlood(const test_support::ScreenPixels& blooded) {
        const test_support::ScreenPixels battle = WithoutTheBlood();
        const int w = battle.image.width, h = battle.image.height;
        double taken[2] = {0, 0}, there[2] = {0, 0};
        long coloured = 0, kept = 0;
        int largest = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* a = blooded.At(x, y);
                const std::uint8_t* b = battle.At(x, y);
                for (int c = 0; c < 3; ++c)
                    largest = std::max(largest, std::abs(a[c] - b[c]));
                const bool middle = y >= h / 5 && y < h * 4 / 5 && x >= w / 4 && x < w * 3 / 4 &&
                                    !(std::abs(x - w / 2) < w / 20 && std::abs(y - h / 2) < w / 20);
                const bool edge = (x < w / 10 || x >= w * 9 / 10) && y >= h * 7 / 20 && y < h * 4 / 5;
                if (!middle && !edge) continue;
                taken[edge] += (b[1] - a[1]) + (b[2] - a[2]);
                there[edge] += b[1] + b[2];
                if (!middle || b[1] + b[2] < 60) continue;
                ++coloured;
                if (3 * (a[1] + a[2]) >= b[1] + b[2]) ++kept;
            }
        }
        auto share = [](double part, double whole) { return whole > 0 ? part / whole : 0.0; };
        return {share(taken[0], there[0]), share(taken[1], there[1]),
                share(static_cast<double>(kept), static_cast<double>(coloured)), largest};
    }
};

// The blood reddens the edges of the view and fades from there at half its strength a second, while
// the middle of the view shows through it.
TEST_P(ScreenBloodPictureTest, TheEdgesReddenAndFadeWhileTheBattleShowsThrough) {
    const auto [width, height] = GetParam();
    ScreenBloodScript& blood = EnterAndTakeAHit();
    const struct {
        int steps;       // of 0.03 s since the hit
        double ofFirst;  // the strength left of the first step's: 0.49 and 0.25 of 0.985
    } cases[] = {{1, 1.0}, {34, 0.4975}, {50, 0.2538}};
    int stepped = 0;
    double first = 0.0;
    for (const auto& c : cases) {
        StepFrames(c.steps - stepped, 0.03f);
        stepped = c.steps;
        const std::string name = fmt::format("battle_first_hit_{}x{}_{}.png", width, height, c.steps);
        const Look look = LookOfTheBlood(test_support::CaptureAndKeep(*runtime, name, width, height));
        if (c.steps == 1) {
            first = look.edgeDarkening;
            EXPECT_GT(look.edgeDarkening, 0.6) << "the edges redden";
        }
        EXPECT_NEAR(look.edgeDarkening / first, c.ofFirst, 0.03) << c.steps << " steps";
        EXPECT_LT(look.middleDarkening, look.edgeDarkening / 2) << c.steps << " steps";
        EXPECT_GT(look.seenThrough, 0.99) << c.steps << " steps: the battle shows through the blood";
    }
    // Faded to almost nothing, then gone.
    StepFrames(66 - stepped, 0.03f);
    EXPECT_LE(LookOfTheBlood({engine::CaptureScreen(*runtime)}).largestChange, 2);
    StepFrames(1, 0.03f);
    EXPECT_FALSE(blood.object().GetComponent<engine::Renderer>()->enabled());
    EXPECT_EQ(LookOfTheBlood({engine::CaptureScreen(*runtime)}).largestChange, 0);
}

// One scratch does not wash the view: at the blood's full strength the walls, the floor and whatever
// comes at the player keep two thirds of their contrast around the reticle.
TEST_P(ScreenBloodPictureTest, TheViewAroundTheReticleKeepsItsTextureJustAfterAHit) {
    const auto [width, height] = GetParam();
    EnterAndTakeAHit();
    StepFrames(1, 0.03f);
    const test_support::ScreenPixels blooded = test_support::CaptureAndKeep(
        *runtime, fmt::format("battle_hit_reticle_{}x{}.png", width, height), width, height);
    const test_support::ScreenPixels clean = WithoutTheBlood();
    const engine::Rect aroundTheReticle{width / 4.0f, height / 4.0f, width / 2.0f, height / 2.0f};
    EXPECT_GE(
        test_support::ShareOfTilesKeepingSpread(blooded.image, clean.image, aroundTheReticle, 16, 2.0 / 3.0),
        0.8);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScreenBloodPictureTest,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320)),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

TEST_F(BattleCameraTest, AMissingScreenBloodQuadIsLogged) {
    runtime->LoadSceneNow("Dreadkin_Arena");
    engine::Object::Destroy(&engine::Object::Find("Main Camera")->transform().Find("Screen_Blood")->object());
    GameApp::GetInstance().Init();
    StepFrames(1);
    AdvanceTo(Now() + 1.0f);
    ThePlayer().OnHit(10.0f);
    EXPECT_TRUE(LogContains("bs null"));
    EXPECT_FLOAT_EQ(ThePlayer().GetHp(), 90.0f);
}

TEST_F(BattleCameraTest, ClipNearHidesAModelCloserThanFiveUnits) {
    EnterArena();
    engine::Object* model = runtime->CreateObject("NearModel");
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    model->AddComponent<ClipNearScript>();
    StepFrames(2);  // it starts working a frame after it starts
    const Vec3 eye = Camera().transform().position();
    const struct {
        float distance;
        bool shown;
    } cases[] = {{4.99f, false}, {5.0f, true}, {1.0f, false}, {7.0f, true}};
    for (const auto& c : cases) {
        model->transform().SetPosition(eye + Vec3(c.distance, 0, 0));
        StepFrames(1);
        EXPECT_EQ(renderer->enabled(), c.shown) << c.distance;
    }
}

TEST_F(BattleCameraTest, AfterDefeatTheCameraCirclesTheBody) {
    EnterArena();
    ThePlayer().OnHit(1000.0f);
    StepFrames(1);
    const engine::Transform& body = *ThePlayer().GetTransform();
    auto offset = [&] { return Camera().transform().position() - body.position(); };
    const Vec3 first = offset();
    EXPECT_NEAR(std::hypot(first.x, first.z), 3.0f, 1e-2f);
    EXPECT_NEAR(first.y, 4.0f, 1e-2f);
    const Vec3 look = engine::Vector3::Normalize(-first);
    EXPECT_NEAR(engine::Vector3::Dot(Camera().transform().forward(), look), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Camera().minAngelV, -70.0f);
    EXPECT_FLOAT_EQ(Camera().maxAngelV, 70.0f);

    AdvanceTo(Now() + 3.14159265f / 0.3f);  // half a turn
    const Vec3 opposite = offset();
    EXPECT_NEAR(opposite.x, -first.x, 2e-2f);
    EXPECT_NEAR(opposite.z, -first.z, 2e-2f);
}

TEST_F(BattleCameraTest, AfterAWinTheCameraStaysAndThePlayerTakesNoHits) {
    EnterArena();
    Battle().SetPlayingState(PlayingState::GameWin);
    const Vec3 eye = Camera().transform().position();
    StepFrames(3);
    EXPECT_EQ(Camera().transform().position(), eye);
    EXPECT_FALSE(ThePlayer().GetCollider()->enabled());
    EXPECT_GT(Camera().winTime, 0.0f);
}

TEST_F(BattleCameraTest, WallsBetweenCameraAndPlayerTurnSeeThroughAndBack) {
    EnterArena();
    StepFrames(1);
    const Vec3 feet = ThePlayer().GetTransform()->position();
    engine::Material* solid = engine::Resources::GetMaterial("Arena_Wall");
    std::vector<engine::Object*> walls;
    // Camera 3.5 behind the player; each new wall is nearer the player, so the sight ray meets it first.
    for (int i = 0; i < 6; ++i) {
        engine::Object* wall = runtime->CreateObject("SightWall");
        wall->SetLayer(11);
        wall->transform().SetPosition(feet + Vec3(0.4f, 1.0f, -3.0f + 0.3f * static_cast<float>(i)));
        wall->transform().SetLocalScale({3, 2, 0.2f});
        wall->AddComponent<engine::BoxCollider>();
        wall->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(solid);
        walls.push_back(wall);
        StepFrames(1);
        EXPECT_EQ(wall->layer(), 16) << "wall " << i;
    }
    EXPECT_EQ(Camera().TransparentWallCount(), 6u) << "every wall is recorded";
    engine::Material* seeThrough = walls[0]->GetComponent<engine::Renderer>()->sharedMaterial();
    EXPECT_EQ(seeThrough->shader(), "iPhone/AlphaBlend_Color");
    EXPECT_EQ(seeThrough->GetColor("_TintColor"), engine::Color(0.5f, 0.5f, 0.5f, 0.1f));
    EXPECT_EQ(solid->shader(), "iPhone/SolidTexture") << "the shared material is left alone";

    for (engine::Object* wall : walls)
        wall->transform().SetPosition(feet + Vec3(60, 1, 0));
    StepFrames(1);
    EXPECT_EQ(Camera().TransparentWallCount(), 0u);
    for (engine::Object* wall : walls) {
        EXPECT_EQ(wall->layer(), 11);
        EXPECT_EQ(wall->GetComponent<engine::Renderer>()->sharedMaterial(), solid);
    }

    engine::Object* bare = runtime->CreateObject("BareWall");
    bare->SetLayer(11);
    bare->transform().SetPosition(feet + Vec3(0.4f, 1.0f, -2.0f));
    bare->transform().SetLocalScale({3, 2, 0.2f});
    bare->AddComponent<engine::BoxCollider>();
    StepFrames(1);
    EXPECT_EQ(bare->layer(), 11) << "without a renderer on it or its parent a wall stays";
}

TEST_F(BattleCameraTest, TheMusicIsRestartedUntilTheBattleIsLost) {
    EnterArena();
    auto* music = Camera().object().GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    music->Stop();
    StepFrames(1);
    EXPECT_TRUE(music->isPlaying());
    ThePlayer().OnHit(1000.0f);
    EXPECT_FALSE(music->isPlaying());
    StepFrames(3);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(BattleCameraTest, TheGatlingsRecoilTiltsTheView) {
    EnterArena([](GameState& s) { AddToLoadout(s, "Gatling"); });
    ThePlayer().ChangeWeapon(Loadout("Gatling"));
    Weapon* gatling = ThePlayer().GetWeapon();
    for (int i = 0; i < 200; ++i) {
        gatling->FireUpdate(0.02f);
        ASSERT_LE(std::fabs(gatling->Deflection().x), 4.0f);
        ASSERT_LE(std::fabs(gatling->Deflection().y), 4.0f);
    }
    ASSERT_NE(gatling->Deflection(), engine::Vec2(0, 0));
    StepFrames(1);
    const float pitch = Camera().transform().eulerAngles().x;
    const float signedPitch = pitch > 180.0f ? pitch - 360.0f : pitch;
    EXPECT_NEAR(signedPitch, -(Camera().angelV + gatling->Deflection().x), 1e-3f);
    EXPECT_FLOAT_EQ(Camera().drx, gatling->Deflection().x);

    gatling->StopFire();
    EXPECT_EQ(gatling->Deflection(), engine::Vec2(0, 0));
    const float drx = Camera().drx;
    StepFrames(1, 0.1f);
    EXPECT_NEAR(Camera().drx, drx * 0.5f, 1e-4f) << "eases back by frame time x 5";
}

TEST_F(BattleCameraTest, TheReticleIsDrawnAtItsPositionWhileTheBattleIsPlayed) {
    EnterArena();
    StepFrames(1);
    const auto& draws = runtime->render().guiDraws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_NE(draws[0].texture, nullptr);
    EXPECT_EQ(draws[0].texture->name(), "reticle");
    EXPECT_EQ(draws[0].pixelsYDown.center(), engine::Vec2(480, 320));
    EXPECT_FLOAT_EQ(draws[0].pixelsYDown.width, 64.0f);
    ThePlayer().OnHit(1000.0f);
    StepFrames(1);
    EXPECT_TRUE(runtime->render().guiDraws().empty());
}

TEST_F(BattleCameraTest, DelayCameraDisplayKeepsACameraOffAtFirst) {
    EnterArena();
    engine::Object* holder = runtime->CreateObject("LateCamera");
    auto* camera = holder->AddComponent<engine::Camera>();
    holder->AddComponent<DelayCameraDisplayScript>();
    StepFrames(1);
    const float start = Now();
    EXPECT_FALSE(camera->enabled());
    AdvanceTo(start + 0.4f);
    EXPECT_FALSE(camera->enabled());
    AdvanceTo(start + 0.6f);
    EXPECT_TRUE(camera->enabled());
}

}  // namespace

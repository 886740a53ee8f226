#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EffectPictures.hpp"
#include "ImageCompare.hpp"
#include "Screenshots.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Object.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Transform.hpp"
#include "weapons/ProjectileScript.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec3;
using test_support::kMostTiles;

// What the battle leaves lying on the floor: the rocket's scorch, the pools of blood under the dead and
// the nurse's spit.
const std::initializer_list<std::string_view> kFloorMarks = {"RpgFloor", "DeadFloorBlood", "DeadFloorBlood2",
                                                             "NurseSaliva"};
std::vector<engine::Object*> FloorMarks(engine::Runtime& runtime) {
    return test_support::LiveObjectsNamed(runtime, kFloorMarks);
}

// Level 10's crowd, one rocket fired into it 12 s into the battle: the scorch where it burst and the pools
// under its victims, against the same frames without them.
class FloorMarkPictureTest : public test_support::LevelTenPictureFixture {};

TEST_P(FloorMarkPictureTest, ARocketsScorchAndItsVictimsPoolsLetTheFloorShowThrough) {
    EnterLevelTenWith("RPG-7");
    StepUntil(12.0f);
    ASSERT_NE(FaceNearestEnemy(), nullptr) << "the crowd has come";
    StepFrames(1);
    Loadout("RPG-7")->Fire(0.0f);
    const float shot = Now();
    for (float after : {1.3f, 2.5f}) {
        StepUntil(shot + after);
        ASSERT_TRUE(Exists("RpgFloor")) << "the rocket burst";
        ASSERT_TRUE(Exists("DeadFloorBlood") || Exists("DeadFloorBlood2")) << "the rocket killed";
        const double kept =
            TextureKept(kFloorMarks, fmt::format("rocket_marks_{}_{:.1f}s.png", Size(), after));
        RecordProperty(fmt::format("kept_{:.1f}s", after), fmt::format("{:.3f}", kept));
        EXPECT_GE(kept, kMostTiles) << after << " s after the shot";
    }
}

class OpenFloorPictureTest : public test_support::OpenFloorPictureFixture {};

// A zombie blown apart by a rocket: its pieces lie on the floor over its pool of blood and the scorch.
// Every pixel of the pieces is the piece's own: the marks under them change none of them.
TEST_P(OpenFloorPictureTest, ThePiecesOfABodyLieOverItsPoolAndTheScorch) {
    const auto [width, height] = GetParam();
    Enter();
    engine::Object* body = ZombieBlownApart(6.0f);
    ASSERT_NE(body, nullptr);
    int stepped = 0;
    for (int frames : {20, 60}) {
        StepFrames(frames - stepped);
        stepped = frames;
        const std::vector<engine::Object*> marks = FloorMarks(*runtime);
        ASSERT_GE(marks.size(), 2u) << "the scorch and the pool lie under the body";
        const test_support::ScreenPixels shown = test_support::CaptureAndKeep(
            *runtime, fmt::format("pieces_on_pool_{}_{}.png", Size(), frames), width, height);
        engine::Image withoutMarks, withoutPieces;
        {
            const test_support::RenderersOff off(marks);
            withoutMarks = engine::CaptureScreen(*runtime);
        }
        {
            const test_support::RenderersOff off({body});
            withoutPieces = engine::CaptureScreen(*runtime);
        }
        // The pieces' pixels: those that the pieces change. Of them, the ones that the marks change too.
        long pieces = 0, marked = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = shown.image.At(x, y);
                const std::uint8_t* bare = withoutPieces.At(x, y);
                if (p[0] == bare[0] && p[1] == bare[1] && p[2] == bare[2]) continue;
                ++pieces;
                const std::uint8_t* q = withoutMarks.At(x, y);
                if (std::abs(p[0] - q[0]) > 2 || std::abs(p[1] - q[1]) > 2 || std::abs(p[2] - q[2]) > 2)
                    ++marked;
            }
        RecordProperty(fmt::format("marked_{}", frames), fmt::format("{} of {}", marked, pieces));
        EXPECT_GT(pieces, width * height / 2000) << "the pieces are in view " << frames << " frames after";
        EXPECT_EQ(marked, 0) << "of " << pieces << " pixels of the pieces " << frames << " frames after";
    }
}

// A nurse's spit coming down on the floor ahead of the player, where the joints of its tiles cross, seen
// from above: its splash on the floor, through its life of 3 s, lets the floor's texture show.
TEST_P(OpenFloorPictureTest, ANursesSpitOnTheFloorLetsItsTextureShowThrough) {
    const auto [width, height] = GetParam();
    Enter(true);
    StepFrames(30);  // the camera settles above the player
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    engine::Object* copy = engine::Object::Instantiate(rc->nurseSalivaProjectile, Ahead(0.0f, 4.0f),
                                                       engine::Quaternion::Identity);
    ASSERT_NE(copy, nullptr);
    auto* spit = copy->GetComponent<ProjectileScript>();
    spit->speed = spit->dir = Vec3(0, -4, 0);
    spit->explodeRadius = 2.0f;
    spit->SetGunType(WeaponType::NurseSaliva);
    for (int i = 0; i < 120 && Count("NurseSaliva") == 0; ++i)
        StepFrames(1);
    ASSERT_EQ(Count("NurseSaliva"), 1) << "the spit came down on the floor";
    int stepped = 0;
    for (int frames : {30, 90, 160}) {
        StepFrames(frames - stepped);
        stepped = frames;
        const double kept = test_support::TextureKeptBehind(
            *runtime, FloorMarks(*runtime), fmt::format("spit_on_floor_{}_{}.png", Size(), frames), width,
            height);
        RecordProperty(fmt::format("kept_{}", frames), fmt::format("{:.3f}", kept));
        EXPECT_GE(kept, kMostTiles) << frames << " frames after the splash";
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, FloorMarkPictureTest, test_support::BothScreenSizes(),
                         test_support::ScreenSizeName);

INSTANTIATE_TEST_SUITE_P(ScreenSizes, OpenFloorPictureTest, test_support::BothScreenSizes(),
                         test_support::ScreenSizeName);

}  // namespace

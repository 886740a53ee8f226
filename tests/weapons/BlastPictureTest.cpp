#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "EffectPictures.hpp"
#include "Screenshots.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Transform.hpp"
#include "weapons/RocketLauncher.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec3;

using test_support::kMostTiles;
using test_support::TextureKeptBehind;

class BlastPictureTest : public test_support::LevelTenPictureFixture {};

TEST_P(BlastPictureTest, ARocketBurstingInTheCrowdLetsTheBattleShowThrough) {
    EnterLevelTenWith("RPG-7");
    StepUntil(12.0f);
    ASSERT_NE(FaceNearestEnemy(), nullptr) << "the crowd has come";
    StepFrames(1);
    auto* rpg = dynamic_cast<RocketLauncher*>(Loadout("RPG-7"));
    ASSERT_NE(rpg, nullptr);
    rpg->Fire(0.0f);
    for (int i = 0; i < 240 && !Exists("RocketExplosion"); ++i)
        StepFrames(1);
    ASSERT_TRUE(Exists("RocketExplosion")) << "the rocket burst";
    // Moments through the blast's life of 0.8 s: just after the burst, growing, fading.
    int stepped = 0;
    for (int frames : {1, 12, 24, 40}) {
        StepFrames(frames - stepped);
        stepped = frames;
        const auto kept =
            TextureKept({"RocketExplosion"}, fmt::format("rocket_blast_{}_{}.png", Size(), frames));
        EXPECT_GE(kept, kMostTiles) << frames << " frames after the burst";
    }
}

TEST_P(BlastPictureTest, AKillsBloodBurstLetsTheBattleShowThrough) {
    EnterLevelTenWith("AK-47");
    // Fire at the first of the crowd to come within 12 units, until one of them dies.
    for (int i = 0; i < 1200 && !(Nearest() < 12.0f && Now() > 4.0f); ++i)
        StepFrames(1);
    ASSERT_LT(Nearest(), 12.0f) << "the crowd has come";
    runtime->input().TouchDown(1, ThePlayer().InputController()->ShootThumbCenterToScreen());
    for (int i = 0; i < 600 && !Exists("DeadBlood"); ++i) {
        FaceNearestEnemy();
        StepFrames(1);
    }
    runtime->input().TouchUp(1);
    ASSERT_TRUE(Exists("DeadBlood")) << "a zombie was killed";
    int stepped = 0;
    for (int frames : {1, 15, 30, 50}) {
        StepFrames(frames - stepped);
        stepped = frames;
        if (!Exists("DeadBlood")) break;
        const auto kept = TextureKept({"DeadBlood"}, fmt::format("kill_blood_{}_{}.png", Size(), frames));
        EXPECT_GE(kept, kMostTiles) << frames << " frames after the kill";
    }
}

// Every blast of the game, halfway through its life, ahead of the player on the reticle's line (the spit's
// splash, a small one, where a nurse's spit lands at the player's feet), in front of the arena's middle wall,
// as large as its template draws it: the rocket's blast is the same whether a rocket, a missile or a bomb
// made it.
class EveryBlastPictureTest : public test_support::OpenFloorPictureFixture {
protected:
    struct Blast {
        const char* what;
        const char* name;
        float life;
        float ahead;  // of the player
    };
    // The blast made, stepped to half its life, drawn with and without its renderers, and put away.
    void ExpectSeenThrough(const Blast& c, const char* view) {
        const auto [width, height] = GetParam();
        engine::Object* blast = engine::Object::Instantiate(
            runtime->resources().GetTemplate(c.name), Ahead(0.7f, c.ahead), engine::Quaternion::Identity);
        ASSERT_NE(blast, nullptr) << c.what;
        StepFrames(static_cast<int>(c.life * 30.0f));
        const std::string file = fmt::format("blast_{}{}_{}x{}.png", c.what, view, width, height);
        EXPECT_GE(TextureKeptBehind(*runtime, {blast}, file, width, height), kMostTiles) << c.what << view;
        engine::Object::Destroy(blast);
        StepFrames(1);
    }
    static constexpr Blast kRocket{"rocket", "RocketExplosion", 0.8f, 8.0f};
    static constexpr Blast kBoomer{"boomer", "BoomerExplosion", 1.0f, 8.0f};
};

TEST_P(EveryBlastPictureTest, HalfwayThroughItsLifeEveryBlastLetsTheArenaShowThrough) {
    Enter();
    const Blast cases[] = {kRocket,
                           {"missile", "RocketExplosion", 0.8f, 8.0f},
                           {"bomb", "RocketExplosion", 0.8f, 8.0f},
                           kBoomer,
                           {"spit", "SalivaExplosion", 0.5f, 2.5f}};
    for (const Blast& c : cases)
        ExpectSeenThrough(c, "");
}

TEST_P(EveryBlastPictureTest, SeenFromAboveTheLargestBlastsLetTheArenaShowThrough) {
    Enter(true);
    StepFrames(30);  // the camera settles above the player
    // Nearer the player, where the camera looks down.
    for (Blast c : {kRocket, kBoomer}) {
        c.ahead = 3.0f;
        ExpectSeenThrough(c, "_above");
    }
}

// A zombie blown apart by a rocket on the open floor: its dead body's six pieces lie on the floor and
// drift apart over it, none standing or floating, while the pool keeps the body.
class ExplodedBodyTest : public test_support::OpenFloorPictureFixture {};

TEST_P(ExplodedBodyTest, ARocketsVictimFallsApartInPiecesThatDriftOverTheFloor) {
    const auto [width, height] = GetParam();
    Enter();
    engine::Object* body = ZombieBlownApart(8.0f);
    ASSERT_NE(body, nullptr);
    auto spread = [&] {
        Vec3 middle(0);
        for (engine::Transform* part : body->transform().children())
            middle += part->position() / 6.0f;
        float sum = 0.0f;
        for (engine::Transform* part : body->transform().children()) {
            const Vec3 d = part->position() - middle;
            sum += std::sqrt(d.x * d.x + d.z * d.z) / 6.0f;
        }
        return sum;
    };
    const float before = spread();
    StepFrames(60);
    test_support::CaptureAndKeep(*runtime, fmt::format("exploded_body_{}x{}.png", width, height), width,
                                 height);
    EXPECT_GT(spread(), before + 0.5f) << "the pieces drifted apart";
    for (engine::Transform* part : body->transform().children()) {
        float low = 1e9f, high = -1e9f;
        for (const Vec3& v : part->object().GetComponent<engine::MeshFilter>()->mesh()->vertices()) {
            const float y = part->TransformPoint(v).y - kFloor;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        EXPECT_GE(low, -0.01f) << part->object().name() << " above the floor";
        EXPECT_LE(low, 0.05f) << part->object().name() << " on the floor";
        EXPECT_LE(high, 0.6f) << part->object().name() << " lies down";
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, EveryBlastPictureTest, test_support::BothScreenSizes(),
                         test_support::ScreenSizeName);

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ExplodedBodyTest, test_support::BothScreenSizes(),
                         test_support::ScreenSizeName);

INSTANTIATE_TEST_SUITE_P(ScreenSizes, BlastPictureTest, test_support::BothScreenSizes(),
                         test_support::ScreenSizeName);

}  // namespace

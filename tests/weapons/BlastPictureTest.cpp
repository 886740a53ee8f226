#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ArenaFixture.hpp"
#include "BattleFixture.hpp"
#include "EffectPictures.hpp"
#include "Screenshots.hpp"
#include "WeaponArenaFixture.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/BattleEnemy.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Transform.hpp"
#include "weapons/RocketLauncher.hpp"

namespace {

using namespace Dreadkin;
using engine::Vec3;
using test_support::TextureKeptBehind;

// Level 10 of the arena with its waves, one weapon in hand, and a moment of the battle drawn with the
// effects of one template and without them (its renderers switched off for the second capture, so both
// pictures are of the same frame).
class BlastPictureTest : public test_support::ArenaFixture,
                         public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void EnterLevelTenWith(const char* weapon) {
        const auto [width, height] = GetParam();
        runtime->SetScreenSize(width, height);
        EnterArena([&](GameState& s) {
            s.SetLevelNum(10);
            AddToLoadout(s, weapon);
        });
        ThePlayer().ChangeWeapon(Loadout(weapon));
    }
    float Now() const { return runtime->clock().time(); }
    void StepUntil(float t) {
        while (Now() < t)
            StepFrames(1);
    }
    // The living enemy nearest the player, with the camera and the player turned to face it.
    BattleEnemy* FaceNearestEnemy() {
        const Vec3 me = ThePlayer().GetTransform()->position();
        BattleEnemy* nearest = nullptr;
        float best = 1e9f;
        for (const auto& [name, enemy] : Battle().GetEnemies()) {
            if (enemy->IsDead()) continue;
            const float d = engine::Vector3::Distance(enemy->GetPosition(), me);
            if (d < best) {
                best = d;
                nearest = enemy.get();
            }
        }
        if (!nearest) return nullptr;
        // The reticle's line runs 0.7 to the right of the player's.
        const Vec3 to = nearest->GetPosition() - me;
        const float across = std::asin(std::min(1.0f, 0.7f / std::max(0.7f, best)));
        Battle().GetCamera()->angelH = (std::atan2(to.x, to.z) - across) * 180.0f / 3.14159265f;
        return nearest;
    }
    // How far the nearest living enemy is from the player.
    float Nearest() {
        const Vec3 me = ThePlayer().GetTransform()->position();
        float best = 1e9f;
        for (const auto& [name, enemy] : Battle().GetEnemies())
            if (!enemy->IsDead()) best = std::min(best, engine::Vector3::Distance(enemy->GetPosition(), me));
        return best;
    }
    bool Exists(const char* name) const {
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested()) return true;
        return false;
    }
    // The share of textured tiles that keep their texture behind the live objects named `effect`.
    double TextureKept(const char* effect, const std::string& file) {
        std::vector<engine::Object*> shown;
        for (engine::Object* o : runtime->objects())
            if (o->name() == effect && !o->destroyRequested()) shown.push_back(o);
        return TextureKeptBehind(*runtime, shown, file, GetParam().first, GetParam().second);
    }
    std::string Size() const { return fmt::format("{}x{}", GetParam().first, GetParam().second); }
};

// Most textured tiles of the view keep a third of their texture through every moment of the effect.
constexpr double kMostTiles = 0.9;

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
            TextureKept("RocketExplosion", fmt::format("rocket_blast_{}_{}.png", Size(), frames));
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
        const auto kept = TextureKept("DeadBlood", fmt::format("kill_blood_{}_{}.png", Size(), frames));
        EXPECT_GE(kept, kMostTiles) << frames << " frames after the kill";
    }
}

// Every blast of the game, halfway through its life, ahead of the player on the reticle's line (the spit's
// splash, a small one, where a nurse's spit lands at the player's feet), in front of the arena's middle wall,
// as large as its template draws it: the rocket's blast is the same whether a rocket, a missile or a bomb
// made it.
class EveryBlastPictureTest : public test_support::WeaponArenaFixture,
                              public ::testing::WithParamInterface<std::pair<int, int>> {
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
    runtime->SetScreenSize(GetParam().first, GetParam().second);
    EnterWith("RPG-7");
    const Blast cases[] = {kRocket,
                           {"missile", "RocketExplosion", 0.8f, 8.0f},
                           {"bomb", "RocketExplosion", 0.8f, 8.0f},
                           kBoomer,
                           {"spit", "SalivaExplosion", 0.5f, 2.5f}};
    for (const Blast& c : cases)
        ExpectSeenThrough(c, "");
}

TEST_P(EveryBlastPictureTest, SeenFromAboveTheLargestBlastsLetTheArenaShowThrough) {
    runtime->SetScreenSize(GetParam().first, GetParam().second);
    EnterWith("RPG-7", true);
    StepFrames(30);  // the camera settles above the player
    // Nearer the player, where the camera looks down.
    for (Blast c : {kRocket, kBoomer}) {
        c.ahead = 3.0f;
        ExpectSeenThrough(c, "_above");
    }
}

// A zombie blown apart by a rocket on the open floor: its dead body's six pieces lie on the floor and
// drift apart over it, none standing or floating, while the pool keeps the body.
class ExplodedBodyTest : public test_support::WeaponArenaFixture,
                         public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ExplodedBodyTest, ARocketsVictimFallsApartInPiecesThatDriftOverTheFloor) {
    const auto [width, height] = GetParam();
    runtime->SetScreenSize(width, height);
    EnterWith("RPG-7");
    Camera().angelH = 90.0f;
    StepFrames(1);
    auto zombie = std::make_shared<Zombie>();
    test_support::RegisterEnemy(Battle(), zombie, EnemyType::E_ZOMBIE, Ahead(0.7f, 8.0f) - Vec3(0, 1, 0));
    Battle().ModifyEnemyNum(1);
    StepFrames(1);
    Loadout("RPG-7")->Fire(0.0f);
    for (int i = 0; i < 120 && zombie->GetState() != Enemy::DEAD_STATE; ++i)
        StepFrames(1);
    ASSERT_EQ(zombie->GetState(), Enemy::DEAD_STATE);
    engine::Object* body = nullptr;
    for (engine::Object* o : runtime->objects())
        if (o->name() == "Zombie_DeadBody" && o->activeInHierarchy()) body = o;
    ASSERT_NE(body, nullptr) << "the body blew apart";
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

INSTANTIATE_TEST_SUITE_P(ScreenSizes, EveryBlastPictureTest,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320)),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ExplodedBodyTest,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320)),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

INSTANTIATE_TEST_SUITE_P(ScreenSizes, BlastPictureTest,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320)),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

}  // namespace

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "BattleFixture.hpp"
#include "BattleWorld.hpp"
#include "enemies/Hunter.hpp"
#include "enemies/Tank.hpp"
#include "enemies/Zombie.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Object.hpp"
#include "waves/ArenaTriggerFromConfigScript.hpp"

namespace {

using namespace Dreadkin;

// The flat map with a grave and two doors north of the player and the wave director, the shipped
// ResourceConfig with the real enemy templates, and a level of one hunter and one tank out of the grave
// and one of each through the doors.
class HuntersAndTanks : public test_support::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        runtime->scenes().Register("Dreadkin_Graveyard", [this](engine::Runtime& rt) {
            BuildFlatMap();
            StartGame(waves_test::WithSpawnTable(ShippedConfigText(), level));
            engine::Object* grave = rt.CreateObject("Grave");
            grave->SetTag("Grave");
            grave->transform().SetPosition({0, kFloor, 25});
            grave->transform().SetLocalScale({4, 1, 3});
            for (float x : {-12.0f, 12.0f}) {
                engine::Object* door = rt.CreateObject("Door");
                door->SetTag("Door");
                door->transform().SetPosition({x, kFloor, 30});
            }
            rt.CreateObject("WaveDirector")->AddComponent<ArenaTriggerFromConfigScript>();
        });
    }

    // Within the grave's width around its place, or at one of the doors (an enemy a step past it).
    static void ExpectCameFrom(const engine::Vec3& at, bool fromGrave, const char* name) {
        if (fromGrave) {
            EXPECT_NEAR(at.x, 0.0f, 2.0f) << name << " comes out of the grave";
            EXPECT_NEAR(at.z, 25.0f, 1.5f) << name;
        } else {
            EXPECT_NEAR(std::abs(at.x), 12.0f, 1.0f) << name << " comes through a door";
            EXPECT_NEAR(at.z, 30.0f, 1.0f) << name;
        }
    }

    std::string level = R"(<Level>
              <Wave intermission="0"><Round intermission="0">
                <Enemy id="hunter" count="1" from="grave"/><Enemy id="tank" count="1" from="grave"/>
                <Enemy id="hunter" count="1" from="door"/><Enemy id="tank" count="1" from="door"/>
              </Round></Wave></Level>)";
};

// The table's oddities play by its rules: an id that is no kind is a zombie, a source that is not a
// door a grave; no entry is lost.
TEST_F(HuntersAndTanks, AnUnknownKindComesAsAZombieAndAnUnknownSourceOutOfTheGrave) {
    level = R"(<Level><Wave intermission="0"><Round intermission="0">
        <Enemy id="ghoul" count="1" from="door"/><Enemy id="nurse" count="1" from="sky"/>
        <Enemy id="Hunter" count="1" from="Door"/>
      </Round></Wave></Level>)";
    runtime->LoadSceneNow("Dreadkin_Graveyard");
    StepFrames(1);
    TakeTheBattlesPlayer();
    struct Expected {
        const char* name;
        EnemyType kind;
        bool fromGrave;
    };
    const Expected expected[] = {{"E_1", EnemyType::E_ZOMBIE, false},
                                 {"E_2", EnemyType::E_NURSE, true},
                                 {"E_3", EnemyType::E_ZOMBIE, true}};
    for (std::size_t n = 0; n < std::size(expected); ++n) {
        const Expected& e = expected[n];
        // Each looked at as it comes, while one from the grave still rises.
        ASSERT_TRUE(StepUntil([&] { return Scene().GetEnemies().size() == n + 1; }, 2.0f)) << e.name;
        auto* enemy = static_cast<Enemy*>(Scene().GetEnemyByID(e.name));
        ASSERT_NE(enemy, nullptr) << e.name;
        EXPECT_EQ(enemy->EnemyType(), e.kind) << e.name;
        EXPECT_EQ(dynamic_cast<Zombie*>(enemy) != nullptr, e.kind == EnemyType::E_ZOMBIE) << e.name;
        EXPECT_EQ(enemy->GetState() == Enemy::GRAVEBORN_STATE, e.fromGrave) << e.name;
        ExpectCameFrom(enemy->EnemyObject()->transform().position(), e.fromGrave, e.name);
    }
    EXPECT_TRUE(LogContains("GameParametersXML: Enemy id=\"ghoul\" is no enemy kind, zombies are used"));
    EXPECT_TRUE(
        LogContains("GameParametersXML: Enemy from=\"sky\" is neither grave nor door, a grave is used"));
}

TEST_F(HuntersAndTanks, TheDirectorBringsTheRealKindsOutOfAGraveAndThroughTheDoors) {
    runtime->LoadSceneNow("Dreadkin_Graveyard");
    StepFrames(1);
    TakeTheBattlesPlayer();
    ASSERT_TRUE(StepUntil([&] { return Scene().GetEnemies().size() == 4; }, 3.0f));

    struct Expected {
        const char* name;
        EnemyType kind;
        bool fromGrave;
        float hp;
    };
    const Expected expected[] = {
        {"E_1", EnemyType::E_HUNTER, true, 400},
        {"E_2", EnemyType::E_TANK, true, 1500},
        {"E_3", EnemyType::E_HUNTER, false, 400},
        {"E_4", EnemyType::E_TANK, false, 1500},
    };
    std::map<std::string, float> startDistance;
    for (const Expected& e : expected) {
        auto* enemy = static_cast<Enemy*>(Scene().GetEnemyByID(e.name));
        ASSERT_NE(enemy, nullptr) << e.name;
        EXPECT_EQ(enemy->EnemyType(), e.kind) << e.name;
        if (e.kind == EnemyType::E_HUNTER)
            EXPECT_NE(dynamic_cast<Hunter*>(enemy), nullptr) << e.name;
        else
            EXPECT_NE(dynamic_cast<Tank*>(enemy), nullptr) << e.name;
        EXPECT_FALSE(enemy->IsElite()) << e.name << ": never elite at level 1";
        EXPECT_FLOAT_EQ(enemy->HP(), e.hp) << e.name;
        engine::Object* model = enemy->EnemyObject();
        ASSERT_NE(model, nullptr);
        // The shipped model, from the kind's pool: it walks with its character controller.
        EXPECT_NE(model->GetComponent<engine::CharacterController>(), nullptr) << e.name;
        EXPECT_NE(model->transform().Find("Audio"), nullptr) << e.name;
        const engine::Vec3 at = model->transform().position();
        // Walking already: the doors' enemies come 0.3 s apart.
        ExpectCameFrom(at, e.fromGrave, e.name);
        if (e.fromGrave && e.kind == EnemyType::E_HUNTER) {
            EXPECT_EQ(enemy->GetState(), Enemy::GRAVEBORN_STATE) << e.name << " still rises";
            EXPECT_LT(at.y, kFloor) << e.name << " from below the ground";
        } else {
            // The director lifts a tank two units, which the grave's two-unit drop takes back: it stands
            // up at once.
            EXPECT_NE(enemy->GetState(), Enemy::GRAVEBORN_STATE) << e.name;
            EXPECT_NEAR(at.y, e.kind == EnemyType::E_TANK && !e.fromGrave ? kFloor + 2.0f : kFloor, 0.6f)
                << e.name;
        }
        startDistance[e.name] = engine::Vector3::Distance(at, PlayerModel().transform().position());
    }
    EXPECT_NE(Scene().GetEnemyByID("E_3")->EnemyObject()->transform().position().x,
              Scene().GetEnemyByID("E_4")->EnemyObject()->transform().position().x)
        << "the doors take turns";

    // Out of the ground and after the player: every one has left the grave and come closer.
    for (int i = 0; i < 600; ++i) {
        runtime->Step(1.0f / 60.0f);
        ThePlayer().GetFullyHealed();
    }
    for (const Expected& e : expected) {
        auto* enemy = static_cast<Enemy*>(Scene().GetEnemyByID(e.name));
        ASSERT_NE(enemy, nullptr) << e.name;
        EXPECT_NE(enemy->GetState(), Enemy::GRAVEBORN_STATE) << e.name;
        EXPECT_NE(enemy->GetState(), Enemy::DEAD_STATE) << e.name;
        const engine::Vec3 at = enemy->EnemyObject()->transform().position();
        EXPECT_GT(at.y, kFloor - 0.5f) << e.name << " stands on the floor";
        EXPECT_LT(engine::Vector3::Distance(at, PlayerModel().transform().position()),
                  startDistance[e.name] - 3.0f)
            << e.name << " comes for the player";
    }
}

}  // namespace

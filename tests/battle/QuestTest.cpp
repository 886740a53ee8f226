/*
 * Runs the battle's missions (bombs, kill-all, survival) and the spawn triggers and bomb spots
 * they depend on inside a started battle scene. The fixture builds the props the battle code looks
 * up by name or tag, each with a "glow" child whose renderer shows whether the prop is lit.
 * Planting needs time to pass, so tests alternate a runtime frame with the logic of the spot or
 * the player until the clock reaches an end time. A quest is first handed to the scene, then
 * fetched back, initialised and driven by hand through DoLogic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.hpp"
#include "battle/BombQuest.hpp"
#include "battle/BombSpot.hpp"
#include "battle/GameScene.hpp"
#include "battle/KillAllQuest.hpp"
#include "battle/SpawnTrigger.hpp"
#include "battle/SurvivalQuest.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Content.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"

namespace {

using namespace Dreadkin;

// A trigger whose answer the test sets.
class FakeTrigger : public SpawnTrigger {
public:
    using SpawnTrigger::SpawnTrigger;
    // Reads the flag at each call, so a test can turn a registered trigger from spawning to
    // finished midway, as the kill-all test does.
    bool AlreadyMaxSpawned() const override { return done; }
    bool done = false;
};

class QuestTest : public test_support::BattleFixture {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called by hand, and before
        // the battle starts.
        BattleFixture::SetUp();
        StartBattle();
    }
    // An object with a hidden "glow" child that has a renderer, on the floor at `at`.
    engine::Object* WithGlow(const std::string& name, const engine::Vec3& at, const std::string& tag = "") {
        engine::Object* o = runtime->CreateObject(name);
        // Without a tag the object stays out of the "BombSpot" objects that CreateBombSpots
        // gathers.
        if (!tag.empty()) o->SetTag(tag);
        o->transform().SetPosition(at);
        engine::Object* glow = runtime->CreateObject("glow");
        glow->transform().SetParent(&o->transform(), false);
        glow->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive("Cube"));
        // The renderer starts disabled, so a later true from Glows means that the code under test
        // switched it on.
        glow->AddComponent<engine::MeshRenderer>()->SetEnabled(false);
        return o;
    }
    // The object needs a "glow" child with a renderer, as WithGlow makes it: neither lookup is
    // checked for null.
    static bool Glows(engine::Object& o) {
        return o.transform().Find("glow")->object().GetComponent<engine::Renderer>()->enabled();
    }
    // A zombie that stands where it is put.
    std::shared_ptr<test_support::EnemyProbe<Zombie>> StandingZombie(const engine::Vec3& at) {
        auto zombie = Spawn<Zombie>(EnemyType::E_ZOMBIE, at);
        // A zombie that ran would change its distance from the spot, and with it the side of the
        // five-unit limit that a case is about.
        zombie->runSpeed = 0.0f;
        return zombie;
    }
    // A spot of the battle made as CreateBombSpots makes them, at `at`.
    std::shared_ptr<BombSpot> Spot(const engine::Vec3& at) {
        // Nothing here puts the spot in the scene's list, so the test has to step it itself
        // through Plant.
        auto spot = std::make_shared<BombSpot>();
        spot->bombSpotObj = WithGlow("Spot", at);
        spot->Init();
        return spot;
    }
    // Steps the spot each frame for `seconds`, as the player does while it stands there.
    void Plant(BombSpot& spot, float seconds) {
        // The end is taken from the clock, so the loop runs past it by less than a frame; calls in
        // a row add up, as 2.5 and 2.6 seconds make 5.1.
        const float end = runtime->clock().time() + seconds;
        while (runtime->clock().time() < end) {
            runtime->Step(1.0f / 60.0f);
            // Healing each frame keeps an enemy near the spot from wearing the player down over
            // the seconds that planting takes.
            ThePlayer().GetFullyHealed();
            spot.DoLogic();
        }
    }
};

TEST_F(QuestTest, TriggersAllMaxSpawnedNeedsATriggerAndEveryOneFinished) {
    struct Case {
        std::vector<bool> done;
        bool destroyOneUnfinished;
        bool all;
    };
    // The first row fixes the empty case: no triggers gives false, not the true that a plain "all
    // of them" loop would give. A mission therefore can't count the spawning as over before a
    // trigger has registered.
    const Case cases[] = {
        {{}, false, false},
        {{false}, false, false},
        {{true}, false, true},
        {{true, false}, false, false},
        {{true, true, true}, false, true},
        // A trigger that is gone spawns nothing more.
        {{true}, true, true},
    };
    for (const Case& c : cases) {
        // Loading the scene again gives each row a battle without the triggers of the row before,
        // which is why Scene() is asked for only after the load.
        runtime->LoadSceneNow("Dreadkin_Flat");
        StepFrames(1);
        GameScene& scene = Scene();
        for (bool done : c.done) {
            auto* trigger = runtime->CreateObject("Trigger")->AddComponent<FakeTrigger>();
            trigger->done = done;
            scene.AddTrigger(trigger);
        }
        if (c.destroyOneUnfinished) {
            // This trigger's done flag stays false, so if it were still counted the answer would
            // be false; the last row expects true.
            auto* gone = runtime->CreateObject("Gone")->AddComponent<FakeTrigger>();
            scene.AddTrigger(gone);
            engine::Object::Destroy(&gone->object());
            // Destroy only requests the destruction, so a frame is run to carry it out before the
            // question is asked.
            StepFrames(1);
        }
        EXPECT_EQ(scene.TriggersAllMaxSpawned(), c.all) << c.done.size() << " triggers";
    }
}

TEST_F(QuestTest, ASpotIsPlantedInFiveSecondsUnlessALiveEnemyComesWithinFive) {
    struct Case {
        float zombieDistance;  // from the spot; 0: no zombie
        bool zombieDead;
        BombSpotState after;
    };
    const Case cases[] = {
        {0, false, BombSpotState::Installed},
        {6, false, BombSpotState::Installed},
        {4, false, BombSpotState::UnInstalled},
        {4, true, BombSpotState::Installed},
    };
    float x = -60;
    for (const Case& c : cases) {
        // The rows stand at x -30, 0, 30 and 60, far enough apart that a zombie of one row is
        // never within five of another row's spot.
        x += 30;
        std::shared_ptr<BombSpot> spot = Spot({x, kFloor, 40});
        std::shared_ptr<test_support::EnemyProbe<Zombie>> zombie;
        if (c.zombieDistance > 0) {
            zombie = StandingZombie({x + c.zombieDistance, kFloor, 40});
            if (c.zombieDead) {
                // A corpse, not yet taken away.
                zombie->SetState(Enemy::DEAD_STATE);
                // The dead time lies 100 seconds ahead, far beyond the 5.1 seconds stepped below,
                // so the row is about a corpse that is still there and not about one already
                // removed.
                zombie->deadTime = runtime->clock().time() + 100.0f;
            }
        }
        EXPECT_EQ(spot->GetSpotState(), BombSpotState::UnInstalled);
        spot->Install();
        EXPECT_TRUE(spot->isInstalling());
        Plant(*spot, 2.5f);
        if (c.after == BombSpotState::Installed) {
            // 2.5 of the 5 seconds is a progress of 0.5. The tolerance of 0.01 stands for 0.05
            // seconds, which covers the part of a frame by which Plant overshoots.
            EXPECT_NEAR(spot->GetInstallingProgress(), 0.5f, 0.01f);
            EXPECT_TRUE(spot->isInstalling());
        }
        // This brings the total to 5.1 seconds, just over the time a planting takes. In the row
        // with a live zombie at 4 the spot must be back at UnInstalled by now.
        Plant(*spot, 2.6f);
        EXPECT_EQ(spot->GetSpotState(), c.after) << "zombie at " << c.zombieDistance;
        EXPECT_EQ(Glows(*spot->bombSpotObj), c.after == BombSpotState::Installed);
        // The enemy list belongs to the scene, which all rows share, so it is emptied before the
        // next spot is tried.
        if (zombie) Scene().GetEnemies().clear();
    }
}

TEST_F(QuestTest, ThePlayerStandsInASpotWithinItsRadiusUntilPlantingBegins) {
    std::shared_ptr<BombSpot> spot = Spot({0, kFloor + 1, 10});
    struct Case {
        float z;
        bool in;
    };
    // With the spot at z 10 and a radius of 5 the edges are at z 5 and 15; the rows test 0.1 to
    // either side of both, and the centre.
    const Case cases[] = {{5.1f, true}, {14.9f, true}, {4.9f, false}, {15.1f, false}, {10, true}};
    for (const Case& c : cases) {
        PlacePlayer({0, kFloor, c.z});
        EXPECT_EQ(spot->CheckInSpot(), c.in) << c.z;
    }
    spot->Install();
    EXPECT_FALSE(spot->CheckInSpot()) << "a spot being planted takes no one in";
}

TEST_F(QuestTest, ThePlayerStepsEverySpotAndKeepsTheOneItStandsInOrPlants) {
    for (float x : {-20.0f, 0.0f, 20.0f})
        WithGlow("Spot", {x, kFloor + 1, 30}, "BombSpot");
    Scene().CreateBombSpots();
    // This is a copy, so sorting it leaves the scene's own order alone, while the shared pointers
    // still lead to the same spots.
    std::vector<std::shared_ptr<BombSpot>> spots = Scene().GetBombSpots();
    ASSERT_EQ(spots.size(), 3u);
    // CreateBombSpots picks at random, so its order says nothing about position. Sorted by x,
    // index 0 is the spot at -20 and index 2 the one at 20.
    std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) {
        return a->bombSpotObj->transform().position().x < b->bombSpotObj->transform().position().x;
    });
    PlacePlayer({0, kFloor, -20});
    ThePlayer().CheckBombSpot();
    EXPECT_EQ(ThePlayer().BombSpot(), nullptr);
    // Two units from the spot at (20, 30), and 20 or more from the others.
    PlacePlayer({20, kFloor, 28});
    ThePlayer().CheckBombSpot();
    EXPECT_EQ(ThePlayer().BombSpot(), spots[2].get());
    // Planting the first keeps it, as the last spot that is planted or stood in.
    spots[0]->Install();
    // Out of reach of all three spots, so only the planting can make spots[0] the player's spot.
    PlacePlayer({0, kFloor, -20});
    ThePlayer().CheckBombSpot();
    EXPECT_EQ(ThePlayer().BombSpot(), spots[0].get());
    // Each call steps every spot: the planting finishes through it.
    const float end = runtime->clock().time() + 5.1f;
    while (runtime->clock().time() < end) {
        runtime->Step(1.0f / 60.0f);
        ThePlayer().CheckBombSpot();
    }
    EXPECT_EQ(spots[0]->GetSpotState(), BombSpotState::Installed);
    // A finished spot is neither being planted nor open to stand in, so the player lets go of it.
    EXPECT_EQ(ThePlayer().BombSpot(), nullptr);
}

TEST_F(QuestTest, CreateBombSpotsKeepsThreeOfTheTaggedObjectsAtRandomAndDestroysTheRest) {
    std::vector<engine::Object*> tagged;
    for (int i = 0; i < 5; ++i)
        tagged.push_back(WithGlow("Spot", {i * 10.0f, kFloor, 30}, "BombSpot"));
    Scene().CreateBombSpots();
    const auto& spots = Scene().GetBombSpots();
    ASSERT_EQ(spots.size(), 3u);
    for (const auto& spot : spots) {
        EXPECT_FLOAT_EQ(spot->spotRadius, 5.0f);
        EXPECT_FLOAT_EQ(spot->installTimeTakes, 5.0f);
        EXPECT_TRUE(spot->bombSpotObj->activeInHierarchy());
        EXPECT_FALSE(spot->bombSpotObj->destroyRequested());
    }
    // Five tagged objects less three kept leaves two. No frame has run since CreateBombSpots, so
    // the dropped objects are only marked and their pointers can still be read.
    EXPECT_EQ(
        std::count_if(tagged.begin(), tagged.end(), [](engine::Object* o) { return o->destroyRequested(); }),
        2);
}

TEST_F(QuestTest, TheBombMissionCountsPlantedSpotsThenWantsThePlayerAtTheExit) {
    engine::Object* exit = WithGlow("Exit", {30, kFloor + 1, -30});
    // The exit is lit beforehand, so finding it dark after Init proves that Init switched it off;
    // WithGlow alone would have left it dark.
    exit->transform().Find("glow")->object().GetComponent<engine::Renderer>()->SetEnabled(true);
    for (float x : {-20.0f, 0.0f, 20.0f})
        WithGlow("Spot", {x, kFloor + 1, 30}, "BombSpot");
    Scene().CreateBombSpots();
    Scene().SetQuest(std::make_unique<BombQuest>());
    // The scene owns the quest from here on. The unchecked cast is valid because the line above
    // has just set a BombQuest.
    auto& quest = static_cast<BombQuest&>(*Scene().GetQuest());
    quest.Init();
    EXPECT_EQ(quest.GetQuestType(), QuestType::Bomb);
    EXPECT_FALSE(Glows(*exit)) << "the exit is dark until every bomb is planted";
    // The first number is the bombs still to plant, not those planted, so it falls from 3/3 to 1/3
    // before the text changes.
    EXPECT_EQ(quest.GetQuestInfo(), "Mission: Bomb 3/3");

    const auto& spots = Scene().GetBombSpots();
    const std::string texts[] = {"Mission: Bomb 2/3", "Mission: Bomb 1/3",
                                 "Mission: Bomb Complete, Get to The Exit!"};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        spots[i]->Install();
        Plant(*spots[i], 5.1f);
        EXPECT_EQ(quest.GetQuestInfo(), texts[i]);
        EXPECT_EQ(Glows(*exit), i == 2);
    }
    // Planting every bomb is only half of the mission: BombCompleted is true here while
    // QuestCompleted still waits for the player to reach the exit.
    EXPECT_TRUE(quest.BombCompleted());
    PlacePlayer({27.9f, kFloor, -30});  // 2.1 from the exit
    quest.DoLogic();
    EXPECT_FALSE(quest.QuestCompleted());
    // Now 1.9 from the exit. With the 2.1 that failed above, this puts the edge of the exit's
    // reach between the two.
    PlacePlayer({28.1f, kFloor, -30});
    quest.DoLogic();
    EXPECT_TRUE(quest.QuestCompleted());
    EXPECT_EQ(quest.GetQuestInfo(), "Mission Complete");
}

TEST_F(QuestTest, ABombMissionWithoutAnExitSaysSoAndNeverEnds) {
    // A battle with fewer than three tagged objects is allowed: the list then holds this one spot,
    // and planting it completes the bombs.
    WithGlow("Spot", {0, kFloor + 1, 30}, "BombSpot");
    Scene().CreateBombSpots();
    Scene().SetQuest(std::make_unique<BombQuest>());
    auto& quest = static_cast<BombQuest&>(*Scene().GetQuest());
    quest.Init();
    EXPECT_TRUE(LogContains("BombQuest: no \"Exit\" in the battle, the mission cannot be completed"));
    Scene().GetBombSpots()[0]->Install();
    Plant(*Scene().GetBombSpots()[0], 5.1f);
    EXPECT_TRUE(quest.BombCompleted());
    for (float x : {0.0f, 30.0f, -30.0f}) {
        PlacePlayer({x, kFloor, 0});
        quest.DoLogic();
        EXPECT_FALSE(quest.QuestCompleted());
    }
}

TEST_F(QuestTest, TheKillAllMissionShowsUpToNineLeftAndEndsWhenTheTriggersAreDoneAndNoneAreLeft) {
    Scene().SetQuest(std::make_unique<KillAllQuest>());
    auto& quest = static_cast<KillAllQuest&>(*Scene().GetQuest());
    quest.Init();
    EXPECT_EQ(quest.GetQuestType(), QuestType::KillAll);
    struct Case {
        int enemies;
        const char* text;
    };
    // The texts change between 10 and 9: from ten enemies up the number is hidden, from nine down
    // it is shown.
    const Case cases[] = {{12, "Mission: Kill Them All  ???"},
                          {10, "Mission: Kill Them All  ???"},
                          {9, "Mission: Kill Them All  9"},
                          {7, "Mission: Kill Them All  7"},
                          {0, "Mission: Kill Them All  0"}};
    for (const Case& c : cases) {
        // ModifyEnemyNum takes a change and not a total, so the row's target less the present
        // number is passed: going from 12 to 10 passes -2.
        Scene().ModifyEnemyNum(c.enemies - Scene().EnemyNum());
        quest.DoLogic();
        EXPECT_EQ(quest.EnemyLeft(), c.enemies);
        EXPECT_EQ(quest.GetQuestInfo(), c.text);
        // This holds even in the row with 0 left, because TriggersAllMaxSpawned answers false for
        // an empty list.
        EXPECT_FALSE(quest.QuestCompleted()) << "no trigger has registered";
    }
    auto* trigger = runtime->CreateObject("Trigger")->AddComponent<FakeTrigger>();
    Scene().AddTrigger(trigger);
    quest.DoLogic();
    EXPECT_FALSE(quest.QuestCompleted()) << "the trigger has more to spawn";
    trigger->done = true;
    // The trigger is finished now, so the single enemy is all that keeps the mission open; above
    // it was the other way round, with no enemy and an unfinished trigger.
    Scene().ModifyEnemyNum(1);
    quest.DoLogic();
    EXPECT_FALSE(quest.QuestCompleted()) << "one left";
    Scene().ModifyEnemyNum(-1);
    quest.DoLogic();
    EXPECT_TRUE(quest.QuestCompleted());
    EXPECT_EQ(quest.GetQuestInfo(), "Mission Complete");
    Scene().ModifyEnemyNum(3);
    quest.DoLogic();
    EXPECT_TRUE(quest.QuestCompleted()) << "a completed mission stays completed";
}

TEST_F(QuestTest, TheSurvivalMissionCountsNoTime) {
    // Moves the clock on first, so that StartedTime matching it shows that Init takes the current
    // time.
    StepFrames(90);
    Scene().SetQuest(std::make_unique<SurvivalQuest>());
    auto& quest = static_cast<SurvivalQuest&>(*Scene().GetQuest());
    quest.Init();
    EXPECT_EQ(quest.GetQuestType(), QuestType::Survival);
    EXPECT_FLOAT_EQ(quest.StartedTime(), runtime->clock().time());
    StepFrames(600);
    quest.DoLogic();
    // The text stays at "00:00" after 600 more frames and the mission stays open.
    EXPECT_EQ(quest.GetQuestInfo(), "00:00");
    EXPECT_FALSE(quest.QuestCompleted());
}

}  // namespace

/*
 * Exercises what enemies have in common, mostly through zombies: state changes, hits, clip rules,
 * death and payout, corpses, pooled bodies, falling out of the map and the walk towards the
 * player. A test places an enemy and the player in a running battle, forces a state, a hit or a
 * field, and then steps. DoLogic steps a single enemy by hand, while StepFrames runs frames of the
 * whole battle, with its clock, physics and enemy table. Hits and deaths are split over two calls,
 * so most death tests hit first and step afterwards. Table tests run their rows in one battle and
 * therefore clear or subtract what earlier rows left behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BattleFixture.hpp"
#include "battle/DamageProperty.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ObjectPool.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyStates.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Animation.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace {

using namespace Dreadkin;
using ZombieProbe = test_support::EnemyProbe<Zombie>;

// GoogleTest builds a new fixture for each TEST_F, so a test gets its own battle, but the rows of
// a table inside one test share it.
class EnemyTest : public test_support::BattleFixture {
protected:
    void SetUp() override {
        // GoogleTest calls just the most derived SetUp, so the base set-up has to be invoked here,
        // and before StartBattle, which works on what it prepares.
        BattleFixture::SetUp();
        StartBattle();
    }
    std::shared_ptr<ZombieProbe> SpawnZombie(const engine::Vec3& at = {0, kFloor, 0}, bool elite = false) {
        auto zombie = Spawn<Zombie>(EnemyType::E_ZOMBIE, at, elite);
        return zombie;
    }
    // Goes through OnHit, so the state change, the blood and the loss of hit points follow the
    // enemy's own rules. It never kills by itself: a death is taken by the next DoLogic. Fields of
    // the property other than the damage keep their defaults.
    static void Hit(Enemy& enemy, float damage, bool critical = false) {
        DamageProperty dp;
        dp.damage = damage;
        enemy.OnHit(dp, WeaponType::AssaultRifle, critical);
    }
    // Matches the exact name. Objects waiting to be destroyed are still in the runtime's list and
    // are skipped, but inactive ones are counted.
    int Count(const std::string& name) const {
        int n = 0;
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested()) ++n;
        return n;
    }
    // Dereferences the component unchecked, so the enemy's model must carry an Animation; a bare
    // model must not be passed here.
    static engine::Animation& Clips(Enemy& enemy) {
        return *enemy.EnemyObject()->GetComponent<engine::Animation>();
    }
    static float Now() { return engine::Time::Now(); }
};

// Each row forces a state, takes a single step and checks where it leads. Range and time limits
// are probed from both sides, so changing a comparison from strict to inclusive fails a row.
TEST_F(EnemyTest, OneStepOfEachSharedState) {
    struct Case {
        const char* what;
        EnemyState* from;
        // Measured along z from a zombie at the origin on the same floor height, so it is the full
        // distance between the two.
        float playerDistance;
        std::function<void(ZombieProbe&)> setup;
        EnemyState* expected;
    };
    const auto none = [](ZombieProbe&) {};
    // The attack rows fence in two durations with the player out of range at 5: 0.5 s after the
    // last attack the clip still runs, after 1.2 s it is over and the chase resumes, and after 2.0
    // s the next attack is already due and keeps the state. The range rows do the same for
    // distances: 149 is seen and 150 is not, 1.4 is in attack range and 1.5 is not.
    const Case cases[] = {
        {"idle at 0 hit points dies", Enemy::IDLE_STATE, 50, [](ZombieProbe& z) { z.hp = 0; },
         Enemy::DEAD_STATE},
        {"idle sees the player within 150", Enemy::IDLE_STATE, 149, none, Enemy::CATCHING_STATE},
        {"idle: exactly 150 is out of reach", Enemy::IDLE_STATE, 150, none, Enemy::IDLE_STATE},
        {"the chase reaches attack range", Enemy::CATCHING_STATE, 1.4f, none, Enemy::ATTACK_STATE},
        {"the chase: exactly 1.5 is out of range", Enemy::CATCHING_STATE, 1.5f, none, Enemy::CATCHING_STATE},
        {"the chase at 0 hit points dies", Enemy::CATCHING_STATE, 20, [](ZombieProbe& z) { z.hp = -1; },
         Enemy::DEAD_STATE},
        {"the player left and the attack clip ended", Enemy::ATTACK_STATE, 5,
         [](ZombieProbe& z) { z.lastAttackTime = Now() - 1.2f; }, Enemy::CATCHING_STATE},
        {"the player left during the attack clip", Enemy::ATTACK_STATE, 5,
         [](ZombieProbe& z) { z.lastAttackTime = Now() - 0.5f; }, Enemy::ATTACK_STATE},
        {"the player is still in range", Enemy::ATTACK_STATE, 1,
         [](ZombieProbe& z) { z.lastAttackTime = Now() - 1.2f; }, Enemy::ATTACK_STATE},
        {"a due attack starts a new clip, so the attack goes on", Enemy::ATTACK_STATE, 5,
         [](ZombieProbe& z) { z.lastAttackTime = Now() - 2.0f; }, Enemy::ATTACK_STATE},
        {"the hit reaction lasts the Damage clip", Enemy::GOTHIT_STATE, 5,
         [](ZombieProbe& z) { z.gotHitTime = Now() - 0.4f; }, Enemy::GOTHIT_STATE},
        {"the hit reaction ends at the clip's length", Enemy::GOTHIT_STATE, 5,
         [](ZombieProbe& z) { z.gotHitTime = Now() - 0.5f; }, Enemy::IDLE_STATE},
        {"a patrol without patrolling stays", Enemy::PATROL_STATE, 5, none, Enemy::PATROL_STATE},
        {"a corpse within its 3 s stays", Enemy::DEAD_STATE, 5, [](ZombieProbe& z) { z.deadTime = Now(); },
         Enemy::DEAD_STATE},
        {"a grave enemy at 0 hit points dies", Enemy::GRAVEBORN_STATE, 5, [](ZombieProbe& z) { z.hp = 0; },
         Enemy::DEAD_STATE},
    };
    for (const Case& c : cases) {
        auto zombie = SpawnZombie();
        PlacePlayer({0, kFloor, c.playerDistance});
        // Sinks the body 2 units below the floor before the state is forced, so the grave row
        // steps from the position a buried enemy has.
        if (c.from == Enemy::GRAVEBORN_STATE) zombie->SetInGrave(true);
        zombie->SetState(c.from);
        // Runs after SetState, so the timestamps and hit points a row chooses are the ones the
        // step sees, whatever entering the state has written.
        c.setup(*zombie);
        // The scene's kill counter runs on from row to row, so a row compares the difference and
        // not the total.
        const int killed = Scene().Killed();
        zombie->DoLogic(1.0f / 60.0f);
        EXPECT_EQ(zombie->GetState(), c.expected) << c.what;
        // A death is counted by the death itself, once: the next step of the corpse counts none.
        const bool dies = c.expected == Enemy::DEAD_STATE && c.from != Enemy::DEAD_STATE;
        EXPECT_EQ(Scene().Killed() - killed, dies ? 1 : 0) << c.what;
        if (dies) {
            EXPECT_FLOAT_EQ(zombie->deadTime, Now()) << c.what;
            // A second step of the same corpse must leave the counter at one more than before the
            // row.
            zombie->DoLogic(1.0f / 60.0f);
            EXPECT_EQ(Scene().Killed() - killed, 1) << c.what;
        }
        // Takes this row's zombie out of the battle's table, so that it is no longer an enemy of
        // the battle when the next row spawns its own.
        Scene().GetEnemies().clear();
    }
}

// Follows a buried zombie from 2 units below the floor up to idle, and checks that layer, gravity
// and the kinematic flag are switched over on arrival.
TEST_F(EnemyTest, AGraveEnemyRisesToTheFloorAndTurnsIdle) {
    auto zombie = SpawnZombie();
    zombie->SetInGrave(true);
    EXPECT_FLOAT_EQ(zombie->GetPosition().y, kFloor - 2.0f);
    EXPECT_EQ(zombie->EnemyObject()->layer(), 13);
    PlacePlayer({0, kFloor, 20});
    StepFrames(1);  // the old body goes at the end of the frame
    // Looked up after the frame, when the replaced body is gone. The same pointer is read again at
    // the end, so this one body must change from kinematic to falling.
    auto* body = zombie->EnemyObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_TRUE(body->isKinematic()) << "the floor it starts in must not shove it";

    // A second of rising at 2 units per second, in frames; the floor does not push it back meanwhile.
    EXPECT_FALSE(StepUntil([&] { return zombie->GetState() != Enemy::GRAVEBORN_STATE; }, 0.9f));
    // The 2 units take 1 s at 2 units per second: not finished after the 0.9 s above, finished
    // within 0.2 s more.
    EXPECT_TRUE(StepUntil([&] { return zombie->GetState() != Enemy::GRAVEBORN_STATE; }, 0.2f));
    EXPECT_EQ(zombie->GetState(), Enemy::IDLE_STATE);
    // Not an equality, because a frame of the rise covers about 0.033 units and the last one may
    // end a little above the floor.
    EXPECT_GE(zombie->GetPosition().y, kFloor);
    EXPECT_EQ(zombie->EnemyObject()->layer(), 9);
    EXPECT_TRUE(body->useGravity());
    EXPECT_FALSE(body->isKinematic());
}

// A hit of 10 takes a zombie from 100 to 90 hit points and leaves one blood object. A corpse also
// bleeds and loses hit points but stays dead; an enemy in its grave ignores the hit altogether. No
// frame runs between the rows, so the zombies standing on one spot do not affect each other.
TEST_F(EnemyTest, AHitInterruptsEveryLiveStateButTheGrave) {
    struct Case {
        EnemyState* from;
        EnemyState* expected;
        float hpAfter;
        // New "HitBlood" objects caused by this one hit.
        int blood;
    };
    const Case cases[] = {
        {Enemy::IDLE_STATE, Enemy::GOTHIT_STATE, 90, 1},
        {Enemy::CATCHING_STATE, Enemy::GOTHIT_STATE, 90, 1},
        {Enemy::ATTACK_STATE, Enemy::GOTHIT_STATE, 90, 1},
        {Enemy::GOTHIT_STATE, Enemy::GOTHIT_STATE, 90, 1},
        {Enemy::PATROL_STATE, Enemy::GOTHIT_STATE, 90, 1},
        {Enemy::DEAD_STATE, Enemy::DEAD_STATE, 90, 1},
        {Enemy::GRAVEBORN_STATE, Enemy::GRAVEBORN_STATE, 100, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto zombie = SpawnZombie();
        zombie->SetState(c.from);
        // Blood of the earlier rows is still in the runtime, so the row subtracts what was there
        // before its hit.
        const int bloodBefore = Count("HitBlood");
        Hit(*zombie, 10);
        EXPECT_EQ(zombie->GetState(), c.expected) << "case " << i;
        EXPECT_FLOAT_EQ(zombie->HP(), c.hpAfter) << "case " << i;
        EXPECT_EQ(Count("HitBlood") - bloodBefore, c.blood) << "case " << i;
        ++i;
    }
}

// The clip and its time together tell the outcomes apart: a clip left alone keeps its time,
// whereas a started or restarted one is back at 0. "Run" at 0.3 s asked for again as a loop stays
// at 0.3, but "Attack01" at 0.6 s asked for again goes to 0.
TEST_F(EnemyTest, AnimateRules) {
    struct Case {
        const char* what;
        const char* playing;
        float playedFor;
        const char* asked;
        engine::WrapMode mode;
        const char* expectPlaying;
        float expectTime;
    };
    using W = engine::WrapMode;
    const Case cases[] = {
        {"a loop cross-fades and keeps a running clip", "Run", 0.3f, "Run", W::Loop, "Run", 0.3f},
        {"a loop cross-fades from another clip", "Idle01", 0.3f, "Run", W::Loop, "Run", 0.0f},
        {"nothing interrupts the hit reaction", "Damage", 0.2f, "Run", W::Loop, "Damage", 0.2f},
        {"the hit reaction lets no attack in either", "Damage", 0.2f, "Attack01", W::ClampForever, "Damage",
         0.2f},
        {"a clip that is not playing cross-fades in", "Run", 0.3f, "Attack01", W::ClampForever, "Attack01",
         0.0f},
        {"a clip that plays once restarts", "Attack01", 0.6f, "Attack01", W::ClampForever, "Attack01", 0.0f},
        {"Damage always starts hard", "Idle01", 0.3f, "Damage", W::Once, "Damage", 0.0f},
    };
    for (const Case& c : cases) {
        auto zombie = SpawnZombie();
        engine::Animation& clips = Clips(*zombie);
        clips.Play(c.playing);
        // Sets the play time directly instead of running frames, so the zombie's own logic cannot
        // pick another clip in between.
        clips[c.playing]->time = c.playedFor;
        zombie->Animate(c.asked, c.mode);
        EXPECT_TRUE(clips.IsPlaying(c.expectPlaying)) << c.what;
        EXPECT_FLOAT_EQ(clips[c.expectPlaying]->time, c.expectTime) << c.what;
        // Holds for refused requests too: with "Damage" playing, a request for "Run" changes
        // nothing that is heard or seen, yet "Run" now has the Loop mode.
        EXPECT_EQ(clips[c.asked]->wrapMode, c.mode) << c.what << ": the wrap mode is set in any case";
        // Goes through std::string because comparing two char pointers would compare addresses.
        // Where another clip took over, the old one must report that it stopped at once, even
        // after a cross-fade.
        if (std::string(c.expectPlaying) != c.playing) {
            EXPECT_FALSE(clips.IsPlaying(c.playing)) << c.what;
        }
    }
}

// The hit itself lowers the hit points and starts the hit reaction; the following DoLogic finds
// none left, enters the dead state, counts the kill and pays. The second DoLogic shows that a
// corpse does neither again.
TEST_F(EnemyTest, ALethalHitKillsAtTheNextStepAndPaysOnce) {
    // Chosen so that rounding shows: 15 x 1.05 is 15.75, which pays 15 when truncated and would
    // pay 16 when rounded.
    Scene().SetDifficultyCashDropFactor(1.05f);
    // Spawning through the fixture does not raise the number of enemies, so it is raised by hand;
    // the death takes it from 1 back to 0.
    Scene().ModifyEnemyNum(1);
    auto zombie = SpawnZombie();
    const int cash = GameApp::GetInstance().GetGameState().GetCash();
    Hit(*zombie, 500);
    EXPECT_EQ(zombie->GetState(), Enemy::GOTHIT_STATE) << "alive until its next step";
    EXPECT_EQ(Scene().Killed(), 0);

    zombie->DoLogic(1.0f / 60.0f);
    EXPECT_EQ(zombie->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(Scene().Killed(), 1);
    EXPECT_EQ(Scene().EnemyNum(), 0);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().GetCash(), cash + 15) << "15 x 1.05 truncated";
    zombie->DoLogic(1.0f / 60.0f);
    EXPECT_EQ(Scene().Killed(), 1);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().GetCash(), cash + 15);
}

// The local shared pointer keeps the zombie alive after its scene is cleared. From then on a step
// must work without a battle: the death still happens, but no cash arrives.
TEST_F(EnemyTest, AnEnemyThatOutlivesItsBattleDiesWithoutPaying) {
    auto zombie = SpawnZombie();
    GameApp::GetInstance().ClearScene();
    const int cash = GameApp::GetInstance().GetGameState().GetCash();
    Hit(*zombie, 500);
    zombie->DoLogic(1.0f / 60.0f);
    EXPECT_EQ(zombie->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().GetCash(), cash) << "no battle to pay into";
}

// The limit is strict: at exactly 3 s the corpse is still in the table, and one frame later it is
// gone. Name and model are fetched beforehand, because afterwards the table no longer leads to
// them; the model itself survives, since it goes back to its pool.
TEST_F(EnemyTest, AnOrdinaryCorpseLiesForStrictlyMoreThanThreeSeconds) {
    auto zombie = SpawnZombie();
    engine::Object* model = zombie->EnemyObject();
    const std::string name = zombie->Name();
    Hit(*zombie, 500);
    StepFrames(1);  // the battle loop takes the death
    ASSERT_EQ(zombie->GetState(), Enemy::DEAD_STATE);
    EXPECT_TRUE(Clips(*zombie).IsPlaying("Death01"));
    EXPECT_EQ(Clips(*zombie)["Death01"]->wrapMode, engine::WrapMode::ClampForever);
    EXPECT_EQ(model->layer(), 18);
    EXPECT_EQ(Count("DeadBlood"), 1);
    // The floor blood comes in two variants, so the sum has to be one, whichever was used.
    EXPECT_EQ(Count("DeadFloorBlood") + Count("DeadFloorBlood2"), 1);

    zombie->deadTime = 1.0f;  // a round time, so that the 3 s are exact in the clock's floats
    // Runs whole frames as long as they end no later than 4.0. The single shorter step after the
    // loop covers the remainder and puts the clock on the death time plus 3 s.
    while (runtime->clock().time() + 1.0f / 60.0f <= 4.0f)
        StepFrames(1);
    runtime->Step(4.0f - runtime->clock().time());
    ASSERT_FLOAT_EQ(runtime->clock().time(), 4.0f);
    EXPECT_NE(Scene().GetEnemyByID(name), nullptr) << "exactly 3 s after death";
    EXPECT_TRUE(model->activeSelf());
    StepFrames(1);
    EXPECT_EQ(Scene().GetEnemyByID(name), nullptr);
    EXPECT_FALSE(model->activeSelf()) << "back in its pool";
}

// The corpse lies at x 2 between the player at 0 and his goal at 4. If its layer still collided
// with the player, he would stop short or shove it along.
TEST_F(EnemyTest, ACorpseNeitherStopsThePlayerNorIsPushedByHim) {
    auto zombie = SpawnZombie({2, kFloor, 0});
    engine::Object* model = zombie->EnemyObject();
    PlacePlayer({0, kFloor, 0});
    StepFrames(1);
    Hit(*zombie, 500);
    StepFrames(10);
    ASSERT_EQ(model->layer(), 18);
    // Read ten frames after the hit, so the death is already processed and the comparison covers
    // just the time in which the player walks.
    const engine::Vec3 corpse = model->transform().position();
    auto* controller = playerModel->GetComponent<engine::CharacterController>();
    ASSERT_NE(controller, nullptr);
    const float from = playerModel->transform().position().x;
    // Forty moves of 0.1 make the 4 units expected below.
    for (int i = 0; i < 40; ++i) {
        controller->Move({0.1f, 0.0f, 0.0f});
        StepFrames(1);
    }
    EXPECT_NEAR(playerModel->transform().position().x - from, 4.0f, 0.05f) << "through the body";
    EXPECT_LT(engine::Vector3::Distance(model->transform().position(), corpse), 0.05f)
        << "the body stays where it fell";
}

TEST_F(EnemyTest, ABodyFromThePoolStartsWithItsPartsWhereItsTemplatePutsThem) {
    // The boomer's body always explodes and its pool holds five: body 0 comes back soonest.
    ObjectPool& bodies = *Scene().GetDeadBodyPool(EnemyType::E_BOOMER);
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    // A body made straight from the template supplies the reference positions, read before any
    // frame can move its parts.
    engine::Object* fresh =
        engine::Object::Instantiate(rc->deadbody[static_cast<std::size_t>(EnemyType::E_BOOMER)]);
    ASSERT_NE(fresh, nullptr);
    std::vector<engine::Vec3> placed;
    for (engine::Transform* part : fresh->transform().children())
        placed.push_back(part->localPosition());
    // Switches the reference body off with all its parts, so it takes no part in the frames that
    // follow.
    fresh->SetActiveRecursively(false);
    // Guards the comparison below, which would pass without checking anything if the template had
    // no children.
    ASSERT_GE(placed.size(), 6u);

    const engine::Vec3 spot(5, kFloor + 0.2f, 5);
    engine::Object* first = nullptr;
    // Round 0 takes the body as new, and the other five take it after it has flown apart, which is
    // when displaced parts would show. One kill at a time is active, so the pool never has to hand
    // out a second body.
    for (int kill = 0; kill < 6; ++kill) {
        engine::Object* body = bodies.CreateObject(spot, engine::Quaternion::Identity);
        ASSERT_NE(body, nullptr);
        if (!first) first = body;
        ASSERT_EQ(body, first) << "kill " << kill << " reuses body 0";
        StepFrames(1);
        const std::vector<engine::Transform*> parts = body->transform().children();
        ASSERT_EQ(parts.size(), placed.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_LT(engine::Vector3::Distance(parts[i]->localPosition(), placed[i]), 0.05f)
                << "kill " << kill << ", part " << i;
        // 150 frames are 2.5 s, half a second more than the pool's 2 s.
        StepFrames(150);  // it flies apart, then the pool puts it away after 2 s
        ASSERT_FALSE(body->activeSelf()) << "kill " << kill;
    }
}

// Unlike an ordinary death there is no 3 s corpse: within the one step the zombie leaves the
// table, its model is switched off and an exploding body from the pool takes its place. The local
// shared pointer keeps the zombie readable after its removal.
TEST_F(EnemyTest, ACriticalDeathExplodesTheBodyAndLeavesTheTableAtOnce) {
    auto zombie = SpawnZombie();
    const std::string name = zombie->Name();
    Hit(*zombie, 500, true);
    zombie->DoLogic(1.0f / 60.0f);
    EXPECT_EQ(Scene().GetEnemyByID(name), nullptr);
    EXPECT_FALSE(zombie->EnemyObject()->activeSelf());
    ObjectPool& bodies = *Scene().GetDeadBodyPool(EnemyType::E_ZOMBIE);
    // Goes through the whole pool, since which slot supplied the body does not matter, just that a
    // single one is active.
    int active = 0;
    for (std::size_t i = 0; i < bodies.Count(); ++i)
        active += bodies.ObjectAt(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_EQ(Count("Zombie_DeadHead"), 1);
    EXPECT_EQ(Count("DeadBlood"), 1);
}

// The same critical, lethal hit that makes a plain zombie explode leaves an elite in the table as
// a corpse with its death clip, and its critical flag is false afterwards.
TEST_F(EnemyTest, EliteZombiesNeverExplode) {
    auto elite = SpawnZombie({0, kFloor, 0}, true);
    const std::string name = elite->Name();
    Hit(*elite, 5000, true);
    elite->DoLogic(1.0f / 60.0f);
    EXPECT_EQ(elite->GetState(), Enemy::DEAD_STATE);
    EXPECT_FALSE(elite->criticalAttacked);
    EXPECT_NE(Scene().GetEnemyByID(name), nullptr) << "an ordinary corpse";
    EXPECT_TRUE(Clips(*elite).IsPlaying("Death01"));
}

// Dying takes two steps here as well: the first finds the zombie below the map, logs it and takes
// all its hit points, and the second enters the dead state and pays the usual 15. The later steps
// make sure that neither is repeated while the corpse is still down there.
TEST_F(EnemyTest, AnEnemyFallenOutOfTheMapIsKilledWithItsFullHitPoints) {
    auto zombie = SpawnZombie({0, 9980.0f, 0});
    const int cash = GameApp::GetInstance().GetGameState().GetCash();
    zombie->DoLogic(1.0f / 60.0f);
    EXPECT_TRUE(LogContains("~~~~~~~~~~~~~~~~Remove Kill~~~~~~~~~~~~~~~" + zombie->Name()));
    EXPECT_FLOAT_EQ(zombie->HP(), 0.0f);
    zombie->DoLogic(1.0f / 60.0f);
    EXPECT_EQ(zombie->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().GetCash(), cash + 15);
    // Still below the map, it is not killed and logged again on every frame.
    for (int frame = 0; frame < 10; ++frame)
        zombie->DoLogic(1.0f / 60.0f);
    int kills = 0;
    // The concatenation binds tighter than the comparison, so a line counts as 1 when it equals
    // the entire message and as 0 otherwise.
    for (const std::string& line : LogLines())
        kills += line == "~~~~~~~~~~~~~~~~Remove Kill~~~~~~~~~~~~~~~" + zombie->Name();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().GetCash(), cash + 15);
}

// On open ground the enemy needs no route: its target becomes the player's x and z at the enemy's
// own height. The target is renewed once 0.5 / runSpeed seconds have passed, which is 0.1667 s at
// speed 3, hence the 11 frames (0.183 s) before each check.
TEST_F(EnemyTest, AnEnemyWalksStraightAtAPlayerItSeesOnItsOwnLevel) {
    auto zombie = SpawnZombie();
    zombie->SetState(Enemy::CATCHING_STATE);
    PlacePlayer({0, kFloor, 10});
    zombie->FindPath();  // more than 0.5 / 3 s since Init? not yet
    EXPECT_EQ(zombie->lastTarget, engine::Vector3::Zero) << "the path step waits 0.5 / runSpeed";
    StepFrames(11);  // 0.18 s > 0.1667 s
    const float ownHeight = zombie->GetPosition().y;
    EXPECT_NEAR(zombie->lastTarget.x, 0.0f, 1e-4f);
    EXPECT_NEAR(zombie->lastTarget.z, 10.0f, 0.3f);
    EXPECT_NEAR(zombie->lastTarget.y, ownHeight, 0.05f);
    EXPECT_GT(zombie->GetPosition().z, 0.0f) << "it walks along dir";

    struct Case {
        // Height of the player above the zombie's current height. 0.4 still counts as the same
        // level; 0.5 does not, and the last target is kept.
        float lift;
        bool followed;
    };
    for (const Case& c : {Case{0.4f, true}, Case{0.5f, false}}) {
        const engine::Vec3 before = zombie->lastTarget;
        PlacePlayer({6, zombie->GetPosition().y + c.lift, 12});
        StepFrames(11);
        if (c.followed) {
            EXPECT_NEAR(zombie->lastTarget.x, 6.0f, 1e-3f) << "lift " << c.lift;
        } else {
            EXPECT_EQ(zombie->lastTarget, before)
                << "lift " << c.lift << ": the same sight counts as blocked";
        }
    }
}

// The wait between path steps is 0.5 / runSpeed, so a speed of zero gives no finite wait. In half
// a second of frames the target must stay at zero, while the chase goes on because the player at
// 10 is neither out of sight nor in attack range.
TEST_F(EnemyTest, WithoutASpeedThereIsNoPathStep) {
    auto zombie = SpawnZombie();
    zombie->runSpeed = 0.0f;
    zombie->SetState(Enemy::CATCHING_STATE);
    PlacePlayer({0, kFloor, 10});
    StepFrames(30);
    EXPECT_EQ(zombie->lastTarget, engine::Vector3::Zero);
    EXPECT_EQ(zombie->GetState(), Enemy::CATCHING_STATE);
}

TEST_F(EnemyTest, AModelWithoutItsTemplatePartsIsLoggedAndStillFights) {
    // An object with nothing but a transform and a name, so each part the enemy looks for is
    // absent and has to be logged, not dereferenced.
    engine::Object* bare = runtime->CreateObject("E_77");
    bare->transform().SetPosition({0, kFloor, 0});
    auto zombie = std::make_shared<ZombieProbe>();
    zombie->Init(bare);
    zombie->SetName("E_77");
    // Registered by hand under its name, since the battle loop steps the enemies it finds in this
    // table.
    Scene().GetEnemies()["E_77"] = zombie;
    EXPECT_TRUE(LogContains("E_77: no rigid body, the enemy carries on without it"));
    EXPECT_TRUE(LogContains("E_77: no \"Audio\" child, the enemy carries on without it"));
    EXPECT_TRUE(LogContains(
        "E_77: no hand child \"gongjipengzhuang\" with a collider, the enemy carries on without it"));
    // Within the attack range of 1.5, so the 2 s of frames below are enough to go from idle
    // through the chase to the attack.
    PlacePlayer({0, kFloor, 1});
    StepFrames(120);
    EXPECT_EQ(zombie->GetState(), Enemy::ATTACK_STATE);
    EXPECT_FALSE(zombie->attacked) << "without a hand the hit never lands";
    Hit(*zombie, 500);
    StepFrames(1);
    EXPECT_EQ(zombie->GetState(), Enemy::DEAD_STATE);
}

}  // namespace

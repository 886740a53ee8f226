/*
 * Checks the game's own content rather than its rules: scenes, the spawn table, weapon unlocks and
 * item templates are loaded through the registered runtime and inspected as data. The fixture
 * registers the game on the runtime during set-up, so a test can load a scene or a template by
 * name straight away. Scene tests then search the loaded objects by tag, name or component and
 * cast rays against the floor to judge where things stand. Problems while loading are found
 * through the captured log, which a test clears before a load when it wants that load judged
 * alone.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>

#include "GameFixture.hpp"
#include "GameRegistration.hpp"
#include "Screenshots.hpp"
#include "battle/GameScene.hpp"
#include "battle/GameScript.hpp"
#include "battle/TPSSimpleCameraScript.hpp"
#include "battle/WayPointScript.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Weapon.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Bounds.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "waves/ArenaTriggerFromConfigScript.hpp"
#include "waves/ArenaTriggerScript.hpp"
#include "waves/EnemySpawnScript.hpp"
#include "waves/GameParametersXML.hpp"
#include "waves/ItemScript.hpp"
#include "waves/LootManagerScript.hpp"
#include "waves/TriggerScript.hpp"
#include "waves/WoodBoxScript.hpp"

namespace {

using namespace Dreadkin;

// The shipped game: every kind registered, as the executable has it.
class ShippedContent : public test_support::GameFixture {
protected:
    // The base set-up runs first because registration works on its runtime. The kinds must be
    // known before a test loads a scene, or their names in the scene would count as unknown.
    void SetUp() override {
        GameFixture::SetUp();
        dreadkin_app::RegisterGame(*runtime);
    }
    // Loads a scene of scene-placed spawners, without complaints and without a wave director as well;
    // its spawners of that kind.
    template <class Spawner>
    std::vector<const Spawner*> LoadSpawners(const char* scene) {
        // The log is not cleared here, so the check below also covers what was logged earlier in
        // the test. The pointers returned are borrowed from the loaded scene's objects; the caller
        // must not delete them.
        runtime->LoadSceneNow(scene);
        EXPECT_EQ(Complaints(), std::vector<std::string>{}) << scene;
        std::vector<const Spawner*> found;
        for (engine::Object* o : runtime->objects()) {
            if (auto* spawner = o->GetComponent<Spawner>()) found.push_back(spawner);
            EXPECT_EQ(o->GetComponent<ArenaTriggerFromConfigScript>(), nullptr) << scene;
        }
        return found;
    }
    // Load-time complaints: unknown kinds, fields, templates or bad values.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        // A line counts as a complaint as soon as it mentions ".json", whatever else it says. A
        // new log message that names such a file during an ordinary load would therefore fail the
        // tests that expect an empty list.
        for (const std::string& line : LogLines())
            if (line.find(".json") != std::string::npos) found.push_back(line);
        return found;
    }
};

TEST_F(ShippedContent, EveryBattleMapHasGravesDoorsADirectorAndAConnectedWayPointGraph) {
    for (const char* scene :
         {"Dreadkin_Arena", "Dreadkin_Hospital", "Dreadkin_ParkingLot", "Dreadkin_Village"}) {
        // Complaints() reads the whole captured log, so without clearing it a bad line from the
        // first map would be reported again for the maps after it.
        runtime->log().ClearCaptured();
        runtime->LoadSceneNow(scene);
        EXPECT_EQ(Complaints(), std::vector<std::string>{}) << scene;

        const auto graves = engine::Object::FindAllWithTag("Grave");
        EXPECT_GE(graves.size(), 4u) << scene;
        for (engine::Object* grave : graves) {
            // The scale is read as the side lengths of the spawn area, so a zero or negative side
            // would leave enemies no area to rise from.
            const engine::Vec3 scale = grave->transform().localScale();
            EXPECT_GT(scale.x, 0.0f);
            EXPECT_GT(scale.z, 0.0f);
            // Enemies rise out of the floor over the whole spawn area.
            for (float sx : {-0.5f, 0.5f})
                for (float sz : {-0.5f, 0.5f}) {
                    // Half the scale to either side gives the four corners, raised by one unit. A
                    // grave at x 10 with scale.x 2 is probed at x 9 and x 11. The offsets run
                    // along the world axes; the grave's rotation does not enter.
                    const engine::Vec3 corner =
                        grave->transform().position() + engine::Vec3(sx * scale.x, 1, sz * scale.z);
                    // The mask has only bit 15 set, so other layers cannot stand in for the floor.
                    // Starting one unit up with length 2, the ray accepts a floor down to one unit
                    // below the grave's position.
                    auto floor = engine::Physics::Raycast(corner, engine::Vector3::Down, 2.0f, 1 << 15);
                    EXPECT_TRUE(floor.has_value()) << scene << " " << grave->name();
                }
        }
        EXPECT_GE(engine::Object::FindAllWithTag("Door").size(), 2u) << scene;
        // The player's side: the battle's entry object, the camera and spawn points on open floor.
        EXPECT_NE(engine::Object::Find("ResourceConfig"), nullptr) << scene;
        // This one is an assertion because the next line dereferences the object; a missing
        // GameApp must end the test instead of crashing it.
        ASSERT_NE(engine::Object::Find("GameApp"), nullptr) << scene;
        EXPECT_NE(engine::Object::Find("GameApp")->GetComponent<GameScript>(), nullptr) << scene;
        EXPECT_NE(engine::Object::Find("Main Camera"), nullptr) << scene;
        const auto respawns = engine::Object::FindAllWithTag("Respawn");
        EXPECT_FALSE(respawns.empty()) << scene;
        for (engine::Object* respawn : respawns) {
            const engine::Vec3 at = respawn->transform().position();
            // The ray starts one unit above the respawn point and is 3 long, so the floor may lie
            // up to two units below the point.
            EXPECT_TRUE(
                engine::Physics::Raycast(at + engine::Vector3::Up, engine::Vector3::Down, 3.0f, 1 << 15))
                << scene << " " << respawn->name();
            for (engine::Object* o : runtime->objects())
                if (auto* wall = o->GetComponent<engine::BoxCollider>(); wall && o->layer() == 11) {
                    const engine::Bounds b = wall->bounds();
                    // The wall's box is widened by half a unit on each side, to keep room around
                    // the player. With a wall from x 4 to x 6, a respawn at x 3.6 is still inside,
                    // since 3.6 is above 3.5. Height is left out, so a wall above or below the
                    // point counts too.
                    const bool inside = at.x > b.min().x - 0.5f && at.x < b.max().x + 0.5f &&
                                        at.z > b.min().z - 0.5f && at.z < b.max().z + 0.5f;
                    EXPECT_FALSE(inside) << scene << " " << respawn->name() << " stands in " << o->name();
                }
        }
        EXPECT_EQ(engine::Object::FindAllWithTag("Path").empty(), false) << scene;

        // Counted over all objects instead of stopping at the first find, so that two directors in
        // a map fail as surely as none.
        int directors = 0;
        for (engine::Object* o : runtime->objects())
            if (o->GetComponent<ArenaTriggerFromConfigScript>()) ++directors;
        EXPECT_EQ(directors, 1) << scene;
        EXPECT_NE(FadeAnimationScript::GetInstance(), nullptr) << scene;

        const auto points = engine::Object::FindAllWithTag("WayPoint");
        ASSERT_FALSE(points.empty()) << scene;
        std::set<const WayPointScript*> reached{points[0]->GetComponent<WayPointScript>()};
        std::vector<const WayPointScript*> todo(reached.begin(), reached.end());
        while (!todo.empty()) {
            const WayPointScript* point = todo.back();
            todo.pop_back();
            for (const auto& next : point->nodes) {
                ASSERT_TRUE(next) << scene << ": a link that names no way point";
                // insert reports true only for a point not seen before, so each one is queued once
                // and the walk ends even where links form a circle.
                if (reached.insert(next.get()).second) todo.push_back(next.get());
            }
        }
        EXPECT_EQ(reached.size(), points.size()) << scene << ": every way point reaches every other";
    }
}

// Where a spawn point stands: on the floor and clear of the walls.
void ExpectOnOpenFloor(engine::Runtime& runtime, const EnemySpawnScript& point, const std::string& scene) {
    const engine::Vec3 at = point.transform().position();
    const std::string what = scene + " " + point.object().name();
    // One unit up and 2 long: the floor may lie at most one unit below a spawn point, a tighter
    // limit than the one for respawn points above.
    EXPECT_TRUE(engine::Physics::Raycast(at + engine::Vector3::Up, engine::Vector3::Down, 2.0f, 1 << 15))
        << what;
    for (engine::Object* o : runtime.objects())
        if (auto* wall = o->GetComponent<engine::BoxCollider>(); wall && o->layer() == 11) {
            const engine::Bounds b = wall->bounds();
            // The same half-unit margin as for respawn points, again in x and z only.
            EXPECT_FALSE(at.x > b.min().x - 0.5f && at.x < b.max().x + 0.5f && at.z > b.min().z - 0.5f &&
                         at.z < b.max().z + 0.5f)
                << what << " stands in " << o->name();
        }
}

TEST_F(ShippedContent, TheEndlessArenaBringsZombiesNursesAndTanksFromItsSpawnPoints) {
    const std::vector<const ArenaTriggerScript*> arenas =
        LoadSpawners<ArenaTriggerScript>("Dreadkin_Endless");
    // Must hold before arenas[0] is read below; a second arena in the scene fails here as well.
    ASSERT_EQ(arenas.size(), 1u);
    std::set<EnemyType> kinds;
    for (const auto& point : arenas[0]->spawns) {
        ASSERT_TRUE(point) << "every slot holds a point";
        kinds.insert(point->enemyType);
        ExpectOnOpenFloor(*runtime, *point, "Dreadkin_Endless");
    }
    // Comparing whole sets catches both a kind that has no point and a kind that should not be in
    // this arena.
    EXPECT_EQ(kinds, (std::set<EnemyType>{EnemyType::E_ZOMBIE, EnemyType::E_NURSE, EnemyType::E_TANK}));
    EXPECT_NE(engine::Object::Find("GameApp"), nullptr);
    EXPECT_NE(engine::Object::Find("SceneGUI"), nullptr);
    EXPECT_FALSE(engine::Object::FindAllWithTag("WayPoint").empty());
}

TEST_F(ShippedContent, TheHospitalOfTriggersHasOnlyTriggersAndNoneAroundAPlayerStart) {
    const std::vector<const TriggerScript*> triggers =
        LoadSpawners<TriggerScript>("Dreadkin_HospitalTriggers");
    ASSERT_GE(triggers.size(), 2u);
    bool anySecondPosition = false;
    for (const TriggerScript* trigger : triggers) {
        EXPECT_GT(trigger->radius, 0.0f);
        EXPECT_GT(trigger->maxSpawn, 0);
        // Only the first list has to be filled; secondarySpawns may be empty, but the slots it
        // does have are checked like the others.
        ASSERT_FALSE(trigger->spawns.empty());
        for (const auto* list : {&trigger->spawns, &trigger->secondarySpawns})
            for (const auto& point : *list) {
                ASSERT_TRUE(point) << trigger->object().name() << ": every slot holds a point";
                ExpectOnOpenFloor(*runtime, *point, "Dreadkin_HospitalTriggers");
            }
        // A trigger can have two centres, its own position and an optional second one. Both share
        // the one radius, so each respawn point is measured against both.
        std::vector<engine::Vec3> centres{trigger->transform().position()};
        if (trigger->SecondPosition) {
            anySecondPosition = true;
            centres.push_back(trigger->SecondPosition->position());
        }
        // The player starts out of every trigger's reach (its origin stands a unit above the floor).
        for (engine::Object* respawn : engine::Object::FindAllWithTag("Respawn"))
            for (const engine::Vec3& centre : centres)
                EXPECT_GT(engine::Vector3::Distance(respawn->transform().position(), centre), trigger->radius)
                    << respawn->name() << " in reach of " << trigger->object().name();
    }
    // Keeps at least one trigger with a second position in the scene; without one, that case above
    // would go unchecked.
    EXPECT_TRUE(anySecondPosition);
    EXPECT_FALSE(engine::Object::FindAllWithTag("WayPoint").empty());
}

TEST_F(ShippedContent, TheSpawnTableGrowsHarderOverTwentyFiveLevelsAndMore) {
    StartGame();
    GameParametersXML reader;
    int previous = 0;
    int level = 1;
    std::map<EnemyType, int> firstLevel;
    // The loop has no upper bound of its own; it ends at the first level whose table entry is not
    // named in the log.
    for (;; ++level) {
        // Needed for the line count below: with the log left to grow, level 2 would already show
        // the lines of two loads.
        runtime->log().ClearCaptured();
        const SpawnConfig config = reader.Load({}, level);
        // Table entries count from 0 and levels from 1, so level 1 looks for levelNum0 and level
        // 25 for levelNum24.
        if (!LogContains(fmt::format("levelNum{}", level - 1))) break;  // past the end a level is drawn
        int total = 0;
        for (const Wave& wave : config.Waves())
            for (const Round& round : wave.Rounds())
                for (const EnemyInfo& entry : round.EnemyInfos()) {
                    EXPECT_GT(entry.Count(), 0) << "level " << level;
                    // emplace leaves an existing key alone, so the map keeps the level at which a
                    // kind first appeared.
                    firstLevel.emplace(entry.EType(), level);
                    total += entry.Count();
                }
        // Equal totals pass: 12 enemies after 12 is fine, 11 after 12 is not. Only the head count
        // is compared, not how strong the kinds are.
        EXPECT_GE(total, previous) << "level " << level;
        previous = total;
        EXPECT_EQ(LogLines().size(), 2u) << "level " << level << ": no attribute complaints";
    }
    // The loop stops on the first level past the table, so the last one read is level - 1: a stop
    // at 26 means 25 levels.
    EXPECT_GE(level - 1, 25);
    // Every kind comes in its turn; hunters and tanks join before they can be elite (levels 16 and 21).
    EXPECT_EQ(firstLevel, (std::map<EnemyType, int>{{EnemyType::E_ZOMBIE, 1},
                                                    {EnemyType::E_NURSE, 2},
                                                    {EnemyType::E_SWAT, 5},
                                                    {EnemyType::E_BOOMER, 7},
                                                    {EnemyType::E_HUNTER, 11},
                                                    {EnemyType::E_TANK, 14}}));
}

TEST_F(ShippedContent, WinningLevelsUnlocksWeaponsAlongTheWay) {
    StartGame();
    GameState& state = GameApp::GetInstance().GetGameState();
    state.InitWeapons();
    std::vector<int> unlocking;
    // A level without an unlock gives null and is skipped. A weapon counts only if InitWeapons
    // left it Locked, so a level whose weapon the player already has adds nothing to the list.
    for (int level = 1; level <= 25; ++level)
        if (const WeaponConfig* conf = GameApp::GetInstance().GetGameConfig().GetUnLockWeapon(level))
            for (const auto& w : state.GetWeapons())
                if (w->Name() == conf->name && w->Exist() == WeaponExistState::Locked)
                    unlocking.push_back(level);
    EXPECT_EQ(unlocking, (std::vector<int>{2, 3, 5, 7, 9, 11, 13, 16, 20}));
}

TEST_F(ShippedContent, ItemsBoxesAndEffectsAreSetOnResourceConfig) {
    // No scene is loaded here; the holder is made straight from its template, and its component
    // gives the test the other templates.
    engine::Object* holder = engine::Object::Instantiate(runtime->resources().GetTemplate("ResourceConfig"));
    const ResourceConfigScript& rc = *holder->GetComponent<ResourceConfigScript>();
    const std::pair<const engine::Template*, ItemType> pickUps[] = {
        {rc.itemHP, ItemType::Hp}, {rc.itemPower, ItemType::Power}, {rc.itemGold, ItemType::Gold}};
    for (const auto& [recipe, kind] : pickUps) {
        // Checked before Instantiate, so that an unset template is reported as a failure here.
        ASSERT_NE(recipe, nullptr);
        engine::Object* item = engine::Object::Instantiate(recipe);
        EXPECT_EQ(item->layer(), 20);
        ASSERT_NE(item->GetComponent<ItemScript>(), nullptr);
        EXPECT_EQ(item->GetComponent<ItemScript>()->itemType, kind);
        ASSERT_NE(item->GetComponent<engine::SphereCollider>(), nullptr);
        EXPECT_TRUE(item->GetComponent<engine::SphereCollider>()->isTrigger());
    }
    for (const engine::Template* ammunition : {rc.itemAssaultGun, rc.itemShotGun, rc.itemRocketLauncer,
                                               rc.itemGatlin, rc.itemLaser, rc.itemMissle}) {
        ASSERT_NE(ammunition, nullptr);
        EXPECT_EQ(engine::Object::Instantiate(ammunition)->GetComponent<ItemScript>(), nullptr)
            << "the loot roll makes ammunition models into pick-ups";
    }
    EXPECT_NE(rc.woodExplode, nullptr);
    EXPECT_NE(rc.graveRock, nullptr);

    ASSERT_NE(rc.woodBoxes, nullptr);
    engine::Object::Instantiate(rc.woodBoxes);
    // The boxes are looked up by tag, wherever they sit below the root of the set that was just
    // made.
    const auto boxes = engine::Object::FindAllWithTag("WoodBox");
    EXPECT_GE(boxes.size(), 4u);
    for (engine::Object* box : boxes) {
        EXPECT_EQ(box->layer(), 19);
        EXPECT_NE(box->GetComponent<WoodBoxScript>(), nullptr);
        const LootManagerScript* loot = box->GetComponent<LootManagerScript>();
        ASSERT_NE(loot, nullptr);
        // The sizes need not be equal: three rate tables for two item tables pass, one for two
        // does not.
        EXPECT_GE(loot->rateTables.size(), loot->itemTables.size());
        EXPECT_GE(box->transform().position().y, 10030.1f) << "a fresh set waits out of sight";
    }
    // Nothing was cleared in this test, so this covers the set-up and every template made above.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// A battle that starts with the camera behind a wall shows half the screen through it: from every place
// the player can start, the view behind the player is clear.
TEST_F(ShippedContent, EveryStartOfEveryMapLooksAtThePlayerPastNoWall) {
    for (const char* scene :
         {"Dreadkin_Arena", "Dreadkin_Hospital", "Dreadkin_ParkingLot", "Dreadkin_Village"}) {
        for (std::size_t start = 0; start < 3; ++start) {
            // Loaded afresh for each start, so that neither the battle nor the switched-off
            // respawn points of the round before carry over.
            runtime->LoadSceneNow(scene);
            const auto spawns = engine::Object::FindAllWithTag("Respawn");
            // The outer loop counts to 3, so exactly three are required; this also keeps
            // spawns[start] in range further down.
            ASSERT_EQ(spawns.size(), 3u) << scene;
            // The player starts at one of the active ones.
            for (std::size_t i = 0; i < spawns.size(); ++i)
                spawns[i]->SetActive(i == start);
            // The respawn points have to be switched before the first frame runs, as the start is
            // chosen among the active ones. The frames then let the battle begin and the camera
            // take its place.
            StepFrames(60);
            // The cast gives null for a camera of another type, which the assertion reports before
            // the wall count is read.
            const auto* camera =
                dynamic_cast<const TPSSimpleCameraScript*>(GameScene::Current()->GetCamera());
            ASSERT_NE(camera, nullptr) << scene;
            // One picture per map and start, numbered from 1, such as start_Dreadkin_Arena_1.png.
            // It is taken before the check, so a failing start has its picture as well.
            test_support::CaptureAndKeep(*runtime, fmt::format("start_{}_{}.png", scene, start + 1));
            EXPECT_EQ(camera->TransparentWallCount(), 0u) << scene << " from " << spawns[start]->name();
        }
    }
}

}  // namespace

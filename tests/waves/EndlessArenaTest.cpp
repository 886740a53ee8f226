#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SpawnWorld.hpp"
#include "battle/GameScene.hpp"
#include "engine/Object.hpp"
#include "waves/ArenaTriggerScript.hpp"
#include "waves/EnemySpawnScript.hpp"

namespace {

using namespace Dreadkin;
using waves_test::SpawnWorld;

TEST(EnemySpawnScriptRules, APointSpawnsFromItsRoundInWavesThatAreMultiplesOfItsEvery) {
    struct Case {
        int fromRound, every;
        std::vector<int> waves;  // of 1 to 10
    };
    const Case cases[] = {
        {1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {3, 2, {4, 6, 8, 10}},
        {3, 1, {3, 4, 5, 6, 7, 8, 9, 10}},
        {1, 3, {3, 6, 9}},
        {5, 4, {8}},
        // Below 1 counts as 1.
        {2, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    engine::Runtime runtime;
    engine::Object* o = runtime.CreateObject("Point");
    auto* point = o->AddComponent<EnemySpawnScript>();
    for (const Case& c : cases) {
        point->onlySpawnFromRound = c.fromRound;
        point->onlySpawnEvery = c.every;
        std::vector<int> waves;
        for (int wave = 1; wave <= 10; ++wave)
            if (point->SpawnsInWave(wave)) waves.push_back(wave);
        EXPECT_EQ(waves, c.waves) << "from " << c.fromRound << " every " << c.every;
    }
}

TEST(ArenaTriggerScriptRules, TheSpawnIntervalShortensByATenthAWaveDownToHalfASecond) {
    struct Case {
        int wave;
        float seconds;
    };
    const Case cases[] = {{1, 1.9f},  {2, 1.8f},  {5, 1.5f},  {10, 1.0f},
                          {14, 0.6f}, {15, 0.5f}, {16, 0.5f}, {40, 0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ArenaTriggerScript::SpawnSpeedOfWave(c.wave), c.seconds, 1e-5f) << "wave " << c.wave;
}

class EndlessArena : public SpawnWorld {
protected:
    // `count` zombie points in a ring 30 units round the player, and the arena over them.
    void BuildArena(int count) {
        for (int i = 0; i < count; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            AddPoint(fmt::format("Point_{}", i), EnemyType::E_ZOMBIE,
                     {30.0f * std::sin(angle), kFloor, 30.0f * std::cos(angle)});
        }
        engine::Object* holder = runtime->CreateObject("ArenaTrigger");
        arena = holder->AddComponent<ArenaTriggerScript>();
        arena->spawns = points;
    }

    // Steps frames, noting when each enemy entered the table and from which point.
    void Watch(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end) {
            runtime->Step(1.0f / 60.0f);
            ThePlayer().GetFullyHealed();
            for (const auto& [name, enemy] : Scene().GetEnemies())
                if (!seen.count(name)) seen[name] = {Now(), PointAt(enemy->GetPosition())};
        }
    }
    int PointAt(const engine::Vec3& at) const {
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i] && engine::Vector3::Distance(points[i]->transform().position(), at) < 0.01f)
                return static_cast<int>(i);
        return -1;
    }
    // Steps until "Wave `wave`" is logged or `seconds` have passed; the time it was logged.
    std::optional<float> UntilWave(int wave, float seconds) {
        const std::string line = fmt::format("Wave {}", wave);
        const float end = Now() + seconds;
        while (Now() < end) {
            runtime->Step(1.0f / 60.0f);
            ThePlayer().GetFullyHealed();
            if (LogContains(line)) return Now();
        }
        return std::nullopt;
    }

    struct Seen {
        float at;
        int point;
    };
    engine::Handle<ArenaTriggerScript> arena;
    std::map<std::string, Seen> seen;
    int OnCount() const {
        return static_cast<int>(
            std::count_if(points.begin(), points.end(), [](const auto& p) { return p && !p->Disabled(); }));
    }
};

TEST_F(EndlessArena, TheFirstWaveVisitsEveryPointOnceInAShuffledOrder1Point9SecondsApart) {
    // Six points, at least four of them on, the first of the shuffled order among them.
    EnterWhere([&] { BuildArena(6); }, [&] { return OnCount() >= 4 && !arena->spawns[0]->Disabled(); });
    EXPECT_EQ(arena->WaveNum(), 1);
    EXPECT_FLOAT_EQ(arena->SpawnSpeed(), 1.9f);
    EXPECT_EQ(ObjectsNamed("PlainBox"), 1) << "a fresh set of wood boxes at the start";
    EXPECT_EQ(ObjectsNamed("PlainBoxes"), 0) << "the boxes stand on their own; the set's folder goes";
    Watch(14.0f);

    std::set<int> spawnedFrom;
    std::vector<float> times;
    for (const auto& [name, s] : seen) {
        ASSERT_GE(s.point, 0) << name << " appeared at a point";
        EXPECT_FALSE(points[static_cast<std::size_t>(s.point)]->Disabled()) << name;
        EXPECT_TRUE(spawnedFrom.insert(s.point).second) << "one enemy per point in the wave";
        times.push_back(s.at);
        Enemy* enemy = EnemyByID(name);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->EnemyType(), EnemyType::E_ZOMBIE);
        EXPECT_FALSE(enemy->IsElite());
        EXPECT_EQ(enemy->EnemyObject()->layer(), kPlainLayer) << "the template's own layer";
        EXPECT_EQ(enemy->EnemyObject()->transform().parent(), nullptr) << "not taken from a pool";
    }
    EXPECT_EQ(spawnedFrom.size(), static_cast<std::size_t>(OnCount()))
        << "every point that stayed on, only those";

    // Visits are 1.9 s apart, switched-off points taking their turn too: six visits within 9.5 s.
    std::sort(times.begin(), times.end());
    // A visit falls on the first frame 1.9 s after the one before, up to a frame (1/60 s) late.
    for (float t : times) {
        const float gap = t - times.front();
        const float visits = std::floor(gap / 1.9f + 0.1f);
        EXPECT_GE(gap, 1.9f * visits - 0.001f);
        EXPECT_LE(gap, (1.9f + 1.0f / 60.0f) * visits + 0.001f);
    }
    EXPECT_LE(times.back() - times.front(), 5 * (1.9f + 1.0f / 60.0f));
    std::vector<int> visited;
    for (const auto& point : arena->spawns)
        visited.push_back(PointAt(point->transform().position()));
    std::vector<std::pair<float, int>> order;
    for (const auto& [name, s] : seen)
        order.emplace_back(s.at, s.point);
    std::sort(order.begin(), order.end());
    std::vector<int> spawnOrder, expectedOrder;
    for (const auto& o : order)
        spawnOrder.push_back(o.second);
    for (int i : visited)
        if (!points[static_cast<std::size_t>(i)]->Disabled()) expectedOrder.push_back(i);
    EXPECT_EQ(spawnOrder, expectedOrder) << "in the arena's shuffled order";
    // The wave is not over while its enemies live.
    EXPECT_EQ(arena->WaveNum(), 1);
}

TEST_F(EndlessArena, TheVisitOrderIsShuffledAnewForEachBattle) {
    std::set<std::vector<int>> orders;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Enter(seed, [&] { BuildArena(6); });
        std::vector<int> order;
        for (const auto& point : arena->spawns)
            order.push_back(PointAt(point->transform().position()));
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "seed " << seed;
        orders.insert(order);
    }
    EXPECT_GE(orders.size(), 5u);
}

// The next wave begins at the first check when the table is empty, or when it holds at most four two
// minutes into the wave; a wave with more left never ends.
TEST_F(EndlessArena, TheNextWaveComesWhenTheArenaIsEmptyOrNearlyEmptyAfterTwoMinutes) {
    struct Case {
        int left;                       // enemies left alive once the wave is out
        bool fromKills;                 // the window counts from the kills, else from the wave's first visit
        std::optional<float> from, to;  // the next wave's window in seconds; none: no next wave
    };
    const Case cases[] = {
        {0, true, 3.0f, 5.0f},       // the corpses leave the table after 3 s; then the next check
        {4, false, 120.0f, 122.0f},  // past 120 s, at the next check
        {5, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        seen.clear();
        EnterWhere([&] { BuildArena(10); }, [&] { return OnCount() >= 6 && !arena->spawns[0]->Disabled(); });
        Watch(21.0f);  // ten visits 1.9 s apart
        const float waveBegan = std::min_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                                    return a.second.at < b.second.at;
                                })->second.at;
        std::vector<Enemy*> alive = Alive();
        ASSERT_EQ(alive.size(), static_cast<std::size_t>(OnCount()));
        for (std::size_t i = static_cast<std::size_t>(c.left); i < alive.size(); ++i)
            Kill(*alive[i]);
        const float killedAt = Now();
        const std::optional<float> next = UntilWave(2, 200.0f);
        const std::string what = fmt::format("{} left", c.left);
        if (!c.from) {
            EXPECT_FALSE(next.has_value()) << what;
            EXPECT_EQ(arena->WaveNum(), 1) << what;
            continue;
        }
        ASSERT_TRUE(next.has_value()) << what;
        const float since = *next - (c.fromKills ? killedAt : waveBegan);
        EXPECT_GE(since, *c.from) << what;
        EXPECT_LE(since, *c.to) << what;
        EXPECT_EQ(arena->WaveNum(), 2) << what;
        EXPECT_FLOAT_EQ(arena->SpawnSpeed(), 1.8f) << what;
        EXPECT_EQ(ObjectsNamed("PlainBox"), 2) << what << ": each wave brings a fresh set of boxes";
    }
}

TEST_F(EndlessArena, WithoutSpawnPointsTheArenaStaysIdle) {
    Enter(1, [&] {
        arena = runtime->CreateObject("ArenaTrigger")->AddComponent<ArenaTriggerScript>();
        arena->spawns.resize(3);  // empty slots only
    });
    EXPECT_TRUE(LogContains("ArenaTriggerScript on 'ArenaTrigger': no spawn points, the arena stays idle"));
    StepFrames(600);
    EXPECT_EQ(arena->WaveNum(), 0);
    EXPECT_EQ(ObjectsNamed("PlainBox"), 0);
    EXPECT_FALSE(LogContains("Wave 2"));
}

// A point never comes back on: with every one off or gone, each wave would end at its last visit and
// bring another set of boxes, one every few seconds for as long as the battle lasts.
TEST_F(EndlessArena, WithEveryPointOffOrGoneTheArenaStaysIdleAfterItsFirstWave) {
    struct Case {
        const char* what;
        bool off;  // else the points stay on, and are destroyed and their enemies killed
    };
    const Case cases[] = {{"switched off", true}, {"destroyed", false}};
    for (const Case& c : cases) {
        EnterWhere([&] { BuildArena(2); }, [&] { return OnCount() == (c.off ? 0 : 2); });
        if (!c.off) {
            for (const auto& point : points)
                engine::Object::Destroy(&point->object());
            StepFrames(1);  // the points go at the end of the frame
            for (Enemy* enemy : Alive())
                Kill(*enemy);
        }
        Watch(120.0f);
        EXPECT_EQ(std::count(
                      LogLines().begin(), LogLines().end(),
                      "ArenaTriggerScript on 'ArenaTrigger': every spawn point is off, the arena stays idle"),
                  1)
            << c.what;
        EXPECT_EQ(arena->WaveNum(), 1) << c.what;
        EXPECT_EQ(ObjectsNamed("PlainBox"), 1) << c.what << ": the first wave's set only";
        EXPECT_TRUE(Scene().GetEnemies().empty()) << c.what;
    }
}

TEST_F(SpawnWorld, APointOfAnotherKindOrWithoutATemplateSpawnsNothingAndSaysSoOnce) {
    engine::Handle<EnemySpawnScript> hunterPoint;
    engine::Handle<EnemySpawnScript> nurseless;
    EnterWhere(
        [&] {
            hunterPoint = AddPoint("HunterPoint", EnemyType::E_HUNTER, {5, kFloor, 5});
            nurseless = AddPoint("NursePoint", EnemyType::E_NURSE, {-5, kFloor, 5});
            nurseless->onlySpawnEvery = 0;
        },
        [&] { return AllOn(); });
    GameApp::GetInstance().GetResourceConfig()->enemy[1] = nullptr;
    const int before = Scene().EnemyID();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hunterPoint->Spawn(1), 0);
        EXPECT_EQ(nurseless->Spawn(2), 0);
    }
    EXPECT_EQ(Scene().GetEnemies().size(), 0u);
    EXPECT_EQ(Scene().EnemyID(), before) << "no id is spent on nothing";
    const auto count = [&](const std::string& line) {
        return std::count(LogLines().begin(), LogLines().end(), line);
    };
    EXPECT_EQ(count("EnemySpawnScript on 'HunterPoint': enemyType 3 spawns only zombies, nurses and tanks, "
                    "nothing is spawned"),
              1);
    EXPECT_EQ(count("EnemySpawnScript on 'NursePoint': enemyType 1 has no template for its kind, nothing is "
                    "spawned"),
              1);
    EXPECT_EQ(count("EnemySpawnScript on 'NursePoint': onlySpawnEvery 0 is below 1, 1 is used"), 1);
    EXPECT_EQ(nurseless->onlySpawnEvery, 1);
}

TEST_F(SpawnWorld, AboutSixInTenPointsStayOnAndEachThatDoesCountsOneEnemyForTheBattle) {
    int on = 0, total = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Enter(seed, [&] {
            for (int i = 0; i < 10; ++i)
                AddPoint(fmt::format("P{}", i), EnemyType::E_ZOMBIE, {static_cast<float>(i), kFloor, 10});
        });
        int here = 0;
        for (const auto& point : points)
            here += point->Disabled() ? 0 : 1;
        EXPECT_EQ(Scene().EnemyNum(), here) << "seed " << seed;
        on += here;
        total += static_cast<int>(points.size());
        // A switched-off point spawns nothing, also when asked directly.
        for (const auto& point : points)
            if (point->Disabled()) {
                EXPECT_EQ(point->Spawn(1), 0);
            }
    }
    EXPECT_GE(on, 100);  // 61 % of 200 is 122
    EXPECT_LE(on, 144);
    EXPECT_EQ(total, 200);
}

TEST_F(SpawnWorld, ASpawnedEnemyIsNamedRegisteredAndTiedToItsPoint) {
    engine::Handle<EnemySpawnScript> tankPoint;
    EnterWhere(
        [&] {
            tankPoint = AddPoint("TankPoint", EnemyType::E_TANK, {4, kFloor, 12});
        },
        [&] { return AllOn(); });
    const float now = Now();
    EXPECT_EQ(tankPoint->Spawn(2), 2);
    EXPECT_FLOAT_EQ(tankPoint->lastSpawnTime, now);
    for (const char* name : {"E_1", "E_2"}) {
        Enemy* enemy = EnemyByID(name);
        ASSERT_NE(enemy, nullptr) << name;
        EXPECT_EQ(enemy->EnemyType(), EnemyType::E_TANK);
        EXPECT_EQ(enemy->EnemyObject()->name(), name);
        EXPECT_EQ(enemy->EnemyObject()->transform().position(), engine::Vec3(4, kFloor, 12))
            << "at the point, not lifted as the director lifts its tanks";
    }
    EXPECT_EQ(tankPoint->Spawn(0), 0);
    EXPECT_FLOAT_EQ(tankPoint->lastSpawnTime, now) << "stamped also for nothing";
}

}  // namespace

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameRegistration.hpp"
#include "battle/GameScene.hpp"
#include "battle/GameScript.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/ObjectPool.hpp"
#include "enemies/Hunter.hpp"
#include "enemies/Tank.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace {

using namespace Dreadkin;

constexpr float kFloor = 10000.1f;
constexpr float kFrame = 1.0f / 60.0f;

// Where the enemies of a chase start, north of the middle wall, and their kind.
struct Start {
    EnemyType type;
    engine::Vec3 at;
};

std::shared_ptr<Enemy> MakeKind(EnemyType type) {
    switch (type) {
        case EnemyType::E_HUNTER:
            return std::make_shared<Hunter>();
        case EnemyType::E_TANK:
            return std::make_shared<Tank>();
        default:
            return std::make_shared<Zombie>();
    }
}

// `count` zombies spread out in rows.
std::vector<Start> Zombies(int count) {
    std::vector<Start> starts;
    for (int i = 0; i < count; ++i)
        starts.push_back(
            {EnemyType::E_ZOMBIE,
             {-22.0f + 4.5f * static_cast<float>(i % 10), kFloor, 4.0f + 5.0f * static_cast<float>(i / 10)}});
    return starts;
}

// The arena with the player south of the middle wall and the enemies north of it; the wave director
// is switched off, so that only these enemies fight.
struct ArenaChase {
    explicit ArenaChase(const std::vector<Start>& starts) : runtime(Options()) {
        GameApp::ResetInstanceForTests();
        dreadkin_app::RegisterGame(runtime);
        runtime.LoadSceneNow("Dreadkin_Arena");
        if (engine::Object* director = engine::Object::Find("ArenaTrigger")) director->SetActive(false);
        if (!engine::Object::Find("ResourceConfig"))
            engine::Object::Instantiate(runtime.resources().GetTemplate("ResourceConfig"));
        if (!engine::Object::Find("GameApp")) runtime.CreateObject("GameApp")->AddComponent<GameScript>();
        runtime.Step(kFrame);
        GameScene& scene = *GameScene::Current();
        // The battle's player stands south of the wall; it finds its nearest way point within a second.
        Player& player = *scene.GetPlayer();
        engine::Transform& model = *player.GetTransform();
        model.SetPosition({0, model.position().y, -20});
        for (int i = 0; i < 70; ++i)
            runtime.Step(kFrame);

        for (const Start& start : starts) {
            engine::Object* copy =
                scene.GetEnemyPool(start.type)->CreateObject(start.at, engine::Quaternion::Identity);
            copy->SetLayer(9);
            const std::string name = "E_" + std::to_string(scene.GetNextEnemyID());
            copy->SetName(name);
            std::shared_ptr<Enemy> enemy = MakeKind(start.type);
            enemy->Init(copy);
            enemy->SetEnemyType(start.type);
            enemy->SetName(name);
            scene.GetEnemies()[name] = enemy;
        }
    }
    ~ArenaChase() { GameApp::ResetInstanceForTests(); }
    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions options;
        options.logOutput = [](std::string_view) {};
        return options;
    }
    engine::Runtime runtime;
};

// One battle frame (the enemies' states, path following and path searches, then the physics of their
// bodies) while 50 zombies come round the middle wall: measured over the 15 s after their first wall
// re-check, when they leave the wall for the way points.
void BM_ArenaFrameFiftyChasingZombies(benchmark::State& state) {
    ArenaChase arena(Zombies(static_cast<int>(state.range(0))));
    for (int i = 0; i < 630; ++i)
        arena.runtime.Step(kFrame);  // past the first re-check at 10 s
    for (auto _ : state)
        arena.runtime.Step(kFrame);
    state.counters["enemies"] = static_cast<double>(GameScene::Current()->GetEnemies().size());
}
BENCHMARK(BM_ArenaFrameFiftyChasingZombies)->Arg(50)->Iterations(900)->Unit(benchmark::kMicrosecond);

// One battle frame while 10 hunters and 4 tanks chase the player: the hunters come round the wall by
// the way points, look around and leap, the tanks walk the arena's circuit and charge. Measured over the
// 15 s after the first wall re-check; the player is healed every frame so that the battle goes on.
void BM_ArenaFrameHuntersAndTanks(benchmark::State& state) {
    std::vector<Start> starts;
    for (int i = 0; i < 10; ++i)
        starts.push_back({EnemyType::E_HUNTER, {-22.0f + 4.5f * static_cast<float>(i), kFloor, 5.0f}});
    for (float x : {-15.0f, -5.0f, 5.0f, 15.0f})
        starts.push_back({EnemyType::E_TANK, {x, kFloor, 13.0f}});
    ArenaChase arena(starts);
    Player& player = *GameScene::Current()->GetPlayer();
    for (int i = 0; i < 630; ++i) {
        arena.runtime.Step(kFrame);
        player.GetFullyHealed();
    }
    for (auto _ : state) {
        arena.runtime.Step(kFrame);
        player.GetFullyHealed();
    }
    state.counters["enemies"] = static_cast<double>(GameScene::Current()->GetEnemies().size());
}
BENCHMARK(BM_ArenaFrameHuntersAndTanks)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace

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
#include "enemies/Zombie.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace {

using namespace Dreadkin;

constexpr float kFloor = 10000.1f;
constexpr float kFrame = 1.0f / 60.0f;

// The arena with the player south of the middle wall and `count` zombies spread out north of it.
struct ArenaChase {
    explicit ArenaChase(int count) : runtime(Options()) {
        GameApp::ResetInstanceForTests();
        dreadkin_app::RegisterGame(runtime);
        runtime.LoadSceneNow("Dreadkin_Arena");
        if (!engine::Object::Find("ResourceConfig"))
            engine::Object::Instantiate(runtime.resources().GetTemplate("ResourceConfig"));
        if (!engine::Object::Find("GameApp")) runtime.CreateObject("GameApp")->AddComponent<GameScript>();
        runtime.Step(kFrame);
        GameScene& scene = *GameApp::GetInstance().GetGameScene();
        // The battle's player stands south of the wall; it finds its nearest way point within a second.
        Player& player = *scene.GetPlayer();
        engine::Transform& model = *player.GetTransform();
        model.SetPosition({0, model.position().y, -20});
        for (int i = 0; i < 70; ++i)
            runtime.Step(kFrame);

        ObjectPool& pool = *scene.GetEnemyPool(EnemyType::E_ZOMBIE);
        for (int i = 0; i < count; ++i) {
            const engine::Vec3 at(-22.0f + 4.5f * static_cast<float>(i % 10), kFloor,
                                  4.0f + 5.0f * static_cast<float>(i / 10));
            engine::Object* copy = pool.CreateObject(at, engine::Quaternion::Identity);
            copy->SetLayer(9);
            const std::string name = "E_" + std::to_string(scene.GetNextEnemyID());
            copy->SetName(name);
            auto zombie = std::make_shared<Zombie>();
            zombie->Init(copy);
            zombie->SetEnemyType(EnemyType::E_ZOMBIE);
            zombie->SetName(name);
            scene.GetEnemies()[name] = zombie;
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
    ArenaChase arena(static_cast<int>(state.range(0)));
    for (int i = 0; i < 630; ++i)
        arena.runtime.Step(kFrame);  // past the first re-check at 10 s
    for (auto _ : state)
        arena.runtime.Step(kFrame);
    state.counters["enemies"] =
        static_cast<double>(GameApp::GetInstance().GetGameScene()->GetEnemies().size());
}
BENCHMARK(BM_ArenaFrameFiftyChasingZombies)->Arg(50)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameRegistration.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"
#include "waves/ArenaTriggerFromConfigScript.hpp"
#include "waves/GameParametersXML.hpp"

namespace {

using namespace Dreadkin;

constexpr float kDt = 1.0f / 60.0f;

// The round of the level with the most enemies, counted over the whole battle from 1, and its size.
std::pair<int, int> LargestRound(int level) {
    const SpawnConfig config = GameParametersXML().Load({}, level);
    int number = 0, largest = 0, size = 0;
    for (const Wave& wave : config.Waves())
        for (const Round& round : wave.Rounds()) {
            ++number;
            int count = 0;
            for (const EnemyInfo& entry : round.EnemyInfos())
                count += entry.Count();
            if (count > size) {
                size = count;
                largest = number;
            }
        }
    return {largest, size};
}

// Takes every enemy out of the battle, as if it had been killed long ago.
void ClearEnemies(GameScene& scene) {
    std::vector<std::string> names;
    for (const auto& [name, enemy] : scene.GetEnemies()) {
        names.push_back(name);
        if (engine::Object* body = enemy->EnemyObject()) body->SetActiveRecursively(false);
    }
    for (const std::string& name : names)
        scene.GetEnemies().erase(name);
}

// One frame of the arena at the busiest moment of a level: every enemy of its largest round alive and
// closing in on a player who holds out (healed each frame) without shooting.
void MeasureBusiestRound(benchmark::State& state, int level) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "dreadkin-battle-bench";
    std::filesystem::remove_all(data);
    engine::RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    options.dataRoot = data.string();
    GameApp::ResetInstanceForTests();
    {
        engine::Runtime runtime(options);
        dreadkin_app::RegisterGame(runtime);
        runtime.LoadSceneNow("Dreadkin_Arena");
        runtime.Step(kDt);
        GameApp& app = GameApp::GetInstance();
        app.GetGameState().SetLevelNum(level);
        GameScene& scene = *GameScene::Current();
        const auto [round, size] = LargestRound(level);
        ArenaTriggerFromConfigScript* director = nullptr;
        for (engine::Object* o : runtime.objects())
            if (auto* d = o->GetComponent<ArenaTriggerFromConfigScript>()) director = d;

        auto frame = [&] {
            if (Player* player = scene.GetPlayer()) player->GetFullyHealed();
            runtime.Step(kDt);
        };
        // The rounds before it are won in no time.
        while (director && director->RoundNum() < round) {
            ClearEnemies(scene);
            frame();
        }
        ClearEnemies(scene);
        while (static_cast<int>(scene.GetEnemies().size()) < size)
            frame();

        for (auto _ : state)
            frame();
        state.counters["enemies"] = static_cast<double>(scene.GetEnemies().size());
        state.counters["round"] = round;
    }
    GameApp::ResetInstanceForTests();
    std::filesystem::remove_all(data);
}

void BM_BattleFrameBusiestRoundOfLevel1(benchmark::State& state) {
    MeasureBusiestRound(state, 1);
}
BENCHMARK(BM_BattleFrameBusiestRoundOfLevel1)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameBusiestRoundOfLevel10(benchmark::State& state) {
    MeasureBusiestRound(state, 10);
}
BENCHMARK(BM_BattleFrameBusiestRoundOfLevel10)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

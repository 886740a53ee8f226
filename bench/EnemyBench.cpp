#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ArenaChase.hpp"
#include "enemies/Hunter.hpp"
#include "enemies/Tank.hpp"
#include "enemies/Zombie.hpp"

namespace {

using namespace Dreadkin;

using bench_support::ArenaChase;
using bench_support::kFloor;
using bench_support::kFrame;
using bench_support::Start;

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

Start Of(EnemyType type, const engine::Vec3& at) {
    return {type, at, [type] { return MakeKind(type); }};
}

// `count` zombies spread out in rows north of the middle wall.
std::vector<Start> Zombies(int count) {
    std::vector<Start> starts;
    for (int i = 0; i < count; ++i)
        starts.push_back(Of(EnemyType::E_ZOMBIE, {-22.0f + 4.5f * static_cast<float>(i % 10), kFloor,
                                                  4.0f + 5.0f * static_cast<float>(i / 10)}));
    return starts;
}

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
        starts.push_back(Of(EnemyType::E_HUNTER, {-22.0f + 4.5f * static_cast<float>(i), kFloor, 5.0f}));
    for (float x : {-15.0f, -5.0f, 5.0f, 15.0f})
        starts.push_back(Of(EnemyType::E_TANK, {x, kFloor, 13.0f}));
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

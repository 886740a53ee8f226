#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ArenaChase.hpp"
#include "battle/DamageProperty.hpp"
#include "enemies/Hunter.hpp"
#include "enemies/Tank.hpp"
#include "enemies/Zombie.hpp"

namespace {

using namespace Dreadkin;

using bench_support::ArenaChase;
using bench_support::kFloor;
using bench_support::kFrame;
using bench_support::Start;
using bench_support::Zombies;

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

// Steps past the first wall re-check at 10 s, then measures a frame at each of the benchmark's
// iterations; the player is healed every frame so that the battle goes on.
void MeasureHealed(ArenaChase& arena, benchmark::State& state) {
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

// The 50-zombie frame with 20 corpses lying among the chasers: 70 zombies chase as above, then the 20
// nearest the player are shot dead where they run, and the frames of the next 2.8 s are measured,
// while the bodies still lie (they go 3 s after death).
void BM_ArenaFrameFiftyChasingZombiesAmongCorpses(benchmark::State& state) {
    constexpr int kCorpses = 20;
    ArenaChase arena(Zombies(50 + kCorpses));
    for (int i = 0; i < 630; ++i)
        arena.runtime.Step(kFrame);
    GameScene& scene = arena.Battle();
    const engine::Vec3 player = scene.GetPlayer()->GetTransform()->position();
    std::vector<GameScene::EnemyTable::mapped_type> living;
    for (const auto& [name, enemy] : scene.GetEnemies())
        if (!enemy->IsDead()) living.push_back(enemy);
    std::sort(living.begin(), living.end(), [&](const auto& a, const auto& b) {
        return engine::Vector3::Distance(a->GetPosition(), player) <
               engine::Vector3::Distance(b->GetPosition(), player);
    });
    for (std::size_t i = 0; i < living.size() && i < kCorpses; ++i) {
        DamageProperty shot{engine::Vec3(0.0f), 1e6f};
        living[i]->OnHit(shot, WeaponType::AssaultRifle, false);
    }
    arena.runtime.Step(kFrame);
    for (auto _ : state)
        arena.runtime.Step(kFrame);
    int lying = 0;
    for (const auto& [name, enemy] : scene.GetEnemies())
        lying += enemy->IsDead() ? 1 : 0;
    state.counters["corpses"] = lying;
}
BENCHMARK(BM_ArenaFrameFiftyChasingZombiesAmongCorpses)->Iterations(165)->Unit(benchmark::kMicrosecond);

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
    MeasureHealed(arena, state);
}
BENCHMARK(BM_ArenaFrameHuntersAndTanks)->Iterations(900)->Unit(benchmark::kMicrosecond);

// `count` zombies evenly over the arena's northern half (x -38 to 38, z 3 to 38), whatever their number:
// the crowd gets denser as it grows, as it would in the arena.
std::vector<Start> Crowd(int count) {
    constexpr float kWest = -38.0f, kEast = 38.0f, kSouth = 3.0f, kNorth = 38.0f;
    const float spacing = std::sqrt((kEast - kWest) * (kNorth - kSouth) / static_cast<float>(count));
    const int columns = static_cast<int>((kEast - kWest) / spacing) + 1;
    std::vector<Start> starts;
    for (int i = 0; i < count; ++i)
        starts.push_back(Of(EnemyType::E_ZOMBIE, {kWest + spacing * static_cast<float>(i % columns), kFloor,
                                                  kSouth + spacing * static_cast<float>(i / columns)}));
    return starts;
}

// One battle frame while a crowd of zombies chases the player round the middle wall (enemy logic
// plus physics), measured as the 50-zombie frame is; the player is healed every frame so that the
// chase goes on. "per_zombie" is the frame's cost divided by the crowd.
void BM_ArenaFrameChasingCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ArenaChase arena(Crowd(count));
    MeasureHealed(arena, state);
    state.counters["per_zombie"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ArenaFrameChasingCrowd)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(900)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

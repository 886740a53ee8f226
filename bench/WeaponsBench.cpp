#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ArenaChase.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/InputController.hpp"
#include "enemies/Zombie.hpp"
#include "weapons/LaserGun.hpp"
#include "weapons/ProjectileScript.hpp"
#include "weapons/RocketLauncher.hpp"
#include "weapons/Sniper.hpp"

namespace {

using namespace Dreadkin;
using bench_support::ArenaChase;
using bench_support::kFloor;
using bench_support::kFrame;

// A zombie that does not die, so that the crowd stays the same while the weapons hit it. It walks
// slowly, so that the crowd is still short of the player when the measure ends: a rocket launched into a
// zombie at the muzzle would burst there rather than fly.
class ToughZombie : public Zombie {
public:
    void Init(engine::Object* model) override {
        Zombie::Init(model);
        hp = 1e9f;
        runSpeed = 0.6f;
    }
};

Weapon* Named(GameState& state, std::string_view name) {
    for (const auto& w : state.GetWeapons())
        if (w->Name() == name) return w.get();
    return nullptr;
}

// The rockets launched so far; the ones still flying are counted without a walk over the scene.
struct Rockets {
    std::vector<engine::Handle<ProjectileScript>> launched;

    // The projectile the last shot made: among the newest objects, as it was built last.
    void TakeNewest(engine::Runtime& runtime) {
        const auto& objects = runtime.objects();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (auto* shot = (*it)->GetComponent<ProjectileScript>()) {
                launched.emplace_back(shot);
                return;
            }
    }
    int InFlight() {
        std::erase_if(launched, [](const engine::Handle<ProjectileScript>& r) { return !r || r->Spent(); });
        return static_cast<int>(launched.size());
    }
};

// One arena frame with 30 zombies chasing the player, who holds the laser's fire stick (the beam on the
// crowd and the wall behind it), while 10 rockets are in flight and the sniper keeps 5 locks. The
// rockets are launched over the walls into the sky (so they fly rather than explode) and relaunched as
// their life ends; the sniper's lock-on step runs every frame as while its fire stick is held. The
// player is healed every frame so that the battle goes on.
void BM_ArenaFrameRocketsLaserAndLocks(benchmark::State& state) {
    std::vector<bench_support::Start> starts;
    for (int i = 0; i < 30; ++i)
        starts.push_back(
            {EnemyType::E_ZOMBIE,
             {-10.0f + 2.5f * static_cast<float>(i % 9), kFloor, -12.0f + 2.5f * static_cast<float>(i / 9)},
             [] { return std::make_shared<ToughZombie>(); }});
    ArenaChase arena(starts, {0, 0, -32}, [](GameState& progress) {
        progress.InitWeapons();
        for (Weapon* w : {Named(progress, "MP5"), Named(progress, "Chainsaw")})
            w->SetIsSelectedForBattle(false);
        int slot = 0;
        for (const char* name : {"Laser", "PGM", "RPG-7"}) {
            const auto& weapons = progress.GetWeapons();
            for (std::size_t i = 0; i < weapons.size(); ++i)
                if (weapons[i]->Name() == name) {
                    weapons[i]->SetIsSelectedForBattle(true);
                    weapons[i]->SetBulletCount(9999);
                    progress.GetRectToWeaponMap()[static_cast<std::size_t>(slot++)] = static_cast<int>(i);
                }
        }
    });
    GameScene& battle = arena.Battle();
    Player& player = *battle.GetPlayer();
    BaseCameraScript& camera = *battle.GetCamera();
    camera.angelH = 0.0f;  // north, at the crowd
    auto* sniper = dynamic_cast<Sniper*>(Named(GameApp::GetInstance().GetGameState(), "PGM"));
    auto* rpg = dynamic_cast<RocketLauncher*>(Named(GameApp::GetInstance().GetGameState(), "RPG-7"));
    auto* laser = dynamic_cast<LaserGun*>(player.GetWeapon());
    if (!sniper || !rpg || !laser) {
        state.SkipWithError("the loadout is not the laser, the PGM and the RPG-7");
        return;
    }
    arena.runtime.input().TouchDown(1, player.InputController()->ShootThumbCenterToScreen());

    Rockets rockets;
    auto frame = [&] {
        while (rockets.InFlight() < 10) {
            // Launched through the top edge of the screen, over the walls.
            const engine::Vec2 reticle = camera.ReticlePosition();
            camera.SetReticlePosition({reticle.x, 0.0f});
            rpg->Fire(kFrame);
            camera.SetReticlePosition(reticle);
            rockets.TakeNewest(arena.runtime);
        }
        sniper->AutoAim(kFrame);
        player.GetFullyHealed();
        arena.runtime.Step(kFrame);
    };
    // The crowd closes in and the sniper takes its five locks, one every 1.2 s.
    for (int i = 0; i < 60 * 8; ++i)
        frame();
    double locks = 0.0, flying = 0.0;
    for (auto _ : state) {
        frame();
        locks += static_cast<double>(sniper->GetNearestEnemyInfoList().size());
        flying += rockets.InFlight();
    }
    state.counters["enemies"] = static_cast<double>(battle.GetEnemies().size());
    state.counters["locks"] = benchmark::Counter(locks, benchmark::Counter::kAvgIterations);
    state.counters["rockets"] = benchmark::Counter(flying, benchmark::Counter::kAvgIterations);
    state.counters["beam"] = laser->LaserObj() ? 1.0 : 0.0;
}
BENCHMARK(BM_ArenaFrameRocketsLaserAndLocks)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

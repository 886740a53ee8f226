#include <benchmark/benchmark.h>

#include "GameRegistration.hpp"
#include "battle/GameScene.hpp"
#include "battle/InputController.hpp"
#include "battle/Player.hpp"
#include "battle/TPSSimpleCameraScript.hpp"
#include "core/GameApp.hpp"
#include "core/Weapon.hpp"
#include "engine/Runtime.hpp"

namespace {

// One battle frame of the player alone in the arena: the input snapshot, the state machine with its
// movement and the rifle's shots, and the third-person camera's follow. Both sticks are held: the
// player runs, fires every 0.12 s and turns, back and forth over twelve units of open floor.
void BM_PlayerBattleFrame(benchmark::State& state) {
    engine::RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    engine::Runtime runtime(options);
    dreadkin_app::RegisterGame(runtime);
    Dreadkin::GameApp::ResetInstanceForTests();
    runtime.LoadSceneNow("Dreadkin_Arena");
    constexpr float dt = 1.0f / 60.0f;
    runtime.Step(dt);
    Dreadkin::GameScene* battle = Dreadkin::GameScene::Current();
    Dreadkin::Player& player = *battle->GetPlayer();
    auto& camera = *dynamic_cast<TPSSimpleCameraScript*>(battle->GetCamera());
    const Dreadkin::InputController& input = *player.InputController();
    const engine::Vec2 stick = input.ThumbCenterToScreen();
    const engine::Vec2 fire = input.ShootThumbCenterToScreen();
    runtime.input().TouchDown(0, stick);
    runtime.input().TouchDown(1, fire + engine::Vec2(10, 0));
    runtime.Step(dt);
    runtime.Step(dt);

    int frame = 0;
    for (auto _ : state) {
        if (frame % 120 == 0)
            runtime.input().TouchMove(0, stick + engine::Vec2(0, (frame / 120) % 2 ? -80 : 80));
        ++frame;
        runtime.clock().Advance(dt);
        runtime.input().Snapshot(dt);
        player.GetWeapon()->SetBulletCount(300);
        player.DoLogic(dt);
        camera.LateUpdate();
    }
    benchmark::DoNotOptimize(player.GetTransform()->position());
    Dreadkin::GameApp::ResetInstanceForTests();
}
BENCHMARK(BM_PlayerBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

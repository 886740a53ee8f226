#include <benchmark/benchmark.h>

#include "GameRegistration.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/Weapon.hpp"
#include "engine/Runtime.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/GameUIScript.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/UIMesh.hpp"

namespace {

// One frame of the battle HUD over the arena while the player fires: the refresh of the hit-point bar,
// the ammunition count and the knobs (due in every frame at 30 frames a second), the day banner and the
// game-over panel's step, then the batched mesh of every control.
void BM_HudFrame(benchmark::State& state) {
    engine::RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    engine::Runtime runtime(options);
    dreadkin_app::RegisterGame(runtime);
    Dreadkin::GameApp::ResetInstanceForTests();
    UIResourceMgr::GetInstance().UnloadAllUIMaterials();
    runtime.LoadSceneNow("Dreadkin_Arena");
    constexpr float dt = 1.0f / 30.0f;
    for (int i = 0; i < 200; ++i)
        runtime.Step(dt);
    GameUIScript* hud = GameUIScript::GetGameUIScript();
    Dreadkin::Player* player = Dreadkin::GameScene::Current()->GetPlayer();
    if (!hud || !hud->UiInited() || !hud->m_UIManager || !hud->FGetGameUIMaterial() || !player->GetWeapon()) {
        state.SkipWithError("the arena has no built HUD, or the generated atlases are missing");
        return;
    }
    UIManager& manager = *hud->m_UIManager;
    Dreadkin::Weapon& weapon = *player->GetWeapon();

    int frame = 0;
    for (auto _ : state) {
        runtime.clock().Advance(dt);
        runtime.input().Snapshot(dt);
        // A shot every frame: the count, and so its text, changes.
        weapon.SetBulletCount(300 - frame % 200);
        ++frame;
        hud->Update();
        manager.LateUpdate();
    }
    // Pictures of the two atlases and the glyphs of the ammunition count.
    state.counters["submeshes"] = manager.GetUIMesh()->GetSubMeshCount();
    Dreadkin::GameApp::ResetInstanceForTests();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

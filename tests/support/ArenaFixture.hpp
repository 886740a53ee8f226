#pragma once
#include <functional>
#include <string_view>

#include "GameFixture.hpp"
#include "battle/GameScene.hpp"
#include "battle/InputController.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "effects/EffectsRegistration.hpp"
#include "enemies/EnemiesRegistration.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"
#include "hud/HudRegistration.hpp"
#include "waves/WavesRegistration.hpp"

namespace test_support {

// The shipped arena scene with its content; the battle starts on the first frame.
class ArenaFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Dreadkin::RegisterEnemiesKinds(runtime->content());
        Dreadkin::RegisterWavesKinds(runtime->content());
        Dreadkin::RegisterEffectsKinds(runtime->content());
        Dreadkin::RegisterHudKinds(runtime->content());
        runtime->scenes().Register("Menu", [](engine::Runtime&) {});
        runtime->scenes().RegisterFile("Dreadkin_Arena");
    }
    void TearDown() override {
        Dreadkin::InputController::SetTouchScreen(true);
        GameFixture::TearDown();
    }

    // Builds the scene, lets `prepare` set up the progress (character, armour, loadout) and starts the
    // battle with one frame.
    void EnterArena(const std::function<void(Dreadkin::GameState&)>& prepare = {}) {
        runtime->LoadSceneNow("Dreadkin_Arena");
        Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
        app.Init();
        if (prepare) prepare(app.GetGameState());
        StepFrames(1);
    }

    // Puts `name` in the third battle slot, selected.
    static void AddToLoadout(Dreadkin::GameState& state, std::string_view name) {
        state.InitWeapons();
        const auto& weapons = state.GetWeapons();
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            if (weapons[i]->Name() != name) continue;
            weapons[i]->SetIsSelectedForBattle(true);
            state.GetRectToWeaponMap()[2] = static_cast<int>(i);
        }
    }

    // One frame that ends at game time `t`.
    void AdvanceTo(float t) { runtime->Step(t - runtime->clock().time()); }
    // The loadout weapon of that name (the progress owns it).
    Dreadkin::Weapon* Loadout(std::string_view name) {
        for (Dreadkin::Weapon* w : ThePlayer().GetWeaponList())
            if (w && w->Name() == name) return w;
        return nullptr;
    }

    // A box collider of `size` on `layer` at `at`.
    engine::Object* Block(const char* name, int layer, const engine::Vec3& at, const engine::Vec3& size) {
        engine::Object* block = runtime->CreateObject(name);
        block->SetLayer(layer);
        block->transform().SetPosition(at);
        block->transform().SetLocalScale(size);
        block->AddComponent<engine::BoxCollider>();
        return block;
    }

    Dreadkin::GameScene& Battle() { return *Dreadkin::GameScene::Current(); }
    Dreadkin::Player& ThePlayer() { return *Battle().GetPlayer(); }
    Dreadkin::GameState& State() { return Dreadkin::GameApp::GetInstance().GetGameState(); }
};

}  // namespace test_support

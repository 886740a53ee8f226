#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFixture.hpp"
#include "GameRegistration.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scenes.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/MapUI.hpp"
#include "menus/MapUIPanel.hpp"
#include "menus/StartMenuUIScript.hpp"
#include "uikit/ResolutionConstant.hpp"
#include "uikit/UIControl.hpp"

namespace menus_test {

// The whole game registered over a fresh runtime and a fresh core, with the log captured; the menu scenes
// load from their files.
class MenuFixture : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        dreadkin_app::RegisterGame(*runtime);
        ResolutionConstant::R = 1.0f;
    }
    void TearDown() override {
        runtime->clock().SetTimeScale(1.0f);
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        ResolutionConstant::R = 1.0f;
        GameFixture::TearDown();
    }

    // Replaces a scene by an empty one that notes the game time it was loaded at.
    void StubScene(const std::string& name) {
        runtime->scenes().Register(name, [this, name](engine::Runtime& rt) {
            loads.push_back(name);
            loadedAt = rt.clock().time();
        });
    }

    float Now() const { return runtime->clock().time(); }
    // Steps frames of `dt` until `done` holds, at most `seconds` of game time; whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds, float dt = 1.0f / 64.0f) {
        const float end = Now() + seconds;
        while (!done()) {
            if (Now() > end) return false;
            runtime->Step(dt);
        }
        return true;
    }
    // One frame that ends at game time `t`.
    void AdvanceTo(float t) { runtime->Step(t - Now()); }

    // A tap at a point of the screen, y up, or at a control's centre.
    void Tap(engine::Vec2 at, int finger = 5) { TapScreen(at, finger); }
    void Tap(const UIControl& control, int finger = 5) { TapScreen(control.GetRect().center(), finger); }

    Dreadkin::GameApp& App() { return Dreadkin::GameApp::GetInstance(); }
    Dreadkin::GameState& State() { return App().GetGameState(); }
    static FadeAnimationScript* Fade() { return FadeAnimationScript::GetInstance(); }
    static StartMenuUIScript* StartMenu() {
        engine::Object* holder = engine::Object::Find("StartMenuUI");
        return holder ? holder->GetComponent<StartMenuUIScript>() : nullptr;
    }
    static MapUIPanel* MapPanel() {
        MapUI* screen = MapUI::GetInstance();
        return screen ? screen->GetMapUI() : nullptr;
    }
    // How many times the progress was written: Save logs the data folder once per file written.
    int Saves() const {
        int count = 0;
        for (const std::string& line : LogLines())
            if (line == runtime->persistentDataPath()) ++count;
        return count;
    }

    // The map screen with its map panel built and the fade clear, reached as the start menu leads there:
    // with the weapons START gives, so that the progress is one a save can hold.
    void EnterMapScreen() {
        runtime->LoadSceneNow("MapUI");
        Dreadkin::GameApp::GetInstance().GetGameState().InitWeapons();
        ASSERT_TRUE(StepUntil([] { return MapPanel() != nullptr; }, 4.0f)) << "the map panel was not built";
        ASSERT_TRUE(StepUntil([] { return Fade() && Fade()->FadeOutComplete(); }, 3.0f));
    }
    // The start menu built and its fade clear.
    void EnterStartMenu() {
        runtime->LoadSceneNow("StartMenuUI");
        ASSERT_TRUE(StepUntil(
            [] { return StartMenu() && StartMenu()->m_UIManager && Fade() && Fade()->FadeOutComplete(); },
            3.0f));
    }

    std::vector<std::string> loads;
    float loadedAt = -1.0f;
};

}  // namespace menus_test

#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ArenaFixture.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Scenes.hpp"
#include "engine/Texture.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/GameUIScript.hpp"
#include "uikit/ResolutionConstant.hpp"
#include "uikit/UIControl.hpp"
#include "uikit/UISprite.hpp"

namespace hud_test {

// The shipped arena with its HUD, and the scenes the HUD leads to.
class HudFixture : public test_support::ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        ResolutionConstant::R = 1.0f;
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        runtime->scenes().Register("MapUI", [](engine::Runtime&) {});
        runtime->scenes().RegisterFile("Dreadkin_Tutorial");
    }
    void TearDown() override {
        runtime->clock().SetTimeScale(1.0f);
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        ResolutionConstant::R = 1.0f;
        ArenaFixture::TearDown();
    }

    // Enters the arena and steps until the HUD is built and the camera fade has cleared.
    void EnterArenaWithHud(const std::function<void(Dreadkin::GameState&)>& prepare = {}) {
        EnterArena(prepare);
        StepUntilReady();
    }
    void StepUntilReady() {
        for (int i = 0; i < 600 && !Ready(); ++i)
            StepFrames(1);
        ASSERT_TRUE(Ready()) << "the HUD was not built or the fade never cleared";
    }
    bool Ready() {
        GameUIScript* hud = GameUIScript::GetGameUIScript();
        const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
        return hud && hud->UiInited() && (!fade || fade->FadeOutComplete());
    }
    GameUIScript& Hud() { return *GameUIScript::GetGameUIScript(); }
    UIPanel& Panel(int index) { return *Hud().GetPanel(index); }

    // A tap at a point of the screen, y up, or at a control's centre.
    void Tap(engine::Vec2 at, int finger = 5) { TapScreen(at, finger); }
    void Tap(const UIControl& control, int finger = 5) { TapScreen(control.GetRect().center(), finger); }

    // The texture rectangle a control's first sprite shows, in atlas pixels.
    static engine::Rect TextureRect(UIControlVisible& control, int sprite = 0) {
        return control.GetSprite(sprite)->GetTextureRect();
    }
    static engine::Vec2 Size(UIControlVisible& control, int sprite = 0) {
        return control.GetSprite(sprite)->GetSize();
    }
};

}  // namespace hud_test

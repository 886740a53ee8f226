#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFixture.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "effects/EffectsRegistration.hpp"
#include "engine/Input.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scenes.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuPanel.hpp"
#include "menus/ArenaMenuUI.hpp"
#include "menus/AvatarUI.hpp"
#include "menus/EquipmentUI.hpp"
#include "menus/MenuName.hpp"
#include "menus/MenusRegistration.hpp"
#include "menus/WeaponUpgradeUI.hpp"
#include "uikit/ResolutionConstant.hpp"
#include "uikit/UIControl.hpp"
#include "uikit/UISprite.hpp"
#include "core/Weapon.hpp"

namespace menus_test {

// The shipped armoury scene "ArenaMenuUI" entered directly, with the scenes it leads to as empty stand-ins.
class ArmouryFixture : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResolutionConstant::R = 1.0f;
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        RegisterMenusKinds(runtime->content());
        runtime->scenes().RegisterFile("ArenaMenuUI");
        runtime->scenes().Register("MapUI", [](engine::Runtime&) {});
        runtime->scenes().Register("StartMenuUI", [](engine::Runtime&) {});
    }
    void TearDown() override {
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        ResolutionConstant::R = 1.0f;
        GameFixture::TearDown();
    }

    // Builds the hub scene, lets `prepare` set up the progress (a fresh game's weapons unless it says
    // otherwise) and steps until the hub's panels are built.
    void EnterHub(const std::function<void(Dreadkin::GameState&)>& prepare = {}) {
        runtime->LoadSceneNow("ArenaMenuUI");
        Dreadkin::GameState& state = State();
        state.InitWeapons();
        if (prepare) prepare(state);
        for (int i = 0; i < 300 && !Built(); ++i)
            StepFrames(1);
        ASSERT_TRUE(Built()) << "the hub's panels were not built";
        StepFrames(1);
    }
    bool Built() const {
        ArenaMenuUI* hub = ArenaMenuUI::GetInstance();
        return hub && hub->GetPanel(MenuName::AVATAR);
    }

    ArenaMenuUI& Hub() { return *ArenaMenuUI::GetInstance(); }
    ArenaMenuPanel& HubPanel() { return *static_cast<ArenaMenuPanel*>(Hub().GetPanel(MenuName::ARENA)); }
    WeaponUpgradeUI& Upgrade() { return *static_cast<WeaponUpgradeUI*>(Hub().GetPanel(MenuName::UPGRADE)); }
    EquipmentUI& Equipment() { return *static_cast<EquipmentUI*>(Hub().GetPanel(MenuName::EQUIPMENT)); }
    AvatarUI& Avatars() { return *static_cast<AvatarUI*>(Hub().GetPanel(MenuName::AVATAR)); }
    static Dreadkin::GameState& State() { return Dreadkin::GameApp::GetInstance().GetGameState(); }
    // The weapon of that name in the progress's list, and its index there.
    static Dreadkin::Weapon& WeaponNamed(const std::string& name) {
        for (const auto& w : State().GetWeapons())
            if (w->Name() == name) return *w;
        ADD_FAILURE() << "no weapon " << name;
        return *State().GetWeapons().front();
    }
    static int IndexOf(const std::string& name) { return State().GetWeaponIndex(&WeaponNamed(name)); }

    // A tap (down, then up a frame later) at a point of the screen, y up; one frame after the lift.
    void Tap(engine::Vec2 at, int finger = 5) {
        runtime->input().TouchDown(finger, at);
        StepFrames(1);
        runtime->input().TouchUp(finger);
        StepFrames(1);
    }
    void Tap(const UIControl& control, int finger = 5) { Tap(control.GetRect().center(), finger); }

    static engine::Rect TextureRect(UIControlVisible& control, int sprite = 0) {
        return control.GetSprite(sprite)->GetTextureRect();
    }
};

}  // namespace menus_test

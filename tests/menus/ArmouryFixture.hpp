#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "effects/EffectsRegistration.hpp"
#include "engine/Input.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scenes.hpp"
#include "engine/Transform.hpp"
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

namespace menus_test {

// Takes what a control draws, in order.
struct SpriteRecorder : public UIContainer {
    std::vector<UISprite*> sprites;
    void DrawSprite(UISprite& sprite) override { sprites.push_back(&sprite); }
    void SendEvent(UIControl* /*control*/, int /*command*/, float /*wparam*/, float /*lparam*/) override {}
    void Add(UIControl* /*control*/) override {}
};

// The sprites `control` draws in one Draw, in order.
inline std::vector<UISprite*> Drawn(UIControl& control) {
    SpriteRecorder recorder;
    UIContainer* parent = control.GetParent();
    control.SetParent(&recorder);
    control.Draw();
    control.SetParent(parent);
    return recorder.sprites;
}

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
    // The same with exactly `cash` in hand.
    void EnterHubWithCash(int cash, const std::function<void(Dreadkin::GameState&)>& prepare = {}) {
        EnterHub([&](Dreadkin::GameState& state) {
            state.LoseCash(state.GetCash());
            state.AddCash(cash);
            if (prepare) prepare(state);
        });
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

    // A tap at a point of the screen, y up, or at a control's centre.
    void Tap(engine::Vec2 at, int finger = 5) { TapScreen(at, finger); }
    void Tap(const UIControl& control, int finger = 5) { TapScreen(control.GetRect().center(), finger); }

    // The name of the gun model in the hand of a frame's character; empty without a model or a gun.
    static std::string GunInHand(const UI3DFrame& frame) {
        engine::Object* model = frame.GetModel();
        engine::Transform* hand = model ? model->transform().Find(Dreadkin::BoneName::WEAPON_PATH) : nullptr;
        if (!hand || hand->childCount() == 0) return {};
        return hand->GetChild(0)->object().name();
    }

    static engine::Rect TextureRect(UIControlVisible& control, int sprite = 0) {
        return control.GetSprite(sprite)->GetTextureRect();
    }
};

}  // namespace menus_test

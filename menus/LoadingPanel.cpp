/*
 * Builds a panel of two centred white texts, and the constructor decides once whether they belong
 * to it. Show and Hide then switch the panel and both texts together, whether or not the texts
 * were added.
 */
#include "menus/LoadingPanel.hpp"

#include <string>

#include "core/AutoRect.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Random.hpp"
#include "engine/Scenes.hpp"
#include "menus/AvatarInfo.hpp"

namespace {
void SetUpText(UIText& text) {
    text.Set("font2", "", engine::Color::White());
    text.SetAlignStyle(UIText::center);
}

void Toggle(UIControl& control, bool on) {
    control.SetVisible(on);
    control.SetEnable(on);
}
}  // namespace

LoadingPanel::LoadingPanel() {
    using Dreadkin::AutoRect;
    SetUpText(m_LoadingText);
    m_LoadingText.SetRect(AutoRect::AutoPos(engine::Rect{0, 70, 960, 100}));
    m_LoadingText.SetText("LOADING...");
    SetUpText(m_desc);
    const Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    // Returning before the two Add calls is what keeps the panel empty; the texts exist as members
    // but never become its children.
    if (state.FirstTimeGame() && engine::Scenes::ActiveName() != Dreadkin::SceneName::ARENA_MENU) return;
    Add(&m_LoadingText);
    // Range leaves out its top, so the list's size is a valid bound: with 10 tips it draws 0 to 9.
    const int tip = engine::Random::Range(0, static_cast<int>(AvatarInfo::TIPS_INO.size()));
    m_desc.SetRect(AutoRect::AutoPos(engine::Rect{0, 0, 960, 640}));
    m_desc.SetText(std::string(AvatarInfo::TIPS_INO[static_cast<std::size_t>(tip)]));
    Add(&m_desc);
}

void LoadingPanel::Hide() {
    UIPanel::Hide();
    Toggle(m_LoadingText, false);
    Toggle(m_desc, false);
}

void LoadingPanel::Show() {
    UIPanel::Show();
    Toggle(m_LoadingText, true);
    Toggle(m_desc, true);
}

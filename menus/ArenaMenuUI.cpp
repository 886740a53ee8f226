/*
 * Runs the armoury scene from loading to touch handling. Start puts up the loading panel and
 * starts the StartUp routine, which loads the atlases, waits out the minimum time and then builds
 * the four panels. From then on Update drives the panels' logic and passes touches to the manager.
 * The panels array owns the panels and the manager is given plain pointers to them. Sub-screens
 * come back here through the static functions, which look the hub up by object name.
 */
#include "menus/ArenaMenuUI.hpp"

#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Audio.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuPanel.hpp"
#include "menus/AvatarUI.hpp"
#include "menus/EquipmentUI.hpp"
#include "menus/LoadingPanel.hpp"
#include "menus/MenuBootstrap.hpp"
#include "menus/MenuName.hpp"
#include "menus/MenuUIRoot.hpp"
#include "menus/ReviewDialogUI.hpp"
#include "menus/WeaponUpgradeUI.hpp"
#include "uikit/UIManager.hpp"

namespace {
// However fast the atlases load, the loading panel shows this long.
constexpr float kLoadingTime = 1.5f;
}  // namespace

// Defined here because the header only declares LoadingPanel, and its unique_ptr needs the full
// type to delete it.
ArenaMenuUI::~ArenaMenuUI() = default;

void ArenaMenuUI::Register(engine::ComponentKinds& kinds) {
    kinds.Register<ArenaMenuUI>("ArenaMenuUI");
}

ArenaMenuUI* ArenaMenuUI::GetInstance() {
    engine::Object* holder = engine::Object::Find("ArenaMenuUI");
    return holder ? holder->GetComponent<ArenaMenuUI>() : nullptr;
}

void ArenaMenuUI::PlayClickSound() {
    engine::Object* holder = engine::Object::Find("ArenaMenuUI");
    Dreadkin::AudioPlayer::PlayAudio(holder ? holder->GetComponent<engine::AudioSource>() : nullptr);
}

// Both steps are tested, since the panel slots stay empty until StartUp reaches BuildPanels.
void ArenaMenuUI::ShowHubPanel() {
    if (ArenaMenuUI* hub = GetInstance())
        if (UIPanel* panel = hub->GetPanel(MenuName::ARENA)) panel->Show();
}

void ArenaMenuUI::Awake() {
    MenuBootstrap();
}

void ArenaMenuUI::Start() {
    loadingPanel = std::make_unique<LoadingPanel>();
    loadingPanel->Show();
    m_UIManager = AddScreenUIManager(object(), this);
    m_UIManager->Add(loadingPanel.get());
    // Set before the routine starts, because StartUp measures the loading time from it.
    startTime = engine::Time::Now();
    StartRoutine(StartUp());
}

engine::Routine ArenaMenuUI::StartUp() {
    // Gives the loading panel a frame before the atlas loading begins.
    co_await engine::NextFrame{};
    UIResourceMgr::GetInstance().LoadAllUIMaterials();
    const float elapsed = engine::Time::Now() - startTime;
    // Waits only for the rest: loading that took 0.4 s leaves 1.1 s to wait, and loading that took
    // 2 s leaves none.
    if (elapsed < kLoadingTime) co_await engine::Seconds{kLoadingTime - elapsed};
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    app.ClearScene();
    BuildPanels();
    // The loading panel stays: the hub's panels, drawn after it, cover it.
    if (engine::Transform* folder = transform().Find("Audio"))
        for (const char* name : {"Button", "Upgrade", "Battle"})
            audioPlayer.AddAudio(folder, name);
    app.GetGameState().Achievement().SubmitAllToGameCenter();
}

void ArenaMenuUI::BuildPanels() {
    panels[MenuName::ARENA] = std::make_unique<ArenaMenuPanel>();
    panels[MenuName::UPGRADE] = std::make_unique<WeaponUpgradeUI>();
    panels[MenuName::EQUIPMENT] = std::make_unique<EquipmentUI>();
    panels[MenuName::AVATAR] = std::make_unique<AvatarUI>();
    // Runs after all four slots are filled, so no null pointer reaches the manager.
    for (const auto& panel : panels)
        m_UIManager->Add(panel.get());
    panels[MenuName::ARENA]->Show();
    engine::Log("Armoury");
}

UIPanel* ArenaMenuUI::GetPanel(int panelID) const {
    if (panelID < 0 || panelID >= kPanelCount) return nullptr;
    return panels[static_cast<std::size_t>(panelID)].get();
}

void ArenaMenuUI::Update() {
    // The hub panel's own per-frame step runs from the manager, which updates its controls every frame
    // whether they are shown or not.
    for (const auto& panel : panels)
        if (panel) panel->UpdateLogic();
    const ReviewDialogUI* review = ReviewDialogUI::GetInstance();
    // Only the touches are held back; the panels' logic above has already run for this frame.
    if (review && review->IsVisible()) return;
    PassFrameTouches(m_UIManager);
}

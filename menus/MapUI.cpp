/*
 * Runs the map screen from scene start to the first usable panel. Awake makes sure the shared menu
 * objects exist, Start puts up the loading panel and the UI root, and LoadRoutine loads the
 * atlases and then builds the map and options panels. Update runs from the beginning, so it must
 * cope with panels that are not built yet.
 */
#include "menus/MapUI.hpp"

#include <fmt/format.h>

#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/LoadingPanel.hpp"
#include "menus/MapUIPanel.hpp"
#include "menus/MenuBootstrap.hpp"
#include "menus/MenuUIRoot.hpp"
#include "menus/OptionsMenuUI.hpp"
#include "uikit/UIManager.hpp"

namespace {
constexpr float kLoadingSeconds = 3.0f;
}  // namespace

// Defined here because the unique_ptr members need the complete panel types, which the header only
// declares.
MapUI::~MapUI() = default;

void MapUI::Register(engine::ComponentKinds& kinds) {
    kinds.Register<MapUI>("MapUI");
}

MapUI* MapUI::GetInstance() {
    engine::Object* holder = engine::Object::Find("MapUI");
    return holder ? holder->GetComponent<MapUI>() : nullptr;
}

void MapUI::Awake() {
    MenuBootstrap();
}

void MapUI::Start() {
    Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    engine::Log(fmt::format("Map screen: mission {}", state.LevelNum()));
    loadingPanel = std::make_unique<LoadingPanel>();
    loadingPanel->Show();
    startTime = engine::Time::Now();
    m_UIManager = AddScreenUIManager(object(), nullptr);
    engine::Transform* audio = transform().Find("Audio");
    audioPlayer.AddAudio(audio, "Button");
    audioPlayer.AddAudio(audio, "Battle");
    state.Achievement().SubmitAllToGameCenter();
    // The panel is built in either case, but coming from the armoury it is never attached to the
    // UI root.
    if (!state.FromShopMenu()) m_UIManager->Add(loadingPanel.get());
    StartRoutine(LoadRoutine());
}

engine::Routine MapUI::LoadRoutine() {
    // Lets a frame pass before the atlas load, so the loading panel can appear first.
    co_await engine::NextFrame{};
    UIResourceMgr::GetInstance().LoadMapUIMaterials();
    Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    if (!state.FromShopMenu()) {
        // Loading time counts towards the minimum: if 1.2 s have passed since Start, only 1.8 s
        // are waited, and after 3 s or more nothing is.
        const float rest = kLoadingSeconds - (engine::Time::Now() - startTime);
        if (rest > 0.0f) co_await engine::Seconds{rest};
    }
    if (FadeAnimationScript* fade = FadeAnimationScript::GetInstance()) fade->FadeOutBlack();
    // Cleared only now, because Start and the wait above both still read it.
    state.SetFromShopMenu(false);
    mapPanel = std::make_unique<MapUIPanel>();
    m_UIManager->Add(mapPanel.get());
    mapPanel->Start();
    mapPanel->Show();
    optionsUI = std::make_unique<OptionsMenuUI>();
    m_UIManager->Add(optionsUI.get());
}

void MapUI::Update() {
    if (mapPanel) mapPanel->UpdateLogic();
    PassFrameTouches(m_UIManager);
}

/*
 * Runs the start menu, from building its controls to leaving for the map scene. A press does not
 * change the scene at once: it starts the fade to black, names the pending action and starts
 * fadeTimer, and Update carries the action out when the timer is ready and the screen is black.
 * The continue button's action loads the save; the new game button goes through the dialog or
 * straight to Yes, which resets the state before the fade.
 */
#include "menus/StartMenuUIScript.hpp"
#include "menus/MenuPictures.hpp"

#include "core/AudioPlayer.hpp"
#include "core/GameApp.hpp"
#include "core/GameCenterInterface.hpp"
#include "core/GameState.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/Scenes.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/MenuBootstrap.hpp"
#include "menus/MenuUIRoot.hpp"
#include "menus/StartMenuTexturePosition.hpp"
#include "uikit/ResolutionConstant.hpp"
#include "uikit/UIManager.hpp"

namespace {

// A lower limit on the wait: the fade must have finished too, so leaving takes the longer of the
// two. Without a camera fade this half second is the whole wait.
constexpr float kLeaveSeconds = 0.5f;
constexpr const char* kEraseQuestion =
    "\n\nAre You Sure You Want To Erase Your Progress And Start A New Game?";

// With no "CameraFade" there is nothing to wait for: both ends count as reached.
bool FadeClear() {
    const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
    return !fade || fade->FadeOutComplete();
}

bool FadeBlack() {
    const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
    return !fade || fade->FadeInComplete();
}

void FadeToBlack() {
    if (FadeAnimationScript* fade = FadeAnimationScript::GetInstance()) fade->FadeInBlack();
}
}  // namespace

StartMenuUIScript::~StartMenuUIScript() = default;

void StartMenuUIScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<StartMenuUIScript>("StartMenuUIScript");
}

void StartMenuUIScript::Awake() {
    MenuBootstrap();
}

void StartMenuUIScript::Start() {
    engine::Log("Start menu");
    // Screen width over the 960-wide design: 1920 gives 2, 480 gives 0.5. It is set before the
    // controls are placed.
    ResolutionConstant::R = static_cast<float>(engine::Screen::Width()) / 960.0f;
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    // Loaded ahead of the GetMaterial calls below, which ask for these atlases.
    atlases.LoadStartMenuUIMaterials();
    uiPos = StartMenuUIPosition();
    m_UIManager = AddScreenUIManager(object(), this);

    startMenuMaterial = atlases.GetMaterial("StartMenu");
    PlacePicture(background, startMenuMaterial, StartMenuTexturePosition::Get().Background, uiPos.Background);
    engine::Material* buttons = atlases.GetMaterial("Buttons");
    const engine::Vec2 size = ButtonsTexturePosition::Get().SmallSizeButton;
    SetUpTextButton(startButton, buttons, size, uiPos.StartButton, "font1", " NEW GAME");
    SetUpTextButton(continueButton, buttons, size, uiPos.ContinueButton, "font2", " START");
    gameDialog = std::make_unique<GameDialog>(UIDialog::YES_OR_NO);
    gameDialog->SetText("font2", kEraseQuestion, engine::Color::White());
    gameDialog->SetDialogEventHandler(this);

    m_UIManager->Add(&background);
    m_UIManager->Add(&startButton);
    m_UIManager->Add(&continueButton);
    m_UIManager->Add(gameDialog.get());

    Dreadkin::GameApp::GetInstance().Init();
    Dreadkin::GameCenterInterface::Login();
}

void StartMenuUIScript::Update() {
    if (FadeClear()) PassFrameTouches(m_UIManager);
    if (fadeTimer.Ready() && FadeBlack()) RunTimedAction();
}

void StartMenuUIScript::RunTimedAction() {
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    const std::string& action = fadeTimer.Name();
    if (action == "Continue") {
        if (!app.Load()) {
            // A file that Load refused is kept aside rather than lost to the next save, and the game goes on
            // as a new one: NEW GAME lies off the screen, so there is no other way past a damaged save.
            if (app.HasSaveFile()) {
                engine::Log("START: the save file cannot be read, a new game begins");
                app.KeepRefusedSaveFile();
            }
            // Reached both with no save file and after a refused one.
            app.GetGameState().InitWeapons();
        }
    }
    // Both names leave for the map. Yes has already prepared the state for "Start", so only
    // "Continue" has loading to do above.
    if (action == "Continue" || action == "Start") {
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        engine::Scenes::Load("MapUI");
    }
    fadeTimer.Do();
}

void StartMenuUIScript::PlayClick() {
    Dreadkin::AudioPlayer::PlayAudio(object().GetComponent<engine::AudioSource>());
}

void StartMenuUIScript::HandleEvent(UIControl* control, int /*command*/, float /*wparam*/, float /*lparam*/) {
    if (control == &startButton) {
        // A save file means there is progress to lose, so the player is asked; without one Yes
        // runs at once.
        if (Dreadkin::GameApp::GetInstance().HasSaveFile())
            gameDialog->Show();
        else
            Yes();
        PlayClick();
    } else if (control == &continueButton) {
        PlayClick();
        FadeToBlack();
        // The name goes in before the timer is started, since RunTimedAction picks its action by
        // it.
        fadeTimer.SetName("Continue");
        fadeTimer.SetTimer(kLeaveSeconds, false);
    }
}

void StartMenuUIScript::Yes() {
    Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    // The state is cleared first, so that InitWeapons works on an emptied one. Nothing is written
    // to disk here: quitting before the next save leaves the old file as it was.
    state.ClearState();
    state.InitWeapons();
    FadeToBlack();
    fadeTimer.SetName("Start");
    fadeTimer.SetTimer(kLeaveSeconds, false);
}

void StartMenuUIScript::No() {
    gameDialog->Hide();
}

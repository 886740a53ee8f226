/*
 * Builds the pause panel and carries out its buttons: resume, sound on or off, and quitting to the
 * map. The constructor places the controls and names the panel as their handler, so taps arrive in
 * HandleEvent, which tells them apart by address. Resuming and quitting both set the time scale
 * back to 1. A sound choice goes to the listener at once and to the game state, from which the
 * next panel built takes its starting position.
 */
#include "hud/PauseMenuUI.hpp"

#include <initializer_list>

#include "battle/GameScene.hpp"
#include "core/AutoRect.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Audio.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/GameUIScript.hpp"
#include "hud/GameUITexturePosition.hpp"
#include "hud/PanelButton.hpp"

namespace {
using Dreadkin::AutoRect;

// The listener's volume for sound on: the scale the options panel and the battle camera use too.
constexpr float kSoundOnVolume = 100.0f;

// Both sound buttons share the same pictures, and only the label and the place tell them apart.
void PlaceSoundButton(UITextSelectButton& button, engine::Material* material, const engine::Rect& rect,
                      const char* label) {
    const ButtonsTexturePosition& buttons = ButtonsTexturePosition::Get();
    button.SetRect(AutoRect::AutoPos(rect));
    button.SetTexture(UIButtonBase::Normal, material, buttons.SoundButtonNormal);
    button.SetTexture(UIButtonBase::Pressed, material, buttons.SoundButtonPressed);
    button.SetText("font1", label, engine::Color::White());
}

void PlaceLabel(UITextImage& label, engine::Material* material, const engine::Rect& rect, const char* text) {
    label.SetTexture(material, ButtonsTexturePosition::Get().Label);
    label.SetRect(AutoRect::AutoPos(rect));
    label.SetText("font1", text, engine::Color::White());
}
}  // namespace

PauseMenuUI::PauseMenuUI() {
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    buttonsMaterial = atlases.GetMaterial("Buttons");
    gameuiMaterial = atlases.GetMaterial("GameUI");
    const GameUITexturePosition& gameui = GameUITexturePosition::Get();

    // The size given here stretches the dialog picture beyond its own cell.
    background.SetTexture(gameuiMaterial, gameui.Dialog, AutoRect::AutoSize(gameui.DialogSize));
    background.SetRect(AutoRect::AutoPos(uiPos.Background));
    PlaceLabel(pauseLabel, buttonsMaterial, uiPos.PauseLabel, " PAUSE");
    PlaceLabel(soundLabel, buttonsMaterial, uiPos.SoundLabel, " SOUND");
    const engine::Vec2 small = ButtonsTexturePosition::Get().SmallSizeButton;
    PlacePanelButton(resumeButton, buttonsMaterial, uiPos.ResumeButton, "font2", " RESUME", small);
    PlacePanelButton(returnButton, buttonsMaterial, uiPos.ReturnButton, "font2", " QUIT", small);
    PlaceSoundButton(musicButtonOff, buttonsMaterial, uiPos.MusicButtonOff, " OFF");
    PlaceSoundButton(musicButtonOn, buttonsMaterial, uiPos.MusicButtonOn, " ON");
    // Exactly one of the pair starts selected, in line with the stored setting.
    const bool musicOn = Dreadkin::GameApp::GetInstance().GetGameState().MusicOn();
    musicButtonOn.Set(musicOn);
    musicButtonOff.Set(!musicOn);
    // The mask's atlas cell is only 27 by 22 pixels and is stretched over the layout's mask
    // rectangle.
    mask.SetTexture(gameuiMaterial, gameui.Mask, AutoRect::AutoSize(uiPos.Mask));
    mask.SetRect(AutoRect::AutoValuePos(uiPos.Mask));

    // The pause label is built but not shown.
    for (UIControl* child : std::initializer_list<UIControl*>{
             &mask, &background, &soundLabel, &musicButtonOff, &musicButtonOn, &resumeButton, &returnButton})
        Add(child);
    SetUIHandler(this);
}

void PauseMenuUI::HandleEvent(UIControl* control, int /*command*/, float /*wparam*/, float /*lparam*/) {
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    if (control == &resumeButton) {
        // Hiding the panel does not by itself touch the time scale here, so the game's clock is
        // set back to normal speed first.
        engine::Time::SetScale(1.0f);
        Hide();
    } else if (control == &musicButtonOff) {
        // Only the partner is cleared here, which keeps the two from being selected together; this
        // code does not set the tapped button itself.
        musicButtonOn.Set(false);
        // The volume changes what is heard now, while the state's flag is what a later panel
        // reads; setting just one would let sound and buttons disagree.
        engine::AudioListener::SetVolume(0.0f);
        app.GetGameState().SetMusicOn(false);
    } else if (control == &musicButtonOn) {
        musicButtonOff.Set(false);
        engine::AudioListener::SetVolume(kSoundOnVolume);
        app.GetGameState().SetMusicOn(true);
    } else if (control == &returnButton) {
        // The battle is told that it was quit before anything is torn down; with no current scene
        // this step is skipped and the rest still runs.
        if (Dreadkin::GameScene* scene = Dreadkin::GameScene::Current())
            scene->SetPlayingState(Dreadkin::PlayingState::GameQuit);
        // This branch does not pass through the resume branch, so it has to restore the scale
        // itself before the map is loaded.
        engine::Time::SetScale(1.0f);
        // The panel's own materials were obtained from this manager, so the rest of the branch
        // must not draw on them.
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        // What was earned since the last save is dropped. The reload replaces the progress's weapons,
        // which the battle steps until the end of this frame, so it waits for the battle to be gone.
        if (ui)
            ui->ReloadProgressOnLeave();
        else
            app.Load();
        // Comes last, after the reload has been either requested from the HUD or, where the panel
        // has no HUD, done on the spot.
        engine::Scenes::Load(Dreadkin::SceneName::MAP);
    }
}

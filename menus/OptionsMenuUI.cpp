/*
 * Builds the options panel and carries out its buttons. The constructor places the controls from
 * the design-space layout, reads the sound flag and the day from the game state, and makes the
 * panel its own handler, so presses arrive in HandleEvent and are told apart by the control's
 * address. The sound choice goes to both the audio listener and the game state. Clicks are played
 * through the map screen, whose handle is checked before use.
 */
#include "menus/OptionsMenuUI.hpp"
#include "menus/MenuPictures.hpp"

#include <fmt/format.h>

#include "core/AutoRect.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "menus/CashPanel.hpp"
#include "menus/MapUI.hpp"
#include "menus/MapUIPanel.hpp"
#include "uikit/Utils.hpp"

namespace {
using Dreadkin::AutoRect;

// The listener's volume for sound on: 100, as the pause panel and the battle camera set it.
constexpr float kSoundOnVolume = 100.0f;

void SetUpPlate(UITextImage& plate, engine::Material* material, const engine::Rect& picture,
                const engine::Rect& layout, const std::string& label) {
    PlacePicture(plate, material, picture, layout);
    plate.SetText("font1", label, engine::Color::White());
}

// Both switches share one pair of pictures and differ in label and place. AutoPos scales the
// layout here, so callers pass design units.
void SetUpSoundSwitch(UITextSelectButton& button, engine::Material* buttons, const engine::Rect& layout,
                      const char* label) {
    const ButtonsTexturePosition& tex = ButtonsTexturePosition::Get();
    SetButtonPictures(button, buttons, tex.SoundButtonNormal, tex.SoundButtonPressed);
    button.SetRect(AutoRect::AutoPos(layout));
    button.SetText("font1", label, engine::Color::White());
}
}  // namespace

// Each pressed picture lies one width to the right of its normal one: the music button is 292
// wide, so normal starts at x 0 and pressed at 292. The rectangles are scaled once, when the
// object is built.
OptionsMenuTexturePosition::OptionsMenuTexturePosition()
    : Background(AutoRect::AutoTex(engine::Rect{0, 0, 960, 640})),
      OptionsImage(AutoRect::AutoTex(engine::Rect{0, 843, 267, 71})),
      ShareButtonNormal(AutoRect::AutoTex(engine::Rect{456, 512, 184, 81})),
      ShareButtonPressed(AutoRect::AutoTex(engine::Rect{640, 512, 184, 81})),
      ReturnButtonNormal(AutoRect::AutoTex(engine::Rect{0, 640, 228, 83})),
      ReturnButtonPressed(AutoRect::AutoTex(engine::Rect{228, 640, 228, 83})),
      ButtonNormal(AutoRect::AutoTex(engine::Rect{0, 595, 350, 101})),
      ButtonPressed(AutoRect::AutoTex(engine::Rect{350, 595, 350, 101})),
      MusicButtonNormal(AutoRect::AutoTex(engine::Rect{0, 696, 292, 97})),
      MusicButtonPressed(AutoRect::AutoTex(engine::Rect{292, 696, 292, 97})),
      MusicOnLogoButtonNormal(AutoRect::AutoTex(engine::Rect{0, 793, 189, 97})),
      MusicOnLogoButtonPressed(AutoRect::AutoTex(engine::Rect{189, 793, 189, 97})),
      MusicOffLogoButtonNormal(AutoRect::AutoTex(engine::Rect{378, 793, 189, 97})),
      MusicOffLogoButtonPressed(AutoRect::AutoTex(engine::Rect{567, 793, 189, 97})) {}

OptionsMenuUI::OptionsMenuUI() {
    Dreadkin::GameState& gameState = State();
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    buttonsMaterial = atlases.GetMaterial("Buttons");
    arenaMenuMaterial = atlases.GetMaterial("ArenaMenu");
    const ArenaMenuTexturePosition& arena = ArenaMenuTexturePosition::Get();
    const ButtonsTexturePosition& buttons = ButtonsTexturePosition::Get();

    PlaceArmouryBackground(background, uiPos.Background);
    SetUpPlate(daysPanel, arenaMenuMaterial, arena.Panel, uiPos.DaysPanel,
               fmt::format("DAY {}", gameState.LevelNum()));
    cashPanel = std::make_unique<CashPanel>();
    SetUpPlate(soundPanel, buttonsMaterial, buttons.Label, uiPos.SoundPanel, " SOUND");

    SetUpSoundSwitch(musicButtonOff, buttonsMaterial, uiPos.MusicButtonOff, " OFF");
    SetUpSoundSwitch(musicButtonOn, buttonsMaterial, uiPos.MusicButtonOn, " ON");
    // The two switches take opposite states from one flag: with music on, ON is set and OFF is
    // cleared. The listener's volume is not touched here; it changes on a press.
    musicButtonOn.Set(gameState.MusicOn());
    musicButtonOff.Set(!gameState.MusicOn());
    SetUpTextButton(creditsButton, buttonsMaterial, buttons.MiddleSizeButton, uiPos.CreditsButton, "font1",
                    " CREDITS");
    SetUpTextButton(shareButton, buttonsMaterial, buttons.SmallSizeButton, uiPos.ShareButton, "font1",
                    " SHARE");
    SetUpTextButton(reviewButton, buttonsMaterial, buttons.SmallSizeButton, uiPos.ReviewButton, "font1",
                    " REVIEW");
    SetUpTextButton(supportButton, buttonsMaterial, buttons.SmallSizeButton, uiPos.SupportButton, "font1",
                    " SUPPORT");
    PlaceReturnButton(returnButton, uiPos.ReturnButton);

    creditsPanel = std::make_unique<CreditsMenuUI>();
    // Add is given plain pointers while the panel's members own the controls. cashPanel and
    // creditsPanel must be made before this list is built, or null would be added.
    for (UIControl* control : std::initializer_list<UIControl*>{
             &background, &daysPanel, cashPanel.get(), &soundPanel, &musicButtonOff, &musicButtonOn,
             &creditsButton, &shareButton, &reviewButton, &supportButton, &returnButton, creditsPanel.get()})
        Add(control);
    ui = MapUI::GetInstance();
    SetUIHandler(this);
}

// Defined here, where CashPanel is a complete type: the header just forward-declares it, and
// unique_ptr needs the full type to delete it.
OptionsMenuUI::~OptionsMenuUI() = default;

Dreadkin::GameState& OptionsMenuUI::State() {
    return Dreadkin::GameApp::GetInstance().GetGameState();
}

void OptionsMenuUI::Show() {
    UIPanel::Show();
    cashPanel->SetCash(State().GetCash());
    cashPanel->Show();
}

// Does nothing when the map screen's handle is empty.
void OptionsMenuUI::PlayClick() {
    if (MapUI* screen = ui.get()) screen->GetAudioPlayer().PlayAudio("Button");
}

void OptionsMenuUI::HandleEvent(UIControl* control, int /*command*/, float /*wparam*/, float /*lparam*/) {
    if (control == &musicButtonOff) {
        musicButtonOn.Set(false);
        // No click is played on this branch: the listener has just been set to 0.
        engine::AudioListener::SetVolume(0.0f);
        State().SetMusicOn(false);
    } else if (control == &musicButtonOn) {
        musicButtonOff.Set(false);
        // The volume comes back before PlayClick, so that the click can be heard.
        engine::AudioListener::SetVolume(kSoundOnVolume);
        State().SetMusicOn(true);
        PlayClick();
    } else if (control == &creditsButton) {
        PlayClick();
        // The options panel is not hidden first, unlike in the return branch below.
        creditsPanel->Show();
    } else if (control == &returnButton) {
        PlayClick();
        Hide();
        // Without a map screen or its panel the options still hide, and nothing is shown in their
        // place.
        if (MapUI* screen = ui.get())
            if (MapUIPanel* map = screen->GetMapUI()) map->Show();
    } else if (control == &shareButton) {
        const ResourceConfigScript* config = Dreadkin::GameApp::GetInstance().GetResourceConfig();
        // A missing config or a missing page gives the mail an empty body instead of a null
        // dereference.
        const engine::TextAsset* page = config ? config->shareHtm : nullptr;
        Utils::ToSendMail("", "", page ? page->text : std::string());
    } else if (control == &reviewButton) {
        engine::Application::OpenUrl("");
    } else if (control == &supportButton) {
        Utils::ToSendMail("", "", "");
    }
}

/*
 * Builds the credits panel and leads the player back to the options panel. The constructor fetches
 * the materials, places the controls and adds just those its mode needs: the full-screen picture
 * with the return button, or the ok button alone. It ends hidden and registered as its own
 * handler, so a press arrives in HandleEvent, which hides this panel and finds the options panel
 * through MapUI.
 */
#include "menus/CreditsMenuUI.hpp"
#include "menus/MenuPictures.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ScaledTable.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/MapUI.hpp"
#include "menus/OptionsMenuUI.hpp"

namespace {
using Dreadkin::AutoRect;

constexpr engine::Rect kBackground{0, 0, 960, 640};
constexpr engine::Rect kTitleImage{732, 711, 267, 71};
constexpr engine::Rect kDialog{0, 0, 736, 376};
constexpr engine::Rect kReturnButtonNormal{0, 640, 228, 83};
// The pressed picture starts where the normal one ends, at 0 + 228 = 228 across in the same row.
constexpr engine::Rect kReturnButtonPressed{228, 640, 228, 83};
constexpr engine::Rect kRightButtonNormal{888, 0, 131, 80};
// Here the pressed picture lies below the normal one, at 0 + 80 = 80 down.
constexpr engine::Rect kRightButtonPressed{888, 80, 131, 80};

void SetLabel(UIText& text, const engine::Rect& layout, const char* label) {
    text.Set("font1", label, engine::Color::White());
    text.SetRect(AutoRect::AutoPos(layout));
}
}  // namespace

const engine::Rect& CreditsMenuTexturePosition::Background() {
    // The scaling sits in a default member initialiser, so each newly built row takes the scale of
    // that moment.
    struct BackgroundRow {
        engine::Rect rect = AutoRect::AutoTex(kBackground);
    };
    return ScaledTable<BackgroundRow>().rect;
}

CreditsMenuTexturePosition::CreditsMenuTexturePosition()
    : TitleImage(AutoRect::AutoTex(kTitleImage)),
      Dialog(AutoRect::AutoTex(kDialog)),
      ReturnButtonNormal(AutoRect::AutoTex(kReturnButtonNormal)),
      ReturnButtonPressed(AutoRect::AutoTex(kReturnButtonPressed)),
      RightButtonNormal(AutoRect::AutoTex(kRightButtonNormal)),
      RightButtonPressed(AutoRect::AutoTex(kRightButtonPressed)) {}

AtlasLayout CreditsMenuTexturePosition::Layout() {
    // The credits proper are the whole picture; the button rows overlap it and are left out.
    return {"Credits", 1024, 1024, {{"Background", kBackground}}};
}

CreditsMenuUI::CreditsMenuUI() {
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    // No row of this panel names the material of its ok button; the panel's own atlas it is.
    creditsMenuMaterial = atlases.GetMaterial("Credits");
    if (enableBackground) {
        backgroundMenuMaterial = atlases.GetMaterial("ArenaMenu");
        PlacePicture(background, creditsMenuMaterial, CreditsMenuTexturePosition::Background(),
                     uiPos.Background);
        titleImage.SetTexture(backgroundMenuMaterial, texPos.TitleImage);
        titleImage.SetRect(AutoRect::AutoPos(uiPos.TitleImage));
        PlaceReturnButton(returnButton, uiPos.ReturnButton);
    }
    SetButtonPictures(okButton, creditsMenuMaterial, texPos.RightButtonNormal, texPos.RightButtonPressed);
    okButton.SetRect(AutoRect::AutoPos(uiPos.RightButton));
    SetLabel(designerText, uiPos.DesignerText, "DESIGNER");
    SetLabel(artistText, uiPos.ArtistText, "ARTIST");
    SetLabel(programmerText, uiPos.ProgrammerText, "PROGRAMMER");
    SetLabel(qaText, uiPos.QAText, "QA");
    if (enableBackground) {
        // The picture goes in before the button so that the button is drawn over it.
        Add(&background);
        Add(&returnButton);
    } else {
        Add(&okButton);
    }
    Hide();
    SetUIHandler(this);
}

void CreditsMenuUI::HandleEvent(UIControl* control, int /*command*/, float /*wparam*/, float /*lparam*/) {
    if (control != &returnButton && control != &okButton) return;
    MapUI* screen = MapUI::GetInstance();
    // Without a map screen the panel still hides, but there is no click sound and no panel
    // follows.
    if (screen) screen->GetAudioPlayer().PlayAudio("Button");
    Hide();
    // Checked separately, as the map screen can be there without an options panel.
    if (screen && screen->GetOptionsMenuUI()) screen->GetOptionsMenuUI()->Show();
}

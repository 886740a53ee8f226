/*
 * Shows one upgrade row: a selectable button with a label, the current and next value, an arrow
 * and two overlaid rows of stars. The constructor places the parts, the UpdateInfo overloads fill
 * them with numbers, a bullet picture or ready strings, and the other methods switch visibility
 * and looks. Visibility is shared state: a part hidden by one call stays hidden until another
 * shows it, so the order of VisibleAll, DisableNumbers and UpdateInfo matters.
 */
#include "menus/UpgradePanel.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "menus/MenuPictures.hpp"
#include "menus/MenuValueText.hpp"

namespace {
using Dreadkin::AutoRect;

void PlaceText(UIText& text, const engine::Rect& layout, UIText::enAlignStyle align) {
    text.SetAlignStyle(align);
    text.Set("font3", "", engine::Color::White());
    text.SetRect(AutoRect::AutoPos(layout));
}

// Swaps the picture and its size but sets no rectangle, so the image stays where PlacePicture put
// it.
void SetTextureKeepRect(UIImage& image, engine::Material* material, const engine::Rect& texture) {
    image.SetTexture(material, texture, AutoRect::AutoSize(texture));
}
}  // namespace

UpgradePanel::UpgradePanel(const engine::Rect& rect, int index) {
    arenaMaterial = UIResourceMgr::GetInstance().GetMaterial("ArenaMenu");
    const ArenaMenuTexturePosition& tex = ArenaMenuTexturePosition::Get();
    const float x = rect.x, y = rect.y;
    // The button and its label follow rect, but the values and stars are placed by index, 100
    // units a row: for index 2 the current value sits at y 509 - 200 = 309 and the stars at 290.
    // The caller's rect has to step by the same amount to stay in line.
    const float row = 100.0f * static_cast<float>(index);

    selectPanelButton.SetTexture(UIButtonBase::Normal, arenaMaterial, tex.UpgradeButtonNormal,
                                 AutoRect::AutoSize(tex.UpgradeButtonNormal));
    selectPanelButton.SetTexture(UIButtonBase::Pressed, arenaMaterial, tex.UpgradeButtonPressed,
                                 AutoRect::AutoSize(tex.UpgradeButtonPressed));
    // Disabled uses the normal picture, so DisableUpgrade does not change which picture the button
    // shows.
    selectPanelButton.SetTexture(UIButtonBase::Disabled, arenaMaterial, tex.UpgradeButtonNormal,
                                 AutoRect::AutoSize(tex.UpgradeButtonNormal));
    selectPanelButton.SetRect(AutoRect::AutoPos(rect));
    PlacePicture(arrowImage, arenaMaterial, tex.Arrow, {x + 276, y + 1062, 36, 26});
    // Kind 1 merely gives the hidden image a first picture; the UpdateInfo that takes a weapon
    // index replaces it and makes it visible.
    const engine::Rect bullets = ButtonsTexturePosition::GetBulletsLogoRect(1);
    PlacePicture(bulletLogo, UIResourceMgr::GetInstance().GetMaterial("Buttons"), bullets,
                 {x + 156, y + 46, 44, 52});
    bulletLogo.SetVisible(false);
    bulletLogo.SetEnable(false);
    PlaceText(buttonText, {x + 56, y + 8, 175, 68}, UIText::left);
    PlaceText(currentValueText, {688, 509 - row, 92, 32}, UIText::right);
    PlaceText(nextValueText, {810, 1509 - row, 92, 32}, UIText::left);
    for (int s = 0; s < kStarCount; ++s) {
        const engine::Rect at{572 + 24.0f * static_cast<float>(s), 490 - row, 24, 22};
        UIImage& empty = starsBackground[static_cast<std::size_t>(s)];
        UIImage& full = stars[static_cast<std::size_t>(s)];
        PlacePicture(empty, arenaMaterial, tex.StarEmpty, at);
        PlacePicture(full, arenaMaterial, tex.StarFull, at);
        empty.SetEnable(false);
        full.SetEnable(false);
    }

    for (UIControl* child : std::initializer_list<UIControl*>{&selectPanelButton, &arrowImage, &bulletLogo,
                                                              &buttonText, &currentValueText, &nextValueText})
        Add(child);
    for (UIImage& empty : starsBackground)
        Add(&empty);
    for (UIImage& full : stars)
        Add(&full);
}

// The bullet logo and the stars are left as they are, and the arrow and next value return even on
// a row at its last level, so UpdateInfo has to follow.
void UpgradePanel::VisibleAll() {
    for (UIControl* part : std::initializer_list<UIControl*>{&selectPanelButton, &buttonText,
                                                             &currentValueText, &nextValueText, &arrowImage})
        part->SetVisible(true);
}

void UpgradePanel::HideAll() {
    for (UIControl* part : std::initializer_list<UIControl*>{
             &selectPanelButton, &buttonText, &currentValueText, &nextValueText, &arrowImage, &bulletLogo})
        part->SetVisible(false);
    UpdateStar(0);
    UpdateStarBackground(0);
}

void UpgradePanel::DisableUpgrade() {
    selectPanelButton.SetEnable(false);
    nextValueText.SetVisible(false);
    arrowImage.SetVisible(false);
    UpdateStar(0);
    UpdateStarBackground(0);
}

void UpgradePanel::DisableNumbers() {
    currentValueText.SetVisible(false);
    nextValueText.SetVisible(false);
}

// Changes looks, not visibility: hidden parts stay hidden, though their pictures are swapped too.
void UpgradePanel::Select(bool bSelect) {
    selectPanelButton.Set(bSelect);
    for (UIText* text : {&buttonText, &currentValueText, &nextValueText})
        text->SetColor(engine::Color::White());
    const ArenaMenuTexturePosition& tex = ArenaMenuTexturePosition::Get();
    SetTextureKeepRect(arrowImage, arenaMaterial, bSelect ? tex.ArrowSelected : tex.Arrow);
    for (UIImage& empty : starsBackground)
        SetTextureKeepRect(empty, arenaMaterial, bSelect ? tex.StarEmptySelected : tex.StarEmpty);
    for (UIImage& full : stars)
        SetTextureKeepRect(full, arenaMaterial, bSelect ? tex.StarFullSelected : tex.StarFull);
}

// Stars 0 to level - 1 are shown: level 3 lights three, 0 hides the row, and a level above
// kStarCount shows no more than the full row.
void UpgradePanel::UpdateStar(int level) {
    for (int s = 0; s < kStarCount; ++s)
        stars[static_cast<std::size_t>(s)].SetVisible(s < level);
}

void UpgradePanel::UpdateStarBackground(int maxlevel) {
    for (int s = 0; s < kStarCount; ++s)
        starsBackground[static_cast<std::size_t>(s)].SetVisible(s < maxlevel);
}

void UpgradePanel::UpdateInfo(float cValue, float nValue, int maxLevel, int level, int uType) {
    const char* unit = uType == 1 ? "s" : uType == 2 ? "%" : "";
    currentValueText.SetText(MenuValueText(cValue) + unit);
    // The last level has no next value, so its text and the arrow vanish: with maxLevel 4, level 4
    // hides them and level 3 shows them.
    const bool last = maxLevel == level;
    nextValueText.SetVisible(!last);
    arrowImage.SetVisible(!last);
    if (!last) nextValueText.SetText(MenuValueText(nValue) + unit);
    UpdateStarBackground(maxLevel);
    UpdateStar(level);
}

// The bullet logo appears while the arrow and stars go. Among these methods HideAll is the one
// that hides the logo again.
void UpgradePanel::UpdateInfo(const std::string& cStr, const std::string& nStr, int weaponTypeIndex) {
    const engine::Rect bullets = ButtonsTexturePosition::GetBulletsLogoRect(weaponTypeIndex);
    bulletLogo.SetTexture(UIResourceMgr::GetInstance().GetMaterial("Buttons"), bullets,
                          AutoRect::AutoSize(bullets));
    arrowImage.SetVisible(false);
    bulletLogo.SetVisible(true);
    currentValueText.SetText(cStr);
    nextValueText.SetText(nStr);
    UpdateStar(0);
    UpdateStarBackground(0);
}

// Sets texts and stars alone: the arrow, next value and bullet logo keep the visibility earlier
// calls gave them, even at the last level.
void UpgradePanel::UpdateInfo(const std::string& cStr, const std::string& nStr, int maxLevel, int level) {
    currentValueText.SetText(cStr);
    nextValueText.SetText(nStr);
    UpdateStarBackground(maxLevel);
    UpdateStar(level);
}

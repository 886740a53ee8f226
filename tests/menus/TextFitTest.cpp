/*
 * Walks the menus, the armoury, the battle HUD and the tutorial at two screen sizes and measures
 * the pixels of the texts found there. One test calls the five walks in turn; each enters its
 * scene, brings up panels, names the spot in `where` and calls Check. Check gets its data from
 * Texts, which gathers the visible glyph sprites and joins them back into texts, using InkOf to
 * find the inked part of each glyph cell. The armoury walk also records the weapon values seen
 * while upgrading and replays them on the equipment panel. The fonts met on the way collect in
 * fontsSeen and are judged at the end of the full-size pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ArmouryFixture.hpp"
#include "GccBug105651.hpp"
#include "MenuFixture.hpp"
#include "Screenshots.hpp"
#include "core/GameConfig.hpp"
#include "engine/Material.hpp"
#include "engine/Platform.hpp"
#include "engine/Texture.hpp"
#include "gameui/GameDialog.hpp"
#include "hud/GameOverUI.hpp"
#include "hud/GameUIScript.hpp"
#include "hud/NewItemUI.hpp"
#include "hud/TutorialScript.hpp"
#include "menus/AvatarInfo.hpp"
#include "menus/LoadingPanel.hpp"
#include "menus/MapUIPanel.hpp"
#include "menus/MoneyDialog.hpp"
#include "menus/OptionsMenuUI.hpp"
#include "menus/ReviewDialogUI.hpp"
#include "menus/TopDialogUI.hpp"
#include "menus/UpgradePanel.hpp"
#include "uikit/Font.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/mgrFont.hpp"

namespace {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, y up
    // The comparisons are strict, so boxes that only share an edge do not overlap: 0..10 and
    // 10..20 in x are apart.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::string Describe(const engine::Rect& r) {
    DREADKIN_GCC_BUG_105651_BEGIN
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
    DREADKIN_GCC_BUG_105651_END
}

// One text as its glyphs show it: the rectangle it is clipped to, the characters that have ink and the
// boxes of that ink on the screen.
struct ShownText {
    std::string font;
    engine::Rect rect;
    // Grows together with `ink`, one character for each box. Spaces have no ink, so "NEW GAME"
    // appears in a failure message as "NEWGAME".
    std::string text;
    std::vector<Box> ink;
};

// Every text that the front end, the HUD and the dialogs show, built with the longest texts the game
// gives it, on both screen sizes: each glyph's ink (its texels with any coverage) lies inside the
// rectangle its text is clipped to, no two texts run into each other, no text runs through the stars or
// the ammunition picture of an upgrade row, and every font is drawn large enough to read.
class TextFitTest : public menus_test::MenuFixture {
protected:
    // The walk ends at 480 by 320, so the size is put back while the runtime still exists, before
    // the base class tears down.
    void TearDown() override {
        if (runtime) runtime->SetScreenSize(960, 640);
        MenuFixture::TearDown();
    }

    // The ink of a glyph cell in texels of the cell, y down; empty for a glyph without ink.
    struct CellInk {
        // The far edges are exclusive: inked rows 2 to 13 give v0 = 2 and v1 = 14, a height of 12.
        int u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool empty = true;
    };
    // Scans a cell's texels once and remembers the result. The key holds the material and the
    // cell's origin but not its size, so one origin must always come with one cell size. A texture
    // without pixels gives an empty result, and the material itself must not be null.
    const CellInk& InkOf(engine::Material* material, const engine::Rect& cell) {
        const auto key = std::make_tuple(material, static_cast<int>(cell.x), static_cast<int>(cell.y));
        auto it = inkCache.find(key);
        if (it != inkCache.end()) return it->second;
        CellInk ink;
        const engine::Texture* texture = material->mainTexture();
        if (texture && texture->hasPixels()) {
            // Starts the minimum above the texel indices it is compared with, so the first inked
            // texel replaces it; the maximum starts at 0.
            ink.u0 = ink.v0 = 1 << 20;
            for (int v = 0; v < static_cast<int>(cell.height); ++v)
                for (int u = 0; u < static_cast<int>(cell.width); ++u) {
                    if (texture->GetPixel(static_cast<int>(cell.x) + u, static_cast<int>(cell.y) + v).a == 0)
                        continue;
                    ink.empty = false;
                    ink.u0 = std::min(ink.u0, u), ink.v0 = std::min(ink.v0, v);
                    ink.u1 = std::max(ink.u1, u + 1), ink.v1 = std::max(ink.v1, v + 1);
                }
        }
        // The reference stays valid as the cache grows, because inserting into a std::map does not
        // move its elements.
        return inkCache.emplace(key, ink).first->second;
    }
    // Accepts names that start with "font" and end in "_M". Texts relies on this when it cuts the
    // last two characters to get the font's name, as from "font_M" to "font".
    static bool IsFont(const engine::Material* material) {
        if (!material) return false;
        const std::string& name = material->name();
        return name.rfind("font", 0) == 0 && name.size() > 2 && name.substr(name.size() - 2) == "_M";
    }
    // The character a glyph sprite shows, by its cell in the font's grid.
    static char CharacterOf(const std::string& fontName, const engine::Rect& cell) {
        const Font* font = mgrFont::Instance().getFont(fontName);
        if (!font || font->GetCellWidth() <= 0 || font->GetCellHeight() <= 0) return '?';
        const int columns = font->GetTextureWidth() / font->GetCellWidth();
        const int column = static_cast<int>(cell.x) / font->GetCellWidth();
        const int row = static_cast<int>(cell.y) / font->GetCellHeight();
        return static_cast<char>(32 + row * columns + column);
    }

    // The texts that every UI manager of the scene shows now, in drawing order.
    std::vector<ShownText> Texts() {
        std::vector<UISprite*> sprites;
        for (engine::Object* object : runtime->objects()) {
            if (!object->activeInHierarchy()) continue;
            for (UIManager* manager : object->GetComponents<UIManager>())
                for (UIControl* control : manager->GetControls())
                    if (control->GetVisible()) {
                        const std::vector<UISprite*> drawn = menus_test::Drawn(*control);
                        sprites.insert(sprites.end(), drawn.begin(), drawn.end());
                    }
        }
        const float width = static_cast<float>(engine::Screen::Width());
        const float height = static_cast<float>(engine::Screen::Height());
        std::vector<ShownText> texts;
        for (UISprite* glyph : sprites) {
            if (!IsFont(glyph->GetMaterial())) continue;
            const std::string font =
                glyph->GetMaterial()->name().substr(0, glyph->GetMaterial()->name().size() - 2);
            // Without a clip rectangle there is nothing to measure against, so the glyph is
            // reported and left out of the result.
            if (!glyph->GetClip()) {
                ADD_FAILURE() << where << ": a glyph of " << font << " without a rectangle";
                continue;
            }
            const engine::Rect& clip = glyph->GetClipRect();
            // A text with no room, or wholly off the screen, is not shown.
            if (clip.width <= 0 || clip.height <= 0 || clip.xMax() <= 0 || clip.yMax() <= 0 ||
                clip.x >= width || clip.y >= height)
                continue;
            const engine::Rect& cell = glyph->GetTextureRect();
            const CellInk& ink = InkOf(glyph->GetMaterial(), cell);
            // Skipped before a text is opened, so a string of spaces alone yields no text and does
            // not enter its font in fontsSeen.
            if (ink.empty) continue;
            // A change of rectangle or font from the glyph before starts a new text. Two texts
            // that follow each other with the same rectangle and font therefore count as one.
            if (texts.empty() || texts.back().rect != clip || texts.back().font != font)
                texts.push_back({font, clip, {}, {}});
            const engine::Vec2 size = glyph->GetSize();
            // The position is the sprite's centre, so half the size leads to its lower left
            // corner, which is cut to a whole pixel. A centre at x 100.5 with width 16 gives 92.5
            // and then 92.
            const float left = std::trunc(glyph->GetPosition().x - size.x * 0.5f);
            const float top = std::trunc(glyph->GetPosition().y - size.y * 0.5f) + size.y;
            // Screen pixels per texel: a cell 16 texels wide drawn 8 pixels wide scales its ink by
            // 0.5.
            const float sx = size.x / cell.width, sy = size.y / cell.height;
            // Texel rows count down from the top of the cell while screen y goes up, so v1 gives
            // the lower edge and v0 the upper. With top 58, rows 2 to 14 and scale 1, the ink
            // spans y 44 to 56.
            texts.back().ink.push_back(
                {left + static_cast<float>(ink.u0) * sx, top - static_cast<float>(ink.v1) * sy,
                 left + static_cast<float>(ink.u1) * sx, top - static_cast<float>(ink.v0) * sy});
            texts.back().text += CharacterOf(font, cell);
            fontsSeen.insert(font);
        }
        return texts;
    }

    // Checks the texts shown now. `apart`: no two of them may run into each other (false while a dialog
    // lies over the screen's own texts).
    void Check(bool apart = true, const std::vector<Box>& pictures = {}) {
        const std::vector<ShownText> texts = Texts();
        for (const ShownText& text : texts)
            for (const Box& g : text.ink)
                // Sprites sit on whole pixels: a rectangle that starts inside a pixel holds that pixel.
                if (g.x0 < std::floor(text.rect.x) || g.x1 > std::ceil(text.rect.xMax()) ||
                    g.y0 < std::floor(text.rect.y) || g.y1 > std::ceil(text.rect.yMax())) {
                    ADD_FAILURE() << where << ": \"" << text.text << "\" (" << text.font
                                  << ") leaves its rectangle " << Describe(text.rect) << ": ink (" << g.x0
                                  << ".." << g.x1 << ", " << g.y0 << ".." << g.y1 << ")";
                    // One glyph outside is enough to report a text, so the rest of its glyphs are
                    // passed over.
                    break;
                }
        if (apart)
            for (std::size_t a = 0; a < texts.size(); ++a)
                for (std::size_t b = a + 1; b < texts.size(); ++b) {
                    // Pairs are compared glyph by glyph, because two clip rectangles may overlap
                    // while the ink inside them stays apart.
                    bool hit = false;
                    for (const Box& ga : texts[a].ink)
                        for (const Box& gb : texts[b].ink)
                            hit = hit || ga.Overlaps(gb);
                    if (hit)
                        ADD_FAILURE()
                            << where << ": \"" << texts[a].text << "\" runs into \"" << texts[b].text << "\"";
                }
        for (const ShownText& text : texts)
            for (const Box& picture : pictures)
                for (const Box& g : text.ink)
                    if (g.Overlaps(picture)) {
                        ADD_FAILURE() << where << ": \"" << text.text << "\" runs through a picture at ("
                                      << picture.x0 << ", " << picture.y0 << ")";
                        // Leaves only the loop over glyphs, so a text is reported once for each
                        // picture it touches.
                        break;
                    }
        ++checks;
    }

    // Where a picture has ink on the screen.
    Box InkBoxOf(UIControlVisible& control) {
        UISprite* sprite = control.GetSprite(0);
        const engine::Rect& cell = sprite->GetTextureRect();
        const CellInk& ink = InkOf(sprite->GetMaterial(), cell);
        if (ink.empty) return {};
        const engine::Vec2 size = sprite->GetSize();
        const float left = std::trunc(sprite->GetPosition().x - size.x * 0.5f);
        const float top = std::trunc(sprite->GetPosition().y - size.y * 0.5f) + size.y;
        const float sx = size.x / cell.width, sy = size.y / cell.height;
        return {left + static_cast<float>(ink.u0) * sx, top - static_cast<float>(ink.v1) * sy,
                left + static_cast<float>(ink.u1) * sx, top - static_cast<float>(ink.v0) * sy};
    }

    // Steps at most 600 frames. `done` is asked before each frame and once more for the assertion,
    // so it has to bear repeated calls; several callers also use it to store the pointer they are
    // waiting for.
    template <class Done>
    void StepUntilTrue(Done done, const char* what) {
        for (int i = 0; i < 600 && !done(); ++i)
            StepFrames(1);
        ASSERT_TRUE(done()) << what;
    }

    // Steps two frames so that changes made just before are in the picture. The screen size
    // becomes part of the name, as in "text_hud_cash_960x640.png", which keeps the two passes from
    // sharing a file.
    void Keep(const std::string& name) {
        StepFrames(2);
        test_support::CaptureAndKeep(*runtime, name + "_" + size + ".png", engine::Screen::Width(),
                                     engine::Screen::Height());
    }

    void StartMenu();
    void MapScreen();
    void Armoury();
    void Battle();
    void Tutorial();

    std::map<std::tuple<engine::Material*, int, int>, CellInk> inkCache;
    // Fonts that have put ink on the screen so far, without the "_M" of their materials.
    std::set<std::string> fontsSeen;
    // Opens the failure messages of Texts and Check, so it has to be set before each Check for
    // them to name the right spot.
    std::string where;
    // The screen size of the current pass as text, such as "960x640", used in `where` and in
    // picture names.
    std::string size;
    int checks = 0;
};

constexpr int kLongestLevel = 999;
// The largest value of a signed 32-bit integer, ten digits long.
constexpr int kMostCash = 2147483647;
// The most rounds a weapon can hold: a pack bought at 9998, the largest pack 250.
constexpr int kMostRounds = 9998 + 250;

void TextFitTest::StartMenu() {
    where = size + " start menu";
    EnterStartMenu();
    Check();
    where = size + " erase prompt";
    // The qualified name is needed: within this class StartMenu means the walk itself, which hides
    // the fixture's function that finds the menu script.
    StartMenuUIScript* menu = menus_test::MenuFixture::StartMenu();
    ASSERT_NE(menu, nullptr);
    menu->gameDialog->Show();
    Check(false);
}

void TextFitTest::MapScreen() {
    runtime->LoadSceneNow("MapUI");
    State().InitWeapons();
    State().SetFirstTimeGame(false);
    State().SetLevelNum(kLongestLevel);
    // The cash is emptied first so that the sum comes to exactly kMostCash. Added to what a new
    // progress already holds, it would go past the 32-bit range.
    State().LoseCash(State().GetCash());
    State().AddCash(kMostCash);
    MapUI* screen = nullptr;
    StepUntilTrue([&] { return (screen = MapUI::GetInstance()) && screen->loadingPanel; }, "map screen");
    where = size + " loading panel";
    for (std::string_view tip : AvatarInfo::TIPS_INO) {
        // Check reads the sprites straight from the controls, so a new tip can be measured without
        // stepping a frame.
        screen->loadingPanel->m_desc.SetText(std::string(tip));
        Check();
    }
    StepUntilTrue([] { return MapPanel() != nullptr; }, "map panel");
    screen->loadingPanel->Hide();  // covered by the map panel
    where = size + " map";
    Check();
    where = size + " options";
    MapPanel()->Hide();
    screen->GetOptionsMenuUI()->Show();
    Check();
    where = size + " credits";
    screen->GetOptionsMenuUI()->creditsPanel->Show();
    Check();
}

// Goes through the hub's panels one after another, hiding each before the next so that their texts
// do not mix. The upgrade part has to come before the equipment part, which uses the values it
// records.
void TextFitTest::Armoury() {
    runtime->LoadSceneNow("ArenaMenuUI");
    State().InitWeapons();
    State().LoseCash(State().GetCash());
    State().AddCash(kMostCash);
    ArenaMenuUI* hub = nullptr;
    StepUntilTrue([&] { return (hub = ArenaMenuUI::GetInstance()) && hub->GetPanel(MenuName::AVATAR); },
                  "hub panels");
    StepFrames(1);
    hub->loadingPanel->Hide();  // covered by the hub's panels
    where = size + " hub";
    Check();

    auto* upgrade = static_cast<WeaponUpgradeUI*>(hub->GetPanel(MenuName::UPGRADE));
    hub->GetPanel(MenuName::ARENA)->Hide();
    upgrade->Show();
    const auto& weapons = State().GetWeapons();
    // The values each weapon shows on its way up, bought and upgraded as a player would.
    std::vector<std::vector<std::array<float, 3>>> values(weapons.size());
    // Hands the event straight to the panel, so no touch position or frame is needed for a press.
    auto press = [&] { upgrade->HandleEvent(&upgrade->upgradeButton, 0, 0, 0); };
    auto check = [&](const std::string& what) {
        where = size + " upgrade, " + what;
        // Rebuilt for each check, because which stars and ammunition pictures are visible can
        // differ between weapons and after each upgrade.
        std::vector<Box> pictures;
        for (const auto& r : upgrade->upgradePanels) {
            if (!r->selectPanelButton.GetVisible()) continue;
            for (UIImage& star : r->starsBackground)
                if (star.GetVisible()) pictures.push_back(InkBoxOf(star));
            if (r->bulletLogo.GetVisible()) pictures.push_back(InkBoxOf(r->bulletLogo));
        }
        Check(true, pictures);
    };
    // The scroller has one icon more than there are weapons: icon 0 is the armour, for which
    // SelectedWeapon gives null, and the weapon at index n is icon n + 1. Hence the <= here and
    // the icon - 1 below.
    for (int icon = 0; icon <= static_cast<int>(weapons.size()); ++icon) {
        upgrade->weaponScroller->SetSelection(icon);
        // Sends the selection event that a player's scroll would raise, so the panel switches to
        // the chosen icon.
        upgrade->HandleEvent(upgrade->weaponScroller.get(), UIImageScroller::ScrollSelect,
                             static_cast<float>(icon), 0);
        Dreadkin::Weapon* weapon = upgrade->SelectedWeapon();
        const std::string name = weapon ? weapon->Name() : "armour";
        check(name);
        if (!weapon) {
            for (int level = 0; level < 6; ++level) {
                press();
                check(name + " level " + std::to_string(level + 1));
            }
            continue;
        }
        auto& seen = values[static_cast<std::size_t>(icon - 1)];
        auto note = [&] {
            seen.push_back({weapon->Damage(), weapon->AttackFrequency(), weapon->Accuracy()});
        };
        // Records the values before the first purchase, so the first entry of each weapon is its
        // starting state. The picture of the equipment panel goes back to it later.
        note();
        if (weapon->Exist() != Dreadkin::WeaponExistState::Owned) {
            // Unlocked is set by hand so that the next press is a purchase, whatever level the
            // weapon would normally need.
            weapon->SetExist(Dreadkin::WeaponExistState::Unlocked);
            press();
            check(name + " bought");
        }
        for (int row = 0; row < 4; ++row) {
            UpgradePanel& panel = *upgrade->upgradePanels[static_cast<std::size_t>(row)];
            // A row that is hidden or disabled for this weapon offers nothing to press.
            if (!panel.selectPanelButton.GetVisible() || !panel.selectPanelButton.GetEnable()) continue;
            upgrade->HandleEvent(&panel, 0, 0, 0);
            check(name + " row " + std::to_string(row));
            // The last row sells ammunition and has no levels. One pack bought on top of 9998
            // rounds brings the longest count, 10248 with a pack of 250.
            if (row == 3) {
                weapon->SetBulletCount(9998);
                press();
                check(name + " most rounds");
                continue;
            }
            for (int level = 0; level < 11; ++level) {
                press();
                // Noted after each press. A press that changes nothing repeats the last entry,
                // which only repeats a check later.
                note();
                check(name + " row " + std::to_string(row) + " level " + std::to_string(level + 1));
                if (name == "M4" && row == 0 && level == 1) Keep("text_upgrade_m4");
            }
        }
    }
    where = size + " upgrade money dialog";
    for (const std::string& message : {MoneyDialog::NOT_ENOUGH_CASH, MoneyDialog::NOT_AVAILABLE}) {
        // The message is set directly, so both wordings are measured although the cash here would
        // hardly bring up the first.
        upgrade->moneyDialog->SetText(message);
        upgrade->moneyDialog->Show();
        Check(false);
    }
    upgrade->moneyDialog->Hide();
    upgrade->Hide();

    auto* equipment = static_cast<EquipmentUI*>(hub->GetPanel(MenuName::EQUIPMENT));
    equipment->Show();
    for (std::size_t w = 0; w < weapons.size(); ++w) {
        Dreadkin::Weapon& weapon = *weapons[w];
        // Puts each recorded set of values back into the weapon and refreshes the panel, so the
        // texts met while upgrading are measured in this layout as well.
        for (const auto& [damage, frequency, accuracy] : values[w]) {
            weapon.SetDamage(damage);
            weapon.SetAttackFrequency(frequency);
            weapon.SetAccuracy(accuracy);
            equipment->currentSelectionWeaponIndex = static_cast<int>(w);
            equipment->UpdateWeaponInfo();
            where = size + " equipment, " + weapon.Name();
            std::vector<Box> pictures;
            if (equipment->weaponInfoPanel.bulletLogo.GetVisible())
                pictures.push_back(InkBoxOf(equipment->weaponInfoPanel.bulletLogo));
            Check(true, pictures);
        }
    }
    equipment->currentSelectionWeaponIndex = 0;
    // The replay left the first weapon at its last recorded values; the picture shows it with its
    // starting ones and 300 rounds.
    weapons[0]->SetDamage(values[0][0][0]);
    weapons[0]->SetAttackFrequency(values[0][0][1]);
    weapons[0]->SetAccuracy(values[0][0][2]);
    weapons[0]->SetBulletCount(300);
    equipment->UpdateWeaponInfo();
    Keep("text_equipment");
    equipment->Hide();

    auto* characters = static_cast<AvatarUI*>(hub->GetPanel(MenuName::AVATAR));
    characters->Show();
    // Counts down so that the walk finishes on icon 0, the one whose picture is kept.
    for (int icon = 7; icon >= 0; --icon) {
        characters->avatarScroller->SetSelection(icon);
        characters->HandleEvent(characters->avatarScroller.get(), UIImageScroller::ScrollSelect,
                                static_cast<float>(icon), 0);
        where = size + " character, icon " + std::to_string(icon);
        Check();
        if (icon == 0) Keep("text_character");
    }
    where = size + " character money dialog";
    characters->moneyDialog->Show();
    Check(false);
    characters->Hide();

    where = size + " top dialog";
    TopDialogUI::GetInstance()->ShowDialog();
    Check(false);
    TopDialogUI::GetInstance()->HideDialog();
    where = size + " review prompt";
    ReviewDialogUI::GetInstance()->ShowDialog();
    Check(false);
    ReviewDialogUI::GetInstance()->HideDialog();
}

// Uses the longest level, cash and ammunition values for the HUD check, then lays the pause,
// game-over and new-item panels over the HUD one at a time. Those are checked with `apart` off,
// since the HUD's own texts lie beneath them.
void TextFitTest::Battle() {
    runtime->LoadSceneNow("Dreadkin_Arena");
    App().Init();
    State().InitWeapons();
    State().SetLevelNum(kLongestLevel);
    State().LoseCash(State().GetCash());
    State().AddCash(kMostCash);
    for (const auto& weapon : State().GetWeapons())
        weapon->SetBulletCount(kMostRounds);
    // Waits for the camera fade as well as the HUD, so that the kept picture is not darkened.
    StepUntilTrue(
        [] {
            GameUIScript* hud = GameUIScript::GetGameUIScript();
            return hud && hud->UiInited() && Fade() && Fade()->FadeOutComplete();
        },
        "HUD");
    GameUIScript& hud = *GameUIScript::GetGameUIScript();
    StepFrames(3);
    where = size + " HUD";
    Check();
    // Swaps the extreme cash for an ordinary six-digit amount for the picture; the three frames
    // give the HUD time to show it.
    State().LoseCash(State().GetCash());
    State().AddCash(123456);
    StepFrames(3);
    Keep("text_hud_cash");

    where = size + " pause panel";
    hud.GetPanel(PAUSE)->Show();
    Check(false);
    hud.GetPanel(PAUSE)->Hide();
    // Sets the clock to normal speed whatever the pause panel did to it, so time passes during the
    // 200 frames given to the game-over panel.
    runtime->clock().SetTimeScale(1.0f);
    where = size + " game-over panel";
    hud.GetPanel(GAME_OVER)->Show();
    StepFrames(200);
    Check(false);
    hud.GetPanel(GAME_OVER)->Hide();
    where = size + " new-item panel";
    hud.GetPanel(NEW_ITEM)->Show();
    Check(false);
}

// Waits until the first dialog is up, measures it as found and then moves the tutorial on by hand,
// so no step has to be played.
void TextFitTest::Tutorial() {
    runtime->LoadSceneNow("Dreadkin_Tutorial");
    App().Init();
    State().InitWeapons();
    TutorialScript* tutorial = nullptr;
    StepUntilTrue(
        [&] {
            GameUIScript* hud = GameUIScript::GetGameUIScript();
            engine::Object* holder = nullptr;
            for (engine::Object* object : runtime->objects())
                if (object->GetComponent<TutorialScript>()) holder = object;
            tutorial = holder ? holder->GetComponent<TutorialScript>() : nullptr;
            return hud && hud->UiInited() && tutorial && hud->GetDialog() && hud->GetDialog()->GetVisible();
        },
        "tutorial dialog");
    GameDialog& dialog = *GameUIScript::GetGameUIScript()->GetDialog();
    for (int step = 1; step <= 9; ++step) {
        if (step > 1) tutorial->GoToNextStep();
        // Steps that show no dialog are passed over, but the tutorial has already moved on, so
        // `step` keeps count with it.
        if (!dialog.GetVisible()) continue;
        // The HUD's first refresh replaces the frame rate that its ammunition text starts with.
        StepFrames(3);
        where = size + " tutorial step " + std::to_string(step);
        Check(false);
    }
}

TEST_F(TextFitTest, EveryShownTextFitsItsRectangleOnBothScreens) {
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{480, 320}}) {
        size = std::to_string(w) + "x" + std::to_string(h);
        runtime->SetScreenSize(w, h);
        // The scale and the unloading come before the first scene of a pass, so that UI materials
        // loaded for the other size are not used again.
        ResolutionConstant::R = w == 480 ? 0.5f : 1.0f;
        UIResourceMgr::GetInstance().UnloadAllUIMaterials();
        StartMenu();
        MapScreen();
        Armoury();
        Battle();
        Tutorial();
        // Full size comes first in the list, so at this point fontsSeen holds only fonts met at
        // 960 by 640.
        if (w == 960) {
            // Readable: every font drawn is at least a 16-pixel font on the full screen, whose capitals
            // stand 12 pixels high.
            for (const std::string& name : fontsSeen) {
                const Font* font = mgrFont::Instance().getFont(name);
                ASSERT_NE(font, nullptr) << name;
                // Measures the letter in the font's own texture and not as drawn: an H with ink in
                // rows 2 to 13 has v1 - v0 = 12 and just passes.
                const CellInk& capital = InkOf(font->getTexture(), font->GlyphRect('H'));
                EXPECT_GE(capital.v1 - capital.v0, 12) << name << "'s capitals";
            }
        }
    }
}

}  // namespace

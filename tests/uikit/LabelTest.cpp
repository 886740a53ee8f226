/*
 * Builds a small font from a text description and checks how UIFontInfo reads it and how UILabel
 * lays glyphs out with it. The fixture registers the text, makes the font from it and hands the
 * font to a label whose parent records what is drawn. Setting text on the label produces one
 * sprite for each glyph that fits, and the layout tests compare the centres of those sprites. Text
 * is read as UTF-8, and codes of 512 and more use the glyph of code 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/Resources.hpp"
#include "uikit/UIFontInfo.hpp"
#include "uikit/UILabel.hpp"

namespace {

// Glyphs A (10.7 wide), B (5.9), C (10) and code 300 (6), and the fallback glyph of code 0 (8); 20 high.
const char* kFont =
    "[test]\n"
    "height = 20\n"
    "chars = (\n"
    "\t(65 A 0 0 10.7 20)\n"
    "\t(66 B 10 0 5.9 20)\n"
    "\t(0 ? 30 0 8 20)\n"
    "\t(67 C 40 0 10 20 extra)\n"
    "\t(300 x 50 0 6 20)\n"
    ")\n";

class LabelTest : public ui_test::UiFixture {
protected:
    // The order matters: the base class sets up first, the text is registered before GetText asks
    // for it, and the font exists before the label is given its pointer.
    void SetUp() override {
        UiFixture::SetUp();
        material = MakeMaterial("font_M");
        runtime->resources().AddText("font", kFont);
        font = std::make_unique<UIFontInfo>("test", material, engine::Resources::GetText("font"));
        label.SetParent(&parent);
        label.SetFont(font.get());
    }

    std::vector<engine::Vec2> Centres() {
        std::vector<engine::Vec2> centres;
        for (int i = 0; i < label.SpriteCount(); ++i)
            centres.push_back(label.GetSprite(i)->GetPosition());
        return centres;
    }

    // ASSERT ends this helper alone, so the cases after a wrong glyph count still run.
    void ExpectCentres(const std::vector<engine::Vec2>& expected, const std::string& name) {
        std::vector<engine::Vec2> centres = Centres();
        ASSERT_EQ(centres.size(), expected.size()) << name;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(centres[i].x, expected[i].x, 1e-4f) << name << " glyph " << i;
            EXPECT_NEAR(centres[i].y, expected[i].y, 1e-4f) << name << " glyph " << i;
        }
    }

    engine::Material* material = nullptr;
    // Owns the font while the label holds a plain pointer. Members are destroyed in reverse order,
    // so the label goes before the parent and the font.
    std::unique_ptr<UIFontInfo> font;
    ui_test::RecordingContainer parent;
    UILabel label;
};

// A row gives code, character, x, y, width and height. Rows need not be sorted, and a further cell
// such as "extra" is ignored.
TEST_F(LabelTest, FontReadsItsGlyphTable) {
    EXPECT_FLOAT_EQ(font->GetHeight(), 20);
    EXPECT_EQ(font->GetMaterial(), material);
    EXPECT_FLOAT_EQ(font->GetWidth('A'), 10.7f);
    EXPECT_EQ(font->GetUVRect('B'), engine::Rect(10, 0, 5.9f, 20));
    EXPECT_EQ(font->GetUVRect('C'), engine::Rect(40, 0, 10, 20));
    EXPECT_FLOAT_EQ(font->GetWidth(300), 6);
    // A code below 512 without a row has width 0; it does not fall back on code 0.
    EXPECT_FLOAT_EQ(font->GetWidth('D'), 0);
    // Codes of 512 and more fall back on code 0.
    EXPECT_FLOAT_EQ(font->GetWidth(512), 8);
    EXPECT_EQ(font->GetUVRect(20013), engine::Rect(30, 0, 8, 20));
    // Each width is cut to a whole number before adding: 10 + 5 = 15, where the plain sum would be
    // 16.6.
    EXPECT_EQ(font->GetTextWidth("AB"), 15);
    // U+012C is code 300; U+4E2D falls back on code 0.
    EXPECT_EQ(font->GetTextWidth("\xC4\xAC\xE4\xB8\xAD"), 14);
}

// A bad row is logged and skipped without stopping the rows after it. The six bad ones have a code
// past 511, a y that is no number, a missing cell, a huge width, a negative x and a height past
// 16384.
TEST_F(LabelTest, BadFontDescriptionsAreLoggedAndSkipped) {
    runtime->resources().AddText("bad",
                                 "[bad]\nheight = tall\nchars = (\n"
                                 "(600 x 0 0 5 5)\n"
                                 "(65 A 0 zero 5 5)\n"
                                 "(66 B 0 0 5)\n"
                                 "(68 D 0 0 1e15 5)\n"
                                 "(69 E -1 0 5 5)\n"
                                 "(70 F 0 0 5 16385)\n"
                                 "(67 C 1 2 3 4)\n)\n");
    UIFontInfo bad("bad", material, engine::Resources::GetText("bad"));
    EXPECT_FLOAT_EQ(bad.GetHeight(), 0);
    EXPECT_FLOAT_EQ(bad.GetWidth('A'), 0);
    EXPECT_FLOAT_EQ(bad.GetWidth('B'), 0);
    // The last row is sound and is read in spite of the six before it.
    EXPECT_FLOAT_EQ(bad.GetWidth('C'), 3);
    for (char code : {'D', 'E', 'F'}) EXPECT_FLOAT_EQ(bad.GetWidth(code), 0) << code;
    EXPECT_TRUE(LogContains("UIFontInfo bad: height is not a whole number of pixels"));
    EXPECT_EQ(CountLog("UIFontInfo bad: chars row"), 6);

    // A null description gives an empty font and a log line instead of a failure.
    UIFontInfo none("none", material, nullptr);
    EXPECT_FLOAT_EQ(none.GetHeight(), 0);
    EXPECT_TRUE(LogContains("UIFontInfo none: no description"));
}

// The widest glyphs a texture holds, over a long text: the sum would pass what an int holds.
TEST_F(LabelTest, TheWidthOfAVeryLongTextStopsAtTheLargestInt) {
    runtime->resources().AddText("wide", "[wide]\nheight = 20\nchars = (\n(65 A 0 0 16384 20)\n)\n");
    UIFontInfo wide("wide", material, engine::Resources::GetText("wide"));
    EXPECT_EQ(wide.GetTextWidth(std::string(1000, 'A')), 16384000);
    // The sum would be 200000 * 16384 = 3276800000, past the largest int, so it stops at
    // 2147483647.
    EXPECT_EQ(wide.GetTextWidth(std::string(200000, 'A')), 2147483647);
}

TEST_F(LabelTest, LayoutCases) {
    struct Case {
        std::string name;
        engine::Rect rect;
        std::string text;
        float characterSpacing, lineSpacing;
        std::vector<engine::Vec2> centres;
    };
    // In the second case C ends at 126.6 and another A would end at 137.3, past the right edge at
    // 130. Layout stops there for good, so the A on the next line is missing too. In a height of
    // 60, a third line ends exactly at the top edge and fits; a fourth does not.
    const std::vector<Case> cases = {
        {"one line on the bottom edge",
         {100, 50, 30, 60},
         "ABC",
         0,
         0,
         {{105.35f, 60}, {113.65f, 60}, {121.6f, 60}}},
        {"nothing from the first glyph that does not fit",
         {100, 50, 30, 60},
         "ABCA\nA",
         0,
         0,
         {{105.35f, 60}, {113.65f, 60}, {121.6f, 60}}},
        {"character spacing after each glyph", {100, 50, 30, 60}, "AB", 2, 0, {{105.35f, 60}, {115.65f, 60}}},
        {"each further line stands higher", {100, 50, 30, 60}, "A\nB", 0, 0, {{105.35f, 60}, {102.95f, 80}}},
        {"line spacing between lines", {100, 50, 30, 60}, "A\nB", 0, 5, {{105.35f, 60}, {102.95f, 85}}},
        {"CR LF makes two line steps", {100, 50, 30, 60}, "A\r\nB", 0, 0, {{105.35f, 60}, {102.95f, 100}}},
        {"nothing from the first line that does not fit",
         {100, 50, 30, 60},
         "A\n\nB\nC",
         0,
         0,
         {{105.35f, 60}, {102.95f, 100}}},
        {"a rectangle lower than the font shows nothing", {100, 50, 30, 19}, "A", 0, 0, {}},
        {"an empty text shows nothing", {100, 50, 30, 60}, "", 0, 0, {}},
        {"a code past the font draws the glyph of code 0", {0, 0, 100, 20}, "\xE4\xB8\xAD", 0, 0, {{4, 10}}},
    };
    // The cases share one label, so each sets all four properties and nothing stays from the case
    // before.
    for (const Case& c : cases) {
        label.SetCharacterSpacing(c.characterSpacing);
        label.SetLineSpacing(c.lineSpacing);
        label.SetRect(c.rect);
        label.SetText(c.text);
        ExpectCentres(c.centres, c.name);
    }
}

TEST_F(LabelTest, GlyphQuadsCarryTheFontAndColour) {
    label.SetRect({0, 0, 100, 40});
    label.SetColor({1, 0, 0, 1});
    label.SetText("BC");
    ASSERT_EQ(label.SpriteCount(), 2);
    UISprite* b = label.GetSprite(0);
    EXPECT_EQ(b->GetMaterial(), material);
    EXPECT_EQ(b->GetTextureRect(), engine::Rect(10, 0, 5.9f, 20));
    EXPECT_FLOAT_EQ(b->GetSize().x, 5.9f);
    EXPECT_FLOAT_EQ(b->GetSize().y, 20);
    EXPECT_EQ(b->GetColor(), engine::Color(1, 0, 0, 1));

    // A new colour recolours the same quads instead of rebuilding them.
    label.SetColor({0, 0, 1, 1});
    // The same pointer shows that the quad was kept.
    EXPECT_EQ(label.GetSprite(0), b);
    EXPECT_EQ(b->GetColor(), engine::Color(0, 0, 1, 1));

    label.Draw();
    // The label hands its glyphs to the parent in text order.
    ASSERT_EQ(parent.sprites.size(), 2u);
    EXPECT_EQ(parent.sprites[0], label.GetSprite(0));
    EXPECT_EQ(parent.sprites[1], label.GetSprite(1));
    EXPECT_EQ(label.GetTextWidth("BC"), 15);
}

TEST_F(LabelTest, WithoutAFontNothingIsLaidOut) {
    // A label of its own, since the fixture's already has a font.
    UILabel bare;
    bare.SetRect({0, 0, 100, 40});
    bare.SetText("AB");
    EXPECT_EQ(bare.SpriteCount(), 0);
    EXPECT_EQ(bare.GetTextWidth("AB"), 0);
}

TEST_F(LabelTest, AClippingLabelClipsItsGlyphs) {
    label.SetRect({0, 0, 100, 40});
    label.SetClip({0, 0, 12, 40});
    label.SetText("AB");
    // B covers 10.7 to 16.6 and the clip ends at 12, yet both glyphs exist. The clip is passed on
    // to the sprites and does not shorten the layout.
    ASSERT_EQ(label.SpriteCount(), 2);
    EXPECT_TRUE(label.GetSprite(1)->GetClip());
    EXPECT_EQ(label.GetSprite(1)->GetClipRect(), engine::Rect(0, 0, 12, 40));
}

}  // namespace

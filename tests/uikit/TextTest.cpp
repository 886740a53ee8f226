#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "uikit/Font.hpp"
#include "uikit/UIText.hpp"
#include "uikit/mgrFont.hpp"

namespace {
using ui_test::RecordingContainer;

TEST(FontTest, ReadsTheDescription) {
    Font font;
    ASSERT_TRUE(font.Parse("256 128 16 20 1 2\r\n10 11.5 12\r\nignored line\n"));
    EXPECT_EQ(font.GetTextureWidth(), 256);
    EXPECT_EQ(font.GetTextureHeight(), 128);
    EXPECT_EQ(font.GetCellWidth(), 16);
    EXPECT_EQ(font.GetCellHeight(), 20);
    EXPECT_EQ(font.GetOffsetX(), 1);
    EXPECT_EQ(font.GetOffsetY(), 2);
    EXPECT_EQ(font.GetWidths(), (std::vector<float>{10, 11.5f, 12}));
    // Advance plus twice the x offset; the third code is the last in the font.
    EXPECT_FLOAT_EQ(font.getCharWidth('!'), 13.5f);
    EXPECT_FLOAT_EQ(font.getCharWidth('"'), 14.0f);
    EXPECT_FLOAT_EQ(font.getCharWidth('#'), 0.0f);
    // Cell 17 of a 16-column grid is the second row's second cell.
    Font wide;
    std::string widths;
    for (int i = 0; i < 20; ++i)
        widths += " 8";
    ASSERT_TRUE(wide.Parse("256 128 16 20 0 0\n" + widths));
    EXPECT_EQ(wide.GlyphRect(32 + 17), (engine::Rect{16, 20, 16, 20}));
    EXPECT_EQ(wide.GlyphRect(32), (engine::Rect{0, 0, 16, 20}));
}

// A description may give any cell size that fits an int; the rows of a tall cell still lie where they
// are, past the int range included, not wrapped around.
TEST(FontTest, RowsOfAHugeCellDoNotOverflow) {
    Font tall;
    std::string widths;
    for (int i = 0; i < 8; ++i)
        widths += " 8";
    ASSERT_TRUE(tall.Parse("52 64 16 2051220512 0 0\n" + widths));
    // Three columns: cell 7 is the third row's second cell.
    const engine::Rect rect = tall.GlyphRect(32 + 7);
    EXPECT_FLOAT_EQ(rect.x, 16.0f);
    EXPECT_FLOAT_EQ(rect.y, 4102441024.0f);
    EXPECT_FLOAT_EQ(rect.height, 2051220512.0f);
}

TEST(FontTest, BadDescriptionsFail) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"five numbers", "256 128 16 20 0\n10 10", false},
        {"cell width 0", "256 128 0 20 0 0\n10 10", false},
        {"cell wider than the texture", "8 128 16 20 0 0\n10 10", false},
        {"letters on line 1", "256 128 x 20 0 0\n10 10", false},
        {"letters on line 2", "256 128 16 20 0 0\n10 ten", false},
        {"empty tokens and CR", "256 128 16 20 0 0\r\n10  10 \r", true},
        {"no second line", "256 128 16 20 0 0", true},
    };
    for (const Case& c : cases) {
        Font font;
        EXPECT_EQ(font.Parse(c.text), c.ok) << c.name;
    }
    Font font;
    ASSERT_TRUE(font.Parse("256 128 16 20 0 0\r\n10  10 \r"));
    EXPECT_EQ(font.GetWidths().size(), 2u);
}

class TextTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeTestFont("test");
        text.SetParent(&parent);
        text.SetAutoLine(false);
        text.SetRect({100, 200, 300, 100});
    }
    std::vector<engine::Vec2> Centres() {
        std::vector<engine::Vec2> centres;
        for (int i = 0; i < text.SpriteCount(); ++i)
            centres.push_back(text.GetSprite(i)->GetPosition());
        return centres;
    }
    void ExpectCentres(const std::vector<engine::Vec2>& expected) {
        auto actual = Centres();
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "glyph " << i;
            EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "glyph " << i;
        }
    }
    RecordingContainer parent;
    UIText text;
};

TEST_F(TextTest, GlyphLayout) {
    struct Case {
        const char* name;
        bool wrap;
        UIText::enAlignStyle align;
        std::vector<engine::Vec2> centres;
    };
    const std::vector<Case> cases = {
        {"left", false, UIText::left, {{116, 283}, {137, 283}}},
        {"right", false, UIText::right, {{375, 283}, {396, 283}}},
        // Right by (300 - 41) / 2 = 129.5, down by (100 - 32 - 10) / 2 = 29.
        {"center", false, UIText::center, {{245.5f, 254}, {266.5f, 254}}},
        // Wrapping adds a space after the line.
        {"wrapped", true, UIText::left, {{116, 283}, {137, 283}, {158, 283}}},
        // ... and the space counts: right by (300 - 62) / 2 = 119.
        {"wrapped center", true, UIText::center, {{235, 254}, {256, 254}, {277, 254}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.SetAutoLine(c.wrap);
        text.SetAlignStyle(c.align);
        text.Set("test", "AB", {0, 0, 0, 1});
        ExpectCentres(c.centres);
    }
}

TEST_F(TextTest, GlyphsShowTheirCellsAndAreClippedToTheRectangle) {
    text.Set("test", "AB", {1, 0, 0, 1});
    ASSERT_EQ(text.SpriteCount(), 2);
    const UISprite& a = *text.GetSprite(0);
    // 'A' is code 65, cell 33 of a 16-column grid: column 1, row 2.
    EXPECT_EQ(a.GetTextureRect(), (engine::Rect{32, 64, 32, 32}));
    EXPECT_EQ(a.GetSize(), (engine::Vec2{32, 32}));
    EXPECT_EQ(a.GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(a.GetClip());
    EXPECT_EQ(a.GetClipRect(), (engine::Rect{100, 200, 300, 100}));
    text.Draw();
    EXPECT_EQ(parent.sprites.size(), 2u);
}

TEST_F(TextTest, WrapBreaksBetweenWordsAndKeepsBlankLines) {
    text.SetAutoLine(true);
    // The limit is 0.95 x 100 = 95: "AB C" measures 41 + 1 + 20 + 20 = 82 and fits; adding "DE" does not.
    text.SetRect({100, 200, 100, 200});
    text.Set("test", "AB C DE", {0, 0, 0, 1});
    std::vector<engine::Vec2> centres = Centres();
    ASSERT_EQ(centres.size(), 8u);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(centres[i].y, 383) << i;
    for (int i = 5; i < 8; ++i)
        EXPECT_FLOAT_EQ(centres[i].y, 350) << i;
    EXPECT_FLOAT_EQ(centres[5].x, 116);

    // Two leading line feeds: two lines of one space, then the word on the third line.
    text.SetText("\n\nAB");
    centres = Centres();
    ASSERT_EQ(centres.size(), 5u);
    EXPECT_FLOAT_EQ(centres[0].y, 383);
    EXPECT_FLOAT_EQ(centres[1].y, 350);
    EXPECT_FLOAT_EQ(centres[2].y, 317);
    EXPECT_FLOAT_EQ(centres[2].x, 116);

    // Leading spaces stay.
    text.SetText(" AB");
    centres = Centres();
    ASSERT_EQ(centres.size(), 4u);
    EXPECT_FLOAT_EQ(centres[1].x, 137);

    // A word wider than the limit stands alone on its line, unbroken.
    text.SetText("ABCDEFG H");
    centres = Centres();
    ASSERT_EQ(centres.size(), 10u);
    EXPECT_FLOAT_EQ(centres[7].x, 263);
    EXPECT_FLOAT_EQ(centres[7].y, 383);
    EXPECT_FLOAT_EQ(centres[8].x, 116);
    EXPECT_FLOAT_EQ(centres[8].y, 350);
}

TEST_F(TextTest, HalfScaleLayoutIsTheSameOnEveryRebuild) {
    ResolutionConstant::R = 0.5f;
    text.SetLineSpacing(4);
    text.Set("test", "A\nB", {0, 0, 0, 1});
    // Line spacing 4 x 0.5 = 2, then (2 + 32) x (i + 1) x 0.5 below the top, plus a half glyph of 8.
    std::vector<engine::Vec2> expected = {{108, 291}, {108, 274}};
    for (int frame = 0; frame < 5; ++frame) {
        text.SetColor({1, 1, 1, 1});
        ExpectCentres(expected);
    }
    EXPECT_FLOAT_EQ(text.GetLineSpacing(), 4.0f);
    EXPECT_EQ(text.GetSprite(0)->GetSize(), (engine::Vec2{16, 16}));
}

TEST_F(TextTest, CharactersOutsideTheFontDrawNothingAndTakeNoRoom) {
    text.Set("test", "A\tB\r\x7f\xc3\xa9", {0, 0, 0, 1});
    ExpectCentres({{116, 283}, {137, 283}});
}

TEST_F(TextTest, MissingFontLogsEachAttemptAndDrawsNothing) {
    text.Set("nofont", "AB", {0, 0, 0, 1});
    text.SetFont("nofont");
    EXPECT_EQ(CountLog("Cannot find text_matertial : nofont"), 2);
    EXPECT_EQ(text.SpriteCount(), 0);
    text.Draw();
    EXPECT_TRUE(parent.sprites.empty());

    MakeMaterial("nocfg_M");
    EXPECT_EQ(mgrFont::Instance().getFont("nocfg"), nullptr);
    EXPECT_EQ(CountLog("Cannot find font text file : nocfg"), 1);
    runtime->resources().AddText("bad_cfg", "1 2 3\n");
    MakeMaterial("bad_M");
    EXPECT_EQ(mgrFont::Instance().getFont("bad"), nullptr);
    EXPECT_EQ(CountLog("Cannot find font text file : bad"), 1);
}

TEST_F(TextTest, FontsAreLoadedOncePerRuntime) {
    Font* font = mgrFont::Instance().getFont("test");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(mgrFont::Instance().getFont("test"), font);
    // A new runtime has its own resources: the old fonts are not handed out.
    Restart();
    EXPECT_EQ(mgrFont::Instance().getFont("test"), nullptr);
}

TEST_F(TextTest, EmptyTextHasNoGlyphs) {
    text.Set("test", "AB", {0, 0, 0, 1});
    text.SetText("");
    EXPECT_EQ(text.SpriteCount(), 0);
}

}  // namespace

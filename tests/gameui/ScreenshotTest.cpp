#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Screenshots.hpp"
#include "UiFixture.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/DialogTexturePosition.hpp"
#include "gameui/GameDialog.hpp"
#include "gameui/UIImageScroller.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "gameui/UITextButton.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/UIText.hpp"

namespace {

// Where the generated atlases and fonts meet on one screen: a panel with a text button, a plain button and
// a picture, a line in each font, a text clipped to a narrow rectangle, and a yes-or-no dialog over it all.
class UiDemoScreen : public engine::Behaviour, public UIHandler {
public:
    using Behaviour::Behaviour;

    static constexpr engine::Rect kSoundButton{20, 150, 148, 80};
    static constexpr engine::Rect kClippedText{800, 300, 120, 40};
    // A line per font, each as tall as its cell and a little more.
    static constexpr engine::Rect kLines[4] = {
        {20, 612, 700, 24}, {20, 578, 700, 32}, {20, 534, 700, 40}, {20, 474, 700, 56}};

    void Start() override {
        UIResourceMgr& atlases = UIResourceMgr::GetInstance();
        engine::Material* buttonsAtlas = atlases.GetMaterial("Buttons");
        engine::Material* dialogAtlas = atlases.GetMaterial("Dialog");
        const ButtonsTexturePosition& buttons = ButtonsTexturePosition::Get();

        manager = object().AddComponent<UIManager>();
        manager->SetParameter(8, 1, true);
        manager->SetUIHandler(this);

        playButton.SetRect({20, 20, 356, 116});
        playButton.SetTexture(UIButtonBase::Normal, buttonsAtlas, buttons.ButtonNormal);
        playButton.SetTexture(UIButtonBase::Pressed, buttonsAtlas, buttons.ButtonPressed);
        playButton.SetText("font1", "PLAY", engine::Color::White());
        soundButton.SetRect(kSoundButton);
        soundButton.SetTexture(UIButtonBase::Normal, buttonsAtlas, buttons.SoundButtonNormal);
        textBox.SetTexture(dialogAtlas, DialogTexturePosition::Get().TextBox);
        textBox.SetRect({960 - 490, 0, 490, 176});
        for (int i = 0; i < 4; ++i) {
            std::string font = "font" + std::to_string(i);
            lines[i].SetAutoLine(false);
            lines[i].SetRect(kLines[i]);
            lines[i].Set(font, font + ": The dead walk at dawn 0123", engine::Color::White());
        }
        clipped.SetAutoLine(false);
        clipped.SetRect(kClippedText);
        clipped.Set("font2", "CLIPPED TEXT RUNS ON AND ON", {1, 1, 0, 1});

        panel.Add(&textBox);
        panel.Add(&playButton);
        panel.Add(&soundButton);
        for (UIText& line : lines)
            panel.Add(&line);
        panel.Add(&clipped);
        panel.Show();
        manager->Add(&panel);

        dialog = std::make_unique<GameDialog>(UIDialog::YES_OR_NO);
        dialog->SetText("Leave the battle and lose the day's loot?");
        dialog->Show();
        manager->Add(dialog.get());
    }
    void HandleEvent(UIControl*, int, float, float) override {}

    UIManager* manager = nullptr;
    UIPanel panel;
    UITextButton playButton;
    UIClickButton soundButton;
    UIImage textBox;
    UIText lines[4];
    UIText clipped;
    std::unique_ptr<GameDialog> dialog;
};

// A vertical chooser in the middle of the screen over its own solid-colour atlas: eight 100 x 100 icons
// every 120 pixels in the window (380, 120, 200, 400), a green badge on icon 2 and 3, a half-dark mask
// over every icon and a yellow centre frame 120 x 120 with a 6-pixel border.
class CoastingScrollerScreen : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    static constexpr engine::Rect kWindow{380, 120, 200, 400};
    static constexpr int kIcons = 8;
    static constexpr engine::Color32 kOverlay{0, 255, 0, 255};
    static constexpr engine::Color32 kFrame{255, 255, 0, 255};
    // Icon i's colour: red and blue apart, no green.
    static engine::Color32 IconColour(int i) {
        return {static_cast<std::uint8_t>(250 - 20 * i), 0, static_cast<std::uint8_t>(40 + 25 * i), 255};
    }

    void Start() override {
        // Icons along the top row, then the badge, the mask and the frame below them.
        const int w = 1024, h = 256;
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(w * h), engine::Color32{0, 0, 0, 0});
        auto fill = [&](int x0, int y0, int cw, int ch, auto colourAt) {
            for (int y = y0; y < y0 + ch; ++y)
                for (int x = x0; x < x0 + cw; ++x)
                    pixels[static_cast<std::size_t>(y * w + x)] = colourAt(x - x0, y - y0);
        };
        for (int i = 0; i < kIcons; ++i)
            fill(100 * i, 0, 100, 100, [&](int, int) { return IconColour(i); });
        fill(0, 100, 40, 20, [](int, int) { return kOverlay; });
        fill(100, 100, 100, 100, [](int, int) { return engine::Color32{0, 0, 0, 128}; });
        fill(200, 100, 120, 120, [](int x, int y) {
            const bool border = x < 6 || y < 6 || x >= 114 || y >= 114;
            return border ? kFrame : engine::Color32{0, 0, 0, 0};
        });
        auto texture = std::make_unique<engine::Texture>("ScrollerAtlas_tex", w, h);
        texture->SetPixels(std::move(pixels));
        engine::Texture* atlasTexture =
            object().runtime().resources().AddTexture("ScrollerAtlas_tex", std::move(texture));
        auto material = std::make_unique<engine::Material>("ScrollerAtlas");
        material->SetMainTexture(atlasTexture);
        engine::Material* atlas =
            object().runtime().resources().AddMaterial("ScrollerAtlas", std::move(material));

        manager = object().AddComponent<UIManager>();
        manager->SetParameter(8, 1, true);
        scroller = std::make_unique<UIImageScroller>(kWindow, kWindow, 1, engine::Vec2{100, 100},
                                                     ScrollerDir::Vertical, true);
        scroller->SetImageSpacing({120, 120});
        for (int i = 0; i < kIcons; ++i) {
            icons[i].SetTexture(atlas, {100.0f * static_cast<float>(i), 0, 100, 100});
            scroller->Add(&icons[i]);
        }
        scroller->EnableScroll();
        scroller->AddOverlay(atlas, {0, 100, 40, 20});
        scroller->SetOverlay(2, 0);
        scroller->SetOverlay(3, 0);
        scroller->SetMaskImage(atlas, {100, 100, 100, 100});
        scroller->SetCenterFrameTexture(atlas, {200, 100, 120, 120});
        scroller->Show();
        manager->Add(scroller.get());
    }

    UIManager* manager = nullptr;
    std::unique_ptr<UIImageScroller> scroller;
    UIImage icons[kIcons];
};

// Pixels of the capture, in screen coordinates: origin bottom-left, y up.
struct Capture {
    engine::Image image;
    const std::uint8_t* At(int x, int y) { return image.At(x, image.height - 1 - y); }
    bool Lit(int x, int y) {
        const std::uint8_t* p = At(x, y);
        return p[0] > 40 || p[1] > 40 || p[2] > 40;
    }
    int LitIn(int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += Lit(x, y);
        return count;
    }
};

using test_support::ScreenshotFolder;

class ScreenshotTest : public ui_test::UiFixture {};

TEST_F(ScreenshotTest, DemoScreenShowsItsAtlasesAndFonts) {
    UIResourceMgr::GetInstance().UnloadAllUIMaterials();
    // The build generates these atlases and fonts; a build that did not is broken, not unfinished.
    ASSERT_NE(engine::Resources::GetMaterial("Buttons"), nullptr) << "the generated atlas did not load";
    ASSERT_NE(engine::Resources::GetMaterial("font2_M"), nullptr) << "the generated font did not load";
    engine::Object::Create("Demo")->AddComponent<UiDemoScreen>();
    StepFrames(2);

    Capture capture{engine::CaptureScreen(*runtime)};
    ASSERT_EQ(capture.image.width, 960);
    ASSERT_EQ(capture.image.height, 640);
    ASSERT_GT(capture.LitIn(0, 0, 960, 640), 0) << "the capture drew nothing";
    std::filesystem::path file = ScreenshotFolder() / "ui_demo.png";
    EXPECT_TRUE(engine::WritePng(capture.image, file.string())) << file;

    // The plain button's centre shows the middle of its atlas cell.
    engine::Texture* buttons = engine::Resources::GetMaterial("Buttons")->mainTexture();
    ASSERT_NE(buttons, nullptr);
    engine::Color32 cell = buttons->GetPixel(356 + 74, 40);
    const std::uint8_t* centre = capture.At(94, 190);
    EXPECT_GT(cell.r + cell.g + cell.b, 0);
    EXPECT_NEAR(centre[0], cell.r, 3);
    EXPECT_NEAR(centre[1], cell.g, 3);
    EXPECT_NEAR(centre[2], cell.b, 3);

    // Each font's line has ink inside its rectangle.
    for (int i = 0; i < 4; ++i) {
        const engine::Rect& r = UiDemoScreen::kLines[i];
        int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
        EXPECT_GT(capture.LitIn(x, y, x + static_cast<int>(r.width), y + static_cast<int>(r.height)), 100)
            << "font" << i;
    }
    // The clipped text has ink in its rectangle and none right of it, where the rest of the line would be.
    const engine::Rect clip = UiDemoScreen::kClippedText;
    EXPECT_GT(capture.LitIn(802, 302, 918, 338), 100);
    EXPECT_EQ(capture.LitIn(static_cast<int>(clip.xMax()) + 2, 300, 960, 340), 0);
}

TEST_F(ScreenshotTest, AScrollerMidCoastScalesMasksAndFramesItsIcons) {
    auto* screen = engine::Object::Create("Scroller")->AddComponent<CoastingScrollerScreen>();
    const float dt = 1.0f / 32.0f;
    StepFrames(1, dt);
    ASSERT_NE(screen->scroller, nullptr);
    // A flick up whose last move is 80 pixels: it leaves at speed 30 and has coasted two frames, to 269.92
    // above the rest of icon 0 (icon 0 rests at y 270, the window's centre row is 320).
    UIImageScroller& scroller = *screen->scroller;
    scroller.HandleInput(ui_test::Touch(engine::TouchPhase::Began, 480, 300));
    scroller.HandleInput(ui_test::Touch(engine::TouchPhase::Moved, 480, 320));
    scroller.HandleInput(ui_test::Touch(engine::TouchPhase::Moved, 480, 400));
    scroller.HandleInput(ui_test::Touch(engine::TouchPhase::Ended, 480, 400));
    StepFrames(2, dt);
    EXPECT_EQ(scroller.GetSelection(), 2);

    Capture capture{engine::CaptureScreen(*runtime)};
    ASSERT_EQ(capture.image.width, 960);
    std::filesystem::path file = ScreenshotFolder() / "scroller_mid_coast.png";
    EXPECT_TRUE(engine::WritePng(capture.image, file.string())) << file;

    auto is = [&](int x, int y, engine::Color32 c, int tolerance = 3) {
        const std::uint8_t* p = capture.At(x, y);
        return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
               std::abs(p[2] - c.b) <= tolerance;
    };
    auto half = [](engine::Color32 c) {
        return engine::Color32{static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
                               static_cast<std::uint8_t>(c.b / 2), 255};
    };
    auto widthOf = [&](int y, engine::Color32 c) {
        int count = 0;
        for (int x = 380; x < 580; ++x)
            count += is(x, y, c);
        return count;
    };
    const engine::Color32 icon2 = CoastingScrollerScreen::IconColour(2);
    const engine::Color32 icon3 = CoastingScrollerScreen::IconColour(3);

    // Icon 2, selected, 30 pixels above the centre: 92.5 pixels wide, no mask, its badge on top.
    EXPECT_TRUE(is(450, 330, icon2));
    EXPECT_NEAR(widthOf(330, icon2), 92, 1);
    EXPECT_TRUE(is(480, 350, CoastingScrollerScreen::kOverlay));
    EXPECT_NEAR(widthOf(350, CoastingScrollerScreen::kOverlay), 37, 1);
    // Icon 3, 90 pixels below the centre: 77.5 wide and darkened by its mask, badge included.
    EXPECT_TRUE(is(450, 215, half(icon3), 4));
    EXPECT_NEAR(widthOf(215, half(icon3)), 77, 1);
    EXPECT_TRUE(is(480, 230, half(CoastingScrollerScreen::kOverlay), 4));
    // The centre frame (420, 260, 120, 120): over icon 3, under icon 2.
    EXPECT_TRUE(is(424, 320, CoastingScrollerScreen::kFrame));
    EXPECT_TRUE(is(480, 262, CoastingScrollerScreen::kFrame));
    EXPECT_TRUE(is(480, 377, icon2));
    // The stacked icons are cut at the window's edges (the UI camera sits half a pixel off, so the picture
    // lands one pixel up and to the left).
    EXPECT_GT(capture.LitIn(430, 511, 530, 521), 500);
    EXPECT_EQ(capture.LitIn(0, 521, 960, 640), 0);
    EXPECT_GT(capture.LitIn(460, 120, 500, 130), 100);
    EXPECT_EQ(capture.LitIn(0, 0, 960, 120), 0);
}

}  // namespace

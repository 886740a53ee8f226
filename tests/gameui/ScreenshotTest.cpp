#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "UiFixture.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/DialogTexturePosition.hpp"
#include "gameui/GameDialog.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "gameui/UITextButton.hpp"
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

std::filesystem::path ScreenshotFolder() {
    const char* build = std::getenv("DREADKIN_BUILD_DIR");
    std::filesystem::path folder =
        build ? std::filesystem::path(build) / "screenshots" : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    return folder;
}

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

}  // namespace

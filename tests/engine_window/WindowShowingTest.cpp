#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "DisplayedPixel.hpp"
#include "RenderFixture.hpp"
#include "TestWindow.hpp"

namespace {

using namespace engine;

using Rgb = std::array<int, 3>;

// What the display itself shows of the window, not the frame the window kept. The screen is one colour,
// the clear colour of its only camera.
class WindowShowingTest : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        runtime->SetScreenSize(64, 48);
        eye = MakePerspectiveCamera("Eye", {0, 0, -4});
        eye->clearFlags = CameraClearFlags::SolidColor;
        window = test_support::OpenTestWindow(*runtime);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        window.reset();
        RenderFixture::TearDown();
    }
    void Clear(const Color& colour) { eye->backgroundColor = colour; }
    // A frame stepped and presented.
    void Frame() {
        StepFrames(1);
        window->Present();
    }
    // The display's pixel at the window's centre.
    static Rgb Displayed() {
        std::string error;
        const Rgb pixel = test_support::DisplayedPixel(32, 24, error);
        EXPECT_EQ(error, "");
        return pixel;
    }

    Camera* eye = nullptr;
    std::unique_ptr<SdlWindow> window;
};

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1), kYellow(1, 1, 0), kCyan(0, 1, 1);

TEST_F(WindowShowingTest, EveryFramePresentedReachesTheDisplayByTheNextPresentOrShow) {
    Clear(kRed);
    Frame();
    window->Show();
    EXPECT_EQ(Displayed(), (Rgb{255, 0, 0}));
    window->Show();
    EXPECT_EQ(Displayed(), (Rgb{255, 0, 0})) << "showing twice shows the same frame";

    // The display is never more than the frame being presented behind.
    Clear(kGreen);
    Frame();
    Clear(kBlue);
    Frame();
    EXPECT_NE(Displayed(), (Rgb{255, 0, 0})) << "the green frame was presented before the blue one";
    window->Show();
    EXPECT_EQ(Displayed(), (Rgb{0, 0, 255}));

    // A run of frames leaves its last one on the display.
    int steps = 0;
    EXPECT_EQ(window->Run(1.0f / 60.0f, 2, [&] { Clear(steps++ == 0 ? kYellow : kCyan); }), 2);
    EXPECT_EQ(Displayed(), (Rgb{0, 255, 255}));
}

}  // namespace

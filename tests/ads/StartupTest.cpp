/*
 * Runs the start-up scripts in a test runtime and checks the screen size they leave and the scene
 * they load. One script changes the size as soon as it is made; the other waits for the scene's
 * first frame and then for a tenth of a second. The scenes, screen size and log all live in the
 * fixture's runtime, so a test sets the size and registers its scenes before making the script. A
 * requested scene becomes active only when a later step finishes the frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdsFixture.hpp"
#include "ads/StartupScripts.hpp"
#include "ads/TitleGUIzhengli.hpp"
#include "ads/guanggaokongzhi.hpp"
#include "engine/Platform.hpp"
#include "engine/Scenes.hpp"

namespace ads_test {
namespace {

using StartupTest = AdsFixture;

// Screens wider than 1080 are divided by the whole-number factor width / 1080; the start menu is asked
// for at once either way.
TEST_F(StartupTest, WideScreensAreDividedByTheWholeFactor) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
        bool logged;
    };
    // The factor is a whole-number quotient: 2159 / 1080 gives 1, so the size stays although the
    // change is logged, while 2500 / 1080 gives 2 and 2500x1600 becomes 1250x800. At exactly 1080
    // nothing is logged.
    const Case cases[] = {
        {960, 640, 960, 640, false},   {1080, 720, 1080, 720, false},  {1081, 720, 1081, 720, true},
        {1440, 900, 1440, 900, true},  {2159, 1440, 2159, 1440, true}, {2160, 1440, 1080, 720, true},
        {2500, 1600, 1250, 800, true}, {3240, 2160, 1080, 720, true},
    };
    RegisterEmptyScene("StartMenuUI");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        runtime->SetScreenSize(c.width, c.height);
        // Without this, a line logged for an earlier size would satisfy or spoil the check for
        // "pingmu".
        runtime->log().ClearCaptured();
        Make<fenbianlv>("Startup");
        EXPECT_EQ(engine::Screen::Width(), c.expectedWidth);
        EXPECT_EQ(engine::Screen::Height(), c.expectedHeight);
        EXPECT_EQ(fenbianlv::width, c.width) << "the size found at start";
        EXPECT_EQ(LogContains("pingmu"), c.logged);
        EXPECT_TRUE(runtime->scenes().loadPending()) << "the start menu loads at the end of this frame";
        runtime->Step(1.0f / 60.0f);
        EXPECT_EQ(engine::Scenes::ActiveName(), "StartMenuUI");
    }
}

TEST_F(StartupTest, TheAlternativeScriptSets960x640AndWaitsATenthOfASecond) {
    RegisterEmptyScene("StartMenuUI");
    runtime->SetScreenSize(2048, 1536);
    Make<pingmu3>("Startup");
    EXPECT_EQ(engine::Screen::Width(), 2048) << "nothing before the scene starts";

    const float dt = 0.04f;  // the wait ends in the fourth frame (0.16 s; it began at 0.04 s)
    StepFrames(1, dt);
    EXPECT_EQ(engine::Screen::Width(), 960);
    EXPECT_EQ(engine::Screen::Height(), 640);
    EXPECT_EQ(pingmu3::width, 2048);
    EXPECT_EQ(pingmu3::height, 1536);
    StepFrames(2, dt);
    // Three frames make 0.12 s, of which only 0.08 s belong to the wait.
    EXPECT_NE(engine::Scenes::ActiveName(), "StartMenuUI");
    StepFrames(1, dt);
    EXPECT_EQ(engine::Scenes::ActiveName(), "StartMenuUI");
}

// The game's first scene: the start-up script leads to the start menu, and the ad layer it carries
// survives into it.
TEST_F(StartupTest, TheStartupSceneLoadsTheStartMenuAndKeepsTheAdLayer) {
    runtime->scenes().RegisterFile("Startup");
    bool menuBuilt = false;
    runtime->scenes().Register("StartMenuUI", [&](engine::Runtime&) { menuBuilt = true; });
    // 2160 / 1080 gives 2, so the height must become 1620 / 2 = 810.
    runtime->SetScreenSize(2160, 1620);
    runtime->LoadSceneNow("Startup");
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 810);

    runtime->Step(1.0f / 60.0f);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(engine::Scenes::ActiveName(), "StartMenuUI");
    EXPECT_EQ(engine::Object::Find("Startup"), nullptr);
    engine::Object* layer = engine::Object::Find("AdLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->GetComponent<guanggaokongzhi>(), nullptr);
    EXPECT_NE(layer->GetComponent<TitleGUIzhengli>(), nullptr);
    for (const auto& line : LogLines())
        EXPECT_EQ(line.find("Startup.json"), std::string::npos) << line;

    // The layer still answers the command key in the menu.
    SetKey("guanggao", 2);
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(ads->record.Count("ShowBannerRelative"), 1);
}

TEST_F(StartupTest, WithoutAStartMenuTheLoadIsLoggedAndTheStartupSceneStays) {
    // StartMenuUI is left unregistered on purpose, so the load has no target.
    runtime->scenes().RegisterFile("Startup");
    runtime->LoadSceneNow("Startup");
    runtime->Step(1.0f / 60.0f);
    EXPECT_TRUE(LogContains("LoadScene: no scene named 'StartMenuUI'"));
    EXPECT_EQ(engine::Scenes::ActiveName(), "Startup");
    EXPECT_EQ(engine::Screen::Width(), 960) << "a 960-wide screen is left as it is";
}

}  // namespace
}  // namespace ads_test

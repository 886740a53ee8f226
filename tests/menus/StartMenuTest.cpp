/*
 * Steps the menu scenes frame by frame and checks when each hands over to the next and what
 * progress, save files and lasting objects it leaves behind. Presses go in either as touches
 * through Tap or straight to the menu's HandleEvent; the results are read from the menu's
 * fadeTimer, the camera fade, the recorded scene loads and the progress in State(). Tests that
 * loop over cases call Restart and then RegisterGame before they enter a scene. Where a case
 * depends on untouched progress, the GameApp instance is reset between those two calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "MenuFixture.hpp"
#include "core/GameConfig.hpp"
#include "core/Weapon.hpp"
#include "engine/Audio.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Resources.hpp"
#include "engine/Transform.hpp"
#include "menus/MenuMusicScript.hpp"
#include "uikit/UIManager.hpp"

namespace {

using menus_test::MenuFixture;

// Objects whose destruction has been requested are left out even while the runtime still lists
// them, so a duplicate already on its way out does not count. Whether an object is active plays no
// part, which the test with hidden objects relies on.
int CountObjects(engine::Runtime& rt, const std::string& name) {
    int count = 0;
    for (engine::Object* o : rt.objects())
        if (o->name() == name && !o->destroyRequested()) ++count;
    return count;
}

// Binary mode keeps line endings untranslated, so two results can be compared byte for byte. A
// file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogoScreenTest : public MenuFixture {};

TEST_F(LogoScreenTest, LeavesOnTheFirstFramePastThreeSecondsNotAtThree) {
    // Each step is a power of two and adds up without rounding, so the clock lands on exactly 3 s
    // after 12, 6 or 3 frames. A step such as 0.1f has no exact binary value and could miss the
    // equality asserted below.
    for (const float dt : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(dt);
        Restart();
        dreadkin_app::RegisterGame(*runtime);
        runtime->LoadSceneNow("VornothUI");
        runtime->Step(dt);  // the screen starts with this frame
        const float startedAt = Now();
        while (Now() - startedAt < 3.0f)
            runtime->Step(dt);
        ASSERT_EQ(Now() - startedAt, 3.0f);
        EXPECT_EQ(engine::Scenes::ActiveName(), "VornothUI") << "at exactly 3 s the logo stays";
        EXPECT_EQ(engine::Object::Find("Music"), nullptr) << "the logo screen runs no bootstrap";
        runtime->Step(dt);
        EXPECT_EQ(engine::Scenes::ActiveName(), "StartMenuUI");
    }
}

TEST_F(LogoScreenTest, ShowsTheLogoOverABlackClearAndIgnoresTouches) {
    runtime->LoadSceneNow("VornothUI");
    StepFrames(2);
    const auto* manager = engine::Object::Find("VornothUI")->GetComponent<UIManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->CLEAR);
    EXPECT_EQ(manager->LAYER, 8);
    ASSERT_EQ(manager->GetControls().size(), 1u);
    EXPECT_EQ(manager->GetControls()[0]->GetRect(), (engine::Rect{0, 0, 960, 640}));
    // The point is the middle of the 960 by 640 logo. Down and up are each followed by a frame, so
    // the screen gets to see both halves of the press.
    runtime->input().TouchDown(0, {480, 320});
    StepFrames(1);
    runtime->input().TouchUp(0);
    StepFrames(1);
    EXPECT_EQ(engine::Scenes::ActiveName(), "VornothUI");
}

// Stubs the map scene, so leaving the start menu shows up in the recorded loads without the real
// map being built.
class StartMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StubScene("MapUI");
    }
    // Dereferences the lookup unchecked, so it may be called only once a scene with the start menu
    // script has been entered.
    StartMenuUIScript& Menu() { return *StartMenu(); }
    std::filesystem::path SavePath() { return App().SaveFilePath(); }
};

TEST_F(StartMenuTest, ATapBeforeTheFadeHasClearedDoesNothing) {
    runtime->LoadSceneNow("StartMenuUI");
    StepFrames(2);
    ASSERT_NE(Fade(), nullptr);
    ASSERT_FALSE(Fade()->FadeOutComplete()) << "the menu opens black and clears";
    Tap(Menu().continueButton);
    // The timer's name tells which press was accepted: empty for none, "Continue" for
    // continueButton, "Start" for a new game. The fade's end alpha is the second witness, 0 while
    // it clears and 1 once it heads for black.
    EXPECT_EQ(Menu().fadeTimer.Name(), "");
    EXPECT_EQ(Fade()->endColor.a, 0.0f) << "no fade to black began";

    ASSERT_TRUE(StepUntil([this] { return Fade()->FadeOutComplete(); }, 3.0f)) << "the fade clears itself";
    Tap(Menu().continueButton);
    EXPECT_EQ(Menu().fadeTimer.Name(), "Continue");
    EXPECT_EQ(Fade()->endColor.a, 1.0f);
}

// START and NEW GAME leave once their timer has run more than 0.5 s and the screen is black, whichever
// comes last.
TEST_F(StartMenuTest, LeavesForTheMapAfterHalfASecondAndACompleteFade) {
    struct Case {
        const char* button;
        float fadeSpeed;  // alpha per second of the fade to black
        float stillAt;    // seconds after the press: still on the start menu
        float earliest;   // "MapUI" was loaded no earlier
        float leftBy;     // and by then
    };
    // Exact in binary: 32 frames make 0.5 s, so a timer that has to run past 0.5 s lets go on the
    // 33rd frame, 0.515625 s after the press.
    constexpr float kFrame = 1.0f / 64.0f;
    const Case cases[] = {
        {"START", 1000.0f, 0.5f, 0.5f + kFrame, 0.5f + kFrame},
        // The fade takes 2 s, in steps of at least 0.02 s.
        {"START", 0.5f, 1.9f, 2.0f, 2.0f + 2 * kFrame},
        {"NEW GAME", 1000.0f, 0.5f, 0.5f + kFrame, 0.5f + kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at fade speed " + std::to_string(c.fadeSpeed));
        Restart();
        Dreadkin::GameApp::ResetInstanceForTests();
        dreadkin_app::RegisterGame(*runtime);
        // The stub made in SetUp predates Restart and RegisterGame, so each case stubs the map
        // again after both.
        StubScene("MapUI");
        loads.clear();
        EnterStartMenu();
        // Starting without weapons is what lets the last checks prove that the press created them.
        ASSERT_TRUE(State().GetWeapons().empty());
        // At 1000 one frame covers far more than the whole alpha range, so the timer alone decides
        // when the menu leaves. At 0.5 the fade needs 2 s and outlasts the timer.
        Fade()->animationSpeed = c.fadeSpeed;
        const float pressedAt = Now();
        // The button labelled START is continueButton and NEW GAME is startButton. The label is
        // turned into a std::string so that its text is compared and not its pointer.
        Menu().HandleEvent(std::string(c.button) == "START" ? &Menu().continueButton : &Menu().startButton, 0,
                           0, 0);
        while (Now() - pressedAt < c.stillAt)
            runtime->Step(kFrame);
        EXPECT_TRUE(loads.empty());
        while (Now() - pressedAt < c.leftBy)
            runtime->Step(kFrame);
        // Comparing the whole list also rules out a second load of the map; loadedAt then gives
        // the lower bound on the time, as this loop gave the upper one.
        ASSERT_EQ(loads, (std::vector<std::string>{"MapUI"}));
        EXPECT_GE(loadedAt - pressedAt, c.earliest);
        EXPECT_FALSE(State().GetWeapons().empty()) << "fresh weapons";
        EXPECT_EQ(State().GetWeapons()[State().GetRectToWeaponMap()[0]]->Name(), "MP5");
    }
}

TEST_F(StartMenuTest, NewGameWithoutASaveStartsAtOnceAndWithOneAsksFirst) {
    // The case with a save has to run last, because the prompt it leaves open is the one answered
    // after the loop.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "with a save file" : "without a save file");
        Restart();
        Dreadkin::GameApp::ResetInstanceForTests();
        dreadkin_app::RegisterGame(*runtime);
        EnterStartMenu();
        // Level 5 and 777 extra cash differ from the defaults of level 1 and 2000 cash. A progress
        // left alone therefore shows 5 and 2777, and a restarted one shows 1 and 2000.
        State().SetLevelNum(5);
        State().AddCash(777);
        // A progress with weapons, as the game saves it: one without would not load back.
        State().InitWeapons();
        if (saved) {
            ASSERT_TRUE(App().Save());
        }
        Menu().HandleEvent(&Menu().startButton, 0, 0, 0);
        EXPECT_EQ(Menu().gameDialog->GetVisible(), saved);
        EXPECT_EQ(Menu().fadeTimer.Name(), saved ? "" : "Start");
        EXPECT_EQ(State().LevelNum(), saved ? 5 : 1);
        EXPECT_EQ(State().GetCash(), saved ? 2777 : 2000);
    }
    // The prompt: NO hides it and keeps the progress, YES starts the new game.
    Menu().No();
    EXPECT_FALSE(Menu().gameDialog->GetVisible());
    EXPECT_EQ(State().LevelNum(), 5);
    // NO left the save file in place, so the same press asks again instead of starting at once.
    Menu().HandleEvent(&Menu().startButton, 0, 0, 0);
    Tap(*Menu().gameDialog->GetYesButton());
    EXPECT_EQ(State().LevelNum(), 1);
    EXPECT_EQ(Menu().fadeTimer.Name(), "Start");
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "erased in memory only, until the next save";
}

// Without a "CameraFade" both ends of the fade count as reached: START takes the first tap and leaves
// 0.5 s later. The tap clicks through the menu's own sound source.
TEST_F(StartMenuTest, WithoutACameraFadeStartTakesTheFirstTapAndClicks) {
    // Nothing here makes a camera fade. The sound source sits on the same object as the script,
    // which is why the recorded sound below names "StartMenuUI".
    runtime->scenes().Register("BareStartMenu", [](engine::Runtime& rt) {
        engine::Object* holder = rt.CreateObject("StartMenuUI");
        holder->AddComponent<engine::AudioSource>()->clip = rt.resources().GetClip("Menu_Button");
        holder->AddComponent<StartMenuUIScript>();
    });
    runtime->LoadSceneNow("BareStartMenu");
    StepFrames(1);
    ASSERT_EQ(Fade(), nullptr);
    runtime->audio().ClearStarted();
    Tap(Menu().continueButton);
    EXPECT_EQ(Menu().fadeTimer.Name(), "Continue");
    ASSERT_EQ(runtime->audio().started().size(), 1u);
    EXPECT_EQ(runtime->audio().started()[0].clip, "Menu_Button");
    EXPECT_EQ(runtime->audio().started()[0].object, "StartMenuUI");

    // With sound off a press is silent.
    State().SetMusicOn(false);
    runtime->audio().ClearStarted();
    Menu().HandleEvent(&Menu().continueButton, 0, 0, 0);
    EXPECT_TRUE(runtime->audio().started().empty());
    // The limit is little more than the half second of the timer, so a menu that waited for the
    // missing fade would fail here.
    EXPECT_TRUE(StepUntil([this] { return !loads.empty(); }, 0.6f));
}

TEST_F(StartMenuTest, StartContinuesTheSavedGame) {
    EnterStartMenu();
    State().InitWeapons();
    State().SetLevelNum(4);
    ASSERT_TRUE(App().Save());
    // Level 9 exists only in memory, so finding level 4 after the press shows that the progress
    // came from the file.
    State().SetLevelNum(9);
    Fade()->animationSpeed = 1000.0f;
    Tap(Menu().continueButton);
    ASSERT_TRUE(StepUntil([this] { return !loads.empty(); }, 1.0f));
    EXPECT_EQ(State().LevelNum(), 4);
}

// A save that Load refuses is kept aside under its own name, and START goes on as a new game.
TEST_F(StartMenuTest, StartOverADamagedSaveKeepsItsBytesAndBeginsANewGame) {
    EnterStartMenu();
    State().InitWeapons();
    State().SetLevelNum(6);
    ASSERT_TRUE(App().Save());
    std::string bytes = ReadBytes(SavePath());
    // Half the bytes are cut off, and the shortened copy is kept to compare with the file set
    // aside later.
    bytes.resize(bytes.size() / 2);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << bytes;
    // Drops the progress still in memory. Without this the weapons from InitWeapons would remain,
    // and the check for fresh ones would prove nothing.
    Dreadkin::GameApp::ResetInstanceForTests();
    App().Init();
    ASSERT_TRUE(State().GetWeapons().empty());

    Fade()->animationSpeed = 1000.0f;
    Tap(Menu().continueButton);
    ASSERT_TRUE(StepUntil([this] { return !loads.empty(); }, 1.0f));
    EXPECT_TRUE(LogContains("Load" + SavePath().string() + " error"));
    const std::filesystem::path kept = SavePath().string() + ".damaged";
    EXPECT_TRUE(LogContains("The damaged save is kept as " + kept.string()));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(ReadBytes(kept), bytes);
    EXPECT_EQ(State().LevelNum(), 1);
    EXPECT_FALSE(State().GetWeapons().empty()) << "fresh weapons";

    // A second damaged save does not replace the first one kept.
    std::ofstream(SavePath(), std::ios::binary) << "xy";
    // Each call moves the save away and returns its new path, taking the next free name:
    // ".damaged" is in use, so this one becomes ".damaged2". The call after it finds no file and
    // returns an empty path.
    EXPECT_EQ(App().KeepRefusedSaveFile(), SavePath().string() + ".damaged2");
    EXPECT_EQ(ReadBytes(kept), bytes);
    EXPECT_EQ(ReadBytes(SavePath().string() + ".damaged2"), "xy");
    EXPECT_EQ(App().KeepRefusedSaveFile(), "") << "no file left to keep";
}

class MenuBootstrapTest : public MenuFixture {};

// Whichever menu scene is entered first, the core starts and the two lasting objects are made, once.
TEST_F(MenuBootstrapTest, EnteringAnyMenuSceneDirectlyStartsTheCoreAndMakesResourceConfigAndMusic) {
    for (const char* scene : {"StartMenuUI", "MapUI", "ArenaMenuUI"}) {
        SCOPED_TRACE(scene);
        Restart();
        Dreadkin::GameApp::ResetInstanceForTests();
        dreadkin_app::RegisterGame(*runtime);
        // No frame is stepped before the checks that follow, so the load itself has to start the
        // core and the music.
        runtime->LoadSceneNow(scene);
        EXPECT_TRUE(App().GetGameConfig().IsLoaded());
        EXPECT_NE(App().GetResourceConfig(), nullptr);
        EXPECT_EQ(State().LevelNum(), 1) << "the progress has its defaults";
        engine::Object* music = engine::Object::Find("Music");
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->survivesSceneLoad());
        EXPECT_TRUE(engine::Object::Find("ResourceConfig")->survivesSceneLoad());
        EXPECT_EQ(music->transform().position(), (engine::Vec3{0, 1, -10}));
        EXPECT_NE(music->GetComponent<MenuMusicScript>(), nullptr);
        const auto* source = music->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip, nullptr);
        EXPECT_EQ(source->clip->name(), "Menu_Music");
        EXPECT_TRUE(source->loop);
        EXPECT_TRUE(source->bypassEffects);
        EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Linear);
        EXPECT_TRUE(source->isPlaying());

        StepFrames(2);
        // The list includes the scene entered first, so going back into the same menu is covered
        // too.
        for (const char* next : {"StartMenuUI", "MapUI", "ArenaMenuUI"}) {
            runtime->LoadSceneNow(next);
            StepFrames(2);
            EXPECT_EQ(CountObjects(*runtime, "Music"), 1) << next;
            EXPECT_EQ(CountObjects(*runtime, "ResourceConfig"), 1) << next;
        }
        // A count of one would also hold if the object had been replaced; the same pointer shows
        // that it lived on.
        EXPECT_EQ(engine::Object::Find("Music"), music) << "the music goes on across menu scenes";
    }
}

TEST_F(MenuBootstrapTest, AHiddenMusicOrResourceConfigIsNotMadeAgain) {
    runtime->LoadSceneNow("StartMenuUI");
    engine::Object* music = engine::Object::Find("Music");
    engine::Object* config = engine::Object::Find("ResourceConfig");
    ASSERT_NE(music, nullptr);
    // The pointers were fetched while both objects were active. A second "Music" or
    // "ResourceConfig" made beside the hidden one would raise its count to 2.
    music->SetActive(false);
    config->SetActive(false);
    runtime->LoadSceneNow("MapUI");
    StepFrames(2);
    EXPECT_EQ(CountObjects(*runtime, "Music"), 1);
    EXPECT_EQ(CountObjects(*runtime, "ResourceConfig"), 1);
}

}  // namespace

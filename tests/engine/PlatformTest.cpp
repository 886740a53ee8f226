#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "RuntimeFixture.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/Settings.hpp"

namespace {

using namespace engine;
using PlatformTest = test_support::RuntimeFixture;

TEST_F(PlatformTest, SettingsSurviveARestart) {
    Settings::SetInt("guanggao", 3);
    Settings::SetFloat("cameraSwingSpeed", 0.1f);
    Settings::SetString("name", "player");
    Restart();
    EXPECT_EQ(Settings::GetInt("guanggao"), 3);
    EXPECT_EQ(Settings::GetFloat("cameraSwingSpeed"), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(Settings::GetString("name"), "player");
    EXPECT_EQ(Settings::GetInt("never", 7), 7);
    EXPECT_EQ(Settings::GetFloat("guanggao", 2.5f), 2.5f) << "a key of another type reads the default";
}

TEST_F(PlatformTest, CorruptSettingsFileGivesAnEmptyStore) {
    std::string file = runtime->settings().filePath();
    runtime.reset();
    std::ofstream(file) << "{\"ints\": {\"a\": 1}, \"floats\": [tru";
    Restart();
    EXPECT_FALSE(Settings::HasKey("a"));
    int mentions = 0;
    for (const auto& line : LogLines())
        mentions += line.find("corrupt") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    Settings::SetInt("a", 2);
    EXPECT_TRUE(Settings::Save());
    Restart();
    EXPECT_EQ(Settings::GetInt("a"), 2);
}

TEST_F(PlatformTest, SettingsFilesTooLargeOrWithNumbersTheStoreNeverWritesAreRefused) {
    const std::string file = runtime->settings().filePath();
    runtime.reset();
    const std::string cases[] = {
        R"({"ints": {"a": 1, "big": 2147483648}})",
        R"({"ints": {"a": 1, "low": -2147483649}})",
        R"({"ints": {"a": 1, "huge": 18446744073709551615}})",
        R"({"ints": {"a": 1}, "floats": {"far": 1e300}})",
        "{\"ints\": {\"a\": 1}, \"strings\": {\"s\": \"" + std::string(SettingsStore::kMaxFileBytes, 'x') +
            "\"}}",
    };
    for (const std::string& text : cases) {
        std::ofstream(file, std::ios::trunc) << text;
        Restart();
        EXPECT_FALSE(Settings::HasKey("a")) << text.substr(0, 60);
        runtime.reset();
    }
    std::ofstream(file, std::ios::trunc)
        << R"({"ints": {"a": 2147483647, "b": -2147483648}, "floats": {"f": 3e38}})";
    Restart();
    EXPECT_EQ(Settings::GetInt("a"), 2147483647);
    EXPECT_EQ(Settings::GetInt("b"), -2147483648);
    EXPECT_EQ(Settings::GetFloat("f"), 3e38f);
}

TEST_F(PlatformTest, ASettingsFileThatCannotBeReplacedIsReportedAndKept) {
    Settings::SetInt("k", 1);
    ASSERT_TRUE(Settings::Save());
    const std::string file = runtime->settings().filePath();
    // A folder in the way of the temporary file stops the write at its first step.
    std::filesystem::create_directory(file + ".tmp");
    Settings::SetInt("k", 2);
    EXPECT_FALSE(Settings::Save());
    EXPECT_TRUE(LogContains("Settings: could not create " + file + ".tmp: Is a directory"));
    std::stringstream kept;
    kept << std::ifstream(file).rdbuf();
    EXPECT_NE(kept.str().find("\"k\": 1"), std::string::npos) << kept.str();
    std::filesystem::remove(file + ".tmp");
    runtime.reset();
    Restart();
    EXPECT_EQ(Settings::GetInt("k"), 2) << "the exit saves again";
}

TEST_F(PlatformTest, SaveLeavesNoTemporaryFileBehind) {
    Settings::SetInt("k", 1);
    ASSERT_TRUE(Settings::Save());
    EXPECT_TRUE(std::filesystem::exists(runtime->settings().filePath()));
    EXPECT_FALSE(std::filesystem::exists(runtime->settings().filePath() + ".tmp"));
}

TEST_F(PlatformTest, PathsLieUnderTheDataRoot) {
    EXPECT_EQ(Paths::PersistentData(), dataRoot.string() + "/persistent");
    EXPECT_EQ(Paths::Documents(), dataRoot.string() + "/documents");
    EXPECT_TRUE(std::filesystem::is_directory(Paths::PersistentData()));
}

TEST_F(PlatformTest, ScreenAndUrls) {
    EXPECT_EQ(Screen::Width(), 960);
    EXPECT_EQ(Screen::Height(), 640);
    Screen::SetResolution(480, 320);
    EXPECT_EQ(Screen::Width(), 480);
    Application::OpenUrl("");
    EXPECT_EQ(Application::OpenedUrls().size(), 1u);
    EXPECT_TRUE(LogContains("OpenURL: "));
}

TEST_F(PlatformTest, MissingResourceLogsOnceAndAnswersNull) {
    EXPECT_EQ(Resources::GetTemplate("NoSuchThing"), nullptr);
    EXPECT_EQ(Resources::GetTemplate("NoSuchThing"), nullptr);
    EXPECT_EQ(Resources::GetText("NoSuchText"), nullptr);
    int lines = 0;
    for (const auto& line : LogLines())
        lines += line.find("NoSuchThing") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(runtime->resources().FindFile("../CMakeLists.txt")) << "names cannot leave the asset roots";
}

// Game state kept by a runtime: counts how many are alive.
struct CountedState {
    CountedState() { ++alive; }
    ~CountedState() { --alive; }
    int value = 0;
    static inline int alive = 0;
};

TEST_F(PlatformTest, LocalStateLivesAndDiesWithItsRuntime) {
    runtime->Local<CountedState>().value = 7;
    EXPECT_EQ(runtime->Local<CountedState>().value, 7);
    EXPECT_EQ(runtime->Local<int>(), 0) << "another kind has its own state";
    EXPECT_EQ(CountedState::alive, 1);
    {
        engine::Runtime inner;
        EXPECT_EQ(inner.Local<CountedState>().value, 0) << "a new runtime starts it fresh";
        EXPECT_EQ(CountedState::alive, 2);
    }
    EXPECT_EQ(CountedState::alive, 1);
    EXPECT_EQ(runtime->Local<CountedState>().value, 7);
    Restart();
    EXPECT_EQ(CountedState::alive, 0);
    EXPECT_EQ(runtime->Local<CountedState>().value, 0);
}

TEST_F(PlatformTest, LogLinesAreWrittenAsGiven) {
    runtime->log().ClearCaptured();
    Log("start");
    Log("  spaced  ");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"start", "  spaced  "}));
}

TEST(RandomSource, SameSeedSameSequence) {
    RandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSource, RangesRespectTheirEnds) {
    RandomSource r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
        float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
}

}  // namespace

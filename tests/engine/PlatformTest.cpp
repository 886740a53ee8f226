/*
 * Tests the services around the game: stored settings, data folders, screen, resources, state kept
 * per runtime, the log and random numbers. The settings tests work on the real file: they take its
 * path from a live runtime, drop that runtime, write or damage the file, and call Restart to make
 * a new runtime read it. That order matters, because a runtime saves on its way out and could
 * overwrite what the test has just written. Random sources and the write check of the data folders
 * are tested without the fixture's runtime.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "RuntimeFixture.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/Settings.hpp"

namespace {

using namespace engine;
using PlatformTest = test_support::RuntimeFixture;
using test_support::ReadWholeFile;
using test_support::WriteWholeFile;

TEST_F(PlatformTest, SettingsSurviveARestart) {
    Settings::SetInt("guanggao", 3);
    Settings::SetFloat("cameraSwingSpeed", 0.1f);
    Settings::SetString("name", "player");
    // Nothing was saved explicitly, so the values have to reach the file as the old runtime goes.
    Restart();
    EXPECT_EQ(Settings::GetInt("guanggao"), 3);
    EXPECT_EQ(Settings::GetFloat("cameraSwingSpeed"), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(Settings::GetString("name"), "player");
    EXPECT_EQ(Settings::GetInt("never", 7), 7);
    EXPECT_EQ(Settings::GetFloat("guanggao", 2.5f), 2.5f) << "a key of another type reads the default";
}

// Each float is written in the shortest text that reads back as the same float, to the last bit.
TEST_F(PlatformTest, FloatsAreWrittenShortAndComeBackBitForBit) {
    // Each expected text ends with the table's closing brace, so a longer spelling such as
    // 0.10000000149 does not match 0.1. A whole number keeps its ".0", and 1.4e-45f, the smallest
    // float above zero, needs only one digit.
    const struct {
        float value;
        const char* written;
    } cases[] = {
        {0.1f, "\"f\":0.1}"},
        {-2.75f, "\"f\":-2.75}"},
        {1.4e-45f, "\"f\":1e-45}"},
        // Its shortest text is past the largest float, which the reader refuses: written in full.
        {3.4028235e38f, "\"f\":3.4028234663852886e+38}"},
        {16777216.0f, "\"f\":16777216.0}"},
        {0.3f, "\"f\":0.3}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Settings::SetFloat("f", c.value);
        // Saved at once, so that the file can be searched before Restart reads it back.
        ASSERT_TRUE(Settings::Save());
        const std::string text = ReadWholeFile(runtime->settings().filePath());
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        Restart();
        EXPECT_EQ(Settings::GetFloat("f"), c.value);
    }
}

// A bad entry costs only itself: numbers the store never writes, a value of the wrong kind, a section that
// is not a table. Each is skipped with a line naming it; every good entry is kept.
TEST_F(PlatformTest, ABadSettingsEntryIsSkippedAndTheGoodOnesKept) {
    // The path is fetched while there is still a runtime to ask.
    const std::string file = runtime->settings().filePath();
    runtime.reset();
    // 200000 characters of well-formed nesting: a reader that recursed once per bracket could run
    // out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::string entries;
        std::string logged;
    } cases[] = {
        {R"("ints": {"a": 1, "myKey": 7.5})", "Settings: skipped the entry \"myKey\" of \"ints\""},
        {R"("ints": {"a": 1, "big": 2147483648})", "Settings: skipped the entry \"big\" of \"ints\""},
        {R"("ints": {"a": 1, "low": -2147483649})", "Settings: skipped the entry \"low\" of \"ints\""},
        {R"("ints": {"a": 1, "huge": 18446744073709551615})",
         "Settings: skipped the entry \"huge\" of \"ints\""},
        {R"("ints": {"a": 1}, "floats": {"far": 1e300})",
         "Settings: skipped the entry \"far\" of \"floats\""},
        {R"("ints": {"a": 1, "s": "text"})", "Settings: skipped the entry \"s\" of \"ints\""},
        {R"("ints": {"a": 1}, "floats": {"deep": )" + deep + "}",
         "Settings: skipped the entry \"deep\" of \"floats\""},
        {R"("ints": {"a": 1}, "floats": [1, 2])", "Settings: skipped \"floats\", which is not a table"},
    };
    // The numbers sit just past what fits: 2147483648 and -2147483649 are one beyond the two ends
    // of int, 18446744073709551615 would turn into -1 if it were cut to 32 bits, and 1e300 fits a
    // double but no float. Every case also holds a good "a" and "name", which must come through.
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::trunc) << R"({"strings": {"name": "player"}, )" << c.entries << "}";
        Restart();
        // Failure messages show only the first 60 characters, since one case is over 200000 long.
        EXPECT_EQ(Settings::GetInt("a"), 1) << c.entries.substr(0, 60);
        EXPECT_EQ(Settings::GetString("name"), "player") << c.entries.substr(0, 60);
        EXPECT_TRUE(LogContains(c.logged)) << c.entries.substr(0, 60);
        // The runtime must be gone before the next case rewrites the file.
        runtime.reset();
    }
    // The largest and smallest int are still accepted, and so is 3e38, which lies below the
    // largest float of about 3.4e38.
    std::ofstream(file, std::ios::trunc)
        << R"({"ints": {"a": 2147483647, "b": -2147483648}, "floats": {"f": 3e38}})";
    Restart();
    EXPECT_EQ(Settings::GetInt("a"), 2147483647);
    EXPECT_EQ(Settings::GetInt("b"), -2147483648);
    EXPECT_EQ(Settings::GetFloat("f"), 3e38f);
}

// A file that does not read at all (cut short, a NaN, nested past any sense, not a table, too large)
// starts the store empty, and is kept beside under a name of its own before the first save replaces it.
TEST_F(PlatformTest, ASettingsFileThatCannotBeReadIsKeptBesideBeforeItIsReplaced) {
    const std::string file = runtime->settings().filePath();
    runtime.reset();
    // The last case is well-formed and is refused for its size alone: the text value by itself has
    // kMaxFileBytes characters, and the rest of the file takes it over the limit.
    const std::string cases[] = {
        R"({"ints": {"a": 1}, "floats": [tru)",
        R"({"ints": {"a": 1}, "floats": {"f": NaN}})",
        std::string(100000, '[') + std::string(100000, ']'),
        R"(["ints", {"a": 1}])",
        "{\"ints\": {\"a\": 1}, \"strings\": {\"s\": \"" + std::string(SettingsStore::kMaxFileBytes, 'x') +
            "\"}}",
    };
    for (const std::string& text : cases) {
        // Clears the copy kept for the previous case; otherwise this one would be kept under a
        // numbered name and the comparison below would read the old text.
        std::filesystem::remove(file + ".damaged");
        WriteWholeFile(file, text);
        Restart();
        // Most of these texts hold a readable "a", yet nothing may be taken from a file that fails
        // as a whole.
        EXPECT_FALSE(Settings::HasKey("a")) << text.substr(0, 60);
        EXPECT_TRUE(LogContains("starting empty")) << text.substr(0, 60);
        // The new value has to survive the save that replaces the unreadable file, while the old
        // text is kept byte for byte.
        Settings::SetInt("b", 2);
        runtime.reset();
        EXPECT_EQ(ReadWholeFile(file + ".damaged"), text) << text.substr(0, 60);
        Restart();
        EXPECT_EQ(Settings::GetInt("b"), 2) << text.substr(0, 60);
        runtime.reset();
    }
    // A second unreadable file does not replace the first one kept.
    WriteWholeFile(file, "{");
    Restart();
    // Nothing is set in this run, and the file is still kept by the time the runtime has gone. The
    // copy from the loop's last case holds the plain name, so this one gets the suffix 2.
    runtime.reset();
    EXPECT_EQ(ReadWholeFile(file + ".damaged2"), "{");
    EXPECT_EQ(ReadWholeFile(file + ".damaged"), cases[4]);
    Restart();
}

// Settings the store may not read (here a FIFO) are left as they are: nothing set replaces them.
TEST_F(PlatformTest, SettingsThatCannotBeReadAreNeverReplaced) {
    const std::string file = runtime->settings().filePath();
    runtime.reset();
    std::filesystem::remove(file);
    // Opening a FIFO for reading normally waits for a writer, so the store has to look at the kind
    // of file before such an open, or this test would hang.
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    Restart();
    EXPECT_TRUE(LogContains("Settings: '" + file + "' is not a regular file, starting empty"));
    EXPECT_TRUE(Settings::Save()) << "nothing set, nothing to write";
    Settings::SetInt("k", 1);
    // With a value waiting the save has work to do and must refuse it, which also counts as one
    // failed write.
    EXPECT_FALSE(Settings::Save());
    EXPECT_TRUE(LogContains("Settings: " + file + " could not be read, so it is not replaced"));
    EXPECT_EQ(runtime->failedWrites(), 1);
    runtime.reset();
    // Checked after the exit, which is one more occasion on which the file could have been
    // replaced.
    EXPECT_TRUE(std::filesystem::is_fifo(file));
    std::filesystem::remove(file);
    Restart();
}

TEST_F(PlatformTest, ASettingsFileThatCannotBeReplacedIsReportedAndKept) {
    Settings::SetInt("k", 1);
    // Puts a good file with k at 1 in place, to be found unharmed after the failed save.
    ASSERT_TRUE(Settings::Save());
    const std::string file = runtime->settings().filePath();
    // A folder in the way of the temporary file stops the write at its first step.
    const std::string temporary = TemporaryPathFor(file);
    std::filesystem::create_directory(temporary);
    Settings::SetInt("k", 2);
    EXPECT_FALSE(Settings::Save());
    EXPECT_TRUE(LogContains("Settings: could not create " + temporary + ": Is a directory"));
    EXPECT_EQ(runtime->failedWrites(), 1) << "reported as a write that failed";
    std::stringstream kept;
    kept << std::ifstream(file).rdbuf();
    // The file on disk still has the old value while the new one waits in memory.
    EXPECT_NE(kept.str().find("\"k\":1"), std::string::npos) << kept.str();
    // The folder has to go before the runtime does, so that the save at exit can create its
    // temporary file.
    std::filesystem::remove(temporary);
    runtime.reset();
    Restart();
    EXPECT_EQ(Settings::GetInt("k"), 2) << "the exit saves again";
}

TEST_F(PlatformTest, SaveLeavesNoTemporaryFileBehind) {
    Settings::SetInt("k", 1);
    ASSERT_TRUE(Settings::Save());
    EXPECT_TRUE(std::filesystem::exists(runtime->settings().filePath()));
    // The temporary file is only a step on the way to the real one, and a successful save must use
    // it up.
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(runtime->settings().filePath())));
}

TEST_F(PlatformTest, PathsLieUnderTheDataRoot) {
    EXPECT_EQ(Paths::PersistentData(), dataRoot.string() + "/persistent");
    EXPECT_EQ(Paths::Documents(), dataRoot.string() + "/documents");
    EXPECT_TRUE(std::filesystem::is_directory(Paths::PersistentData()));
}

// A write check that a kill cut short left its file; a later run of the same process id still finds the
// folders take files, and a check leaves nothing of its own.
TEST(DataRoot, AWriteCheckLeftUnderTheSameProcessIdStopsNoCheck) {
    test_support::ScratchFolder scratch;
    const std::string root = (scratch.path() / "data").string();
    // Uses the name a check by this very process would pick, so the leftover collides with it for
    // certain.
    const std::string left = ".write-check-" + std::to_string(::getpid());
    for (const char* folder : {"persistent", "documents"}) {
        std::filesystem::create_directories(scratch.path() / "data" / folder);
        WriteWholeFile(scratch.path() / "data" / folder / left, "");
    }
    EXPECT_EQ(Paths::CheckDataRoot(root), "");
    for (const char* folder : {"persistent", "documents"}) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path() / "data" / folder))
            names.insert(entry.path().filename().string());
        // Comparing the whole set catches both faults: a check that leaves a file of its own and
        // one that deletes the leftover.
        EXPECT_EQ(names, std::set<std::string>{left}) << folder;
    }
    // Clearing leftovers is a separate call; the check above left them alone.
    Paths::RemoveLeftWriteChecks(root);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path() / "data" / "persistent"));
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path() / "data" / "documents"));
}

TEST_F(PlatformTest, ScreenAndUrls) {
    EXPECT_EQ(Screen::Width(), 960);
    EXPECT_EQ(Screen::Height(), 640);
    Screen::SetResolution(480, 320);
    EXPECT_EQ(Screen::Width(), 480);
    // The request is noted in two places, the list of opened addresses and the log.
    Application::OpenUrl("");
    EXPECT_EQ(Application::OpenedUrls().size(), 1u);
    EXPECT_TRUE(LogContains("OpenURL: "));
}

TEST_F(PlatformTest, MissingResourceLogsOnceAndAnswersNull) {
    EXPECT_EQ(Resources::GetTemplate("NoSuchThing"), nullptr);
    EXPECT_EQ(Resources::GetTemplate("NoSuchThing"), nullptr);
    EXPECT_EQ(Resources::GetText("NoSuchText"), nullptr);
    int lines = 0;
    // Each comparison adds 1 or 0, so the sum is the number of lines that name the template.
    for (const auto& line : LogLines())
        lines += line.find("NoSuchThing") != std::string::npos;
    // Two failed lookups give one line, so the first miss has to be remembered.
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(runtime->resources().FindFile("../CMakeLists.txt")) << "names cannot leave the asset roots";
}

// Game state kept by a runtime: counts how many are alive.
struct CountedState {
    CountedState() { ++alive; }
    ~CountedState() { --alive; }
    int value = 0;
    // Shared by all instances. A copy would lower the count when destroyed without having raised
    // it, so the count is right only while the state is built in place.
    static inline int alive = 0;
};

TEST_F(PlatformTest, LocalStateLivesAndDiesWithItsRuntime) {
    // The first request builds the state and later ones return a reference to the same object,
    // which is why the 7 is seen again.
    runtime->Local<CountedState>().value = 7;
    EXPECT_EQ(runtime->Local<CountedState>().value, 7);
    EXPECT_EQ(runtime->Local<int>(), 0) << "another kind has its own state";
    EXPECT_EQ(CountedState::alive, 1);
    {
        engine::Runtime inner;
        EXPECT_EQ(inner.Local<CountedState>().value, 0) << "a new runtime starts it fresh";
        // Two are alive: the inner runtime has built its own, beside that of the outer one.
        EXPECT_EQ(CountedState::alive, 2);
    }
    EXPECT_EQ(CountedState::alive, 1);
    EXPECT_EQ(runtime->Local<CountedState>().value, 7);
    Restart();
    // Zero right after the restart shows both that the old state was destroyed and that the new
    // one is not built until it is asked for.
    EXPECT_EQ(CountedState::alive, 0);
    EXPECT_EQ(runtime->Local<CountedState>().value, 0);
}

TEST_F(PlatformTest, LogLinesAreWrittenAsGiven) {
    // Lines logged while the runtime started would otherwise stand before the two expected here.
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
        // Two seeds may agree on a single draw, so one difference within the 100 is enough.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSource, RangesRespectTheirEnds) {
    RandomSource r(7);
    std::set<int> seen;
    // With 2000 draws over 10 values, missing one is practically impossible for an even source,
    // and the fixed seed makes the outcome the same on each run. The int range leaves out its
    // upper end, while the float range may return it.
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
    // An empty range returns its lower end.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
}

}  // namespace

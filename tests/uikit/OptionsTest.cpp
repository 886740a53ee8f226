/*
 * Checks the option switches, the text and photo helpers for the documents folder, the audio
 * manager and the damped vibration formula. The switches are reached through static calls and so
 * outlive a single test; OptionsTest puts them back before and after each one, and the Utils and
 * audio fixtures build on it for that reason. Most tests work on real files: they call the code,
 * then read the disk or the captured log to see what happened. The vibration test needs no runtime
 * and stands apart from the fixtures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/Audio.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Object.hpp"
#include "uikit/AudioManager.hpp"
#include "uikit/DampedVibration.hpp"
#include "uikit/DebugInfo.hpp"
#include "uikit/OptionsInterface.hpp"
#include "uikit/Utils.hpp"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a missing file and an empty one look
// alike to the caller. Binary mode keeps line ends as they are on disk, which the byte-for-byte
// comparisons need.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The folder must exist already, as a failed open is not reported.
// The stream closes on return, so the text can be read back by the next call.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// Each test starts with the switches at their start values and no options file.
class OptionsTest : public ui_test::UiFixture {
protected:
    // The base comes first because ResetSwitches needs the runtime for the documents path and the
    // log.
    void SetUp() override {
        UiFixture::SetUp();
        ResetSwitches();
    }
    // The reverse order of SetUp: the switches are reset while the runtime can still be used.
    void TearDown() override {
        ResetSwitches();
        UiFixture::TearDown();
    }
    // The order matters. The setters write the options file, so the file is removed after them,
    // and the log is cleared last so that nothing logged on the way counts against the test.
    void ResetSwitches() {
        OptionsInterface::SetMusic(true);
        OptionsInterface::SetSound(true);
        OptionsInterface::SetRevertYAris(false);
        fs::remove(OptionsFile());
        runtime->log().ClearCaptured();
    }
    fs::path Documents() const { return runtime->documentsPath(); }
    fs::path OptionsFile() const { return Documents() / "Options.dat"; }
    // The same file as OptionsFile, but spelled with the double slash that the log messages carry.
    // Use this one to compare text and OptionsFile to touch the disk.
    std::string OptionsPath() const { return runtime->documentsPath() + "//Options.dat"; }
};

// There is no separate save call: a single setter writes all three lines at once, including the
// switches that were not touched. The leading slash in the name given to DocumentPath is kept,
// hence the double slash in the result.
TEST_F(OptionsTest, SavingWritesTheThreeLines) {
    OptionsInterface::SetMusic(false);
    EXPECT_EQ(ReadFile(OptionsFile()), "music:0\nsound:1\nYaris:0\n");
    OptionsInterface::SetRevertYAris(true);
    EXPECT_EQ(ReadFile(OptionsFile()), "music:0\nsound:1\nYaris:1\n");
    EXPECT_EQ(Utils::DocumentPath("/Options.dat"), OptionsPath());
}

TEST_F(OptionsTest, LoadingReadsWhatSaveWrote) {
    OptionsInterface::SetMusic(false);
    OptionsInterface::SetSound(false);
    OptionsInterface::SetRevertYAris(true);
    // Keeps the saved bytes, because the next line overwrites the file with the opposite values.
    // Loading those first moves all three switches away from what was set, so the second load can
    // only get its result from the file.
    const std::string saved = ReadFile(OptionsFile());
    WriteFile(OptionsFile(), "music:1\nsound:1\nYaris:0\n");
    OptionsInterface::Load();
    EXPECT_TRUE(OptionsInterface::IsOpenMusic());
    EXPECT_TRUE(OptionsInterface::IsOpenSound());
    EXPECT_FALSE(OptionsInterface::IsRevertYAris());
    WriteFile(OptionsFile(), saved);
    OptionsInterface::Load();
    EXPECT_FALSE(OptionsInterface::IsOpenMusic());
    EXPECT_FALSE(OptionsInterface::IsOpenSound());
    EXPECT_TRUE(OptionsInterface::IsRevertYAris());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(OptionsTest, ANewRuntimeStartsWithTheStartValues) {
    OptionsInterface::SetMusic(false);
    OptionsInterface::SetSound(false);
    OptionsInterface::SetRevertYAris(true);
    // With the file gone before the restart, the values seen afterwards cannot come from what the
    // setters saved.
    fs::remove(OptionsFile());
    Restart();
    EXPECT_TRUE(OptionsInterface::IsOpenMusic());
    EXPECT_TRUE(OptionsInterface::IsOpenSound());
    EXPECT_FALSE(OptionsInterface::IsRevertYAris());
}

TEST_F(OptionsTest, LoadingCases) {
    // The three switches are the values expected after loading, counted from the start values on,
    // on, off; logged tells whether a load error is expected.
    struct Case {
        std::string name;
        std::string file;
        bool music, sound, yaris;
        bool logged;
    };
    // Only the number 1 turns a switch on; other whole numbers turn it off. Space around the
    // number is ignored, but a space before the key makes it a different key. A bad value is
    // logged and leaves its switch alone, and reading goes on: after "music:abc" the line
    // "sound:0" still counts. The last case passes its length of 6, since the string would
    // otherwise end at its first zero byte.
    const std::vector<Case> cases = {
        {"music 2 turns music off", "music:2\n", false, true, false, false},
        {"a single sound line", "sound:0", true, false, false, false},
        {"white space and CR LF", "music: 0 \r\nsound:\t0\r\nYaris:1\r\n", false, false, true, false},
        {"a negative number is not 1", "music:-1\n", false, true, false, false},
        {"other keys and lines without a colon", "Music:0\nmusic\n music:0\nfoo:1\n", true, true, false,
         false},
        {"a value that is no whole number is skipped", "music:abc\nsound:0\n", true, false, false, true},
        {"a value past the whole numbers", "music:99999999999\n", true, true, false, true},
        {"a second colon", "Yaris:1:1\n", true, true, false, true},
        {"a decimal number", "sound:1.0\n", true, true, false, true},
        {"an empty file", "", true, true, false, false},
        {"bytes that are no text", std::string("\0\xff\xfe:\n\0", 6), true, true, false, false},
    };
    for (const Case& c : cases) {
        // Load leaves switches alone that the file does not name, so without a reset each case
        // would start from the result of the one before it. The log must be empty again too.
        ResetSwitches();
        WriteFile(OptionsFile(), c.file);
        OptionsInterface::Load();
        EXPECT_EQ(OptionsInterface::IsOpenMusic(), c.music) << c.name;
        EXPECT_EQ(OptionsInterface::IsOpenSound(), c.sound) << c.name;
        EXPECT_EQ(OptionsInterface::IsRevertYAris(), c.yaris) << c.name;
        EXPECT_EQ(LogContains("Load" + OptionsPath() + " error"), c.logged) << c.name;
    }
}

// No file is the normal state on a first run and is not logged; a path that exists but cannot be
// read is.
TEST_F(OptionsTest, AMissingFileChangesNothingAndAnUnreadableOneIsLogged) {
    OptionsInterface::Load();
    EXPECT_TRUE(OptionsInterface::IsOpenMusic());
    EXPECT_TRUE(LogLines().empty());

    // A folder under the file's name makes both reading and writing fail.
    fs::create_directory(OptionsFile());
    OptionsInterface::Load();
    EXPECT_TRUE(OptionsInterface::IsOpenSound());
    EXPECT_TRUE(LogContains("Load" + OptionsPath() + " error"));
    OptionsInterface::SetSound(false);
    EXPECT_TRUE(LogContains("Save" + OptionsPath() + " error"));
    // Takes the empty folder away, so that the setters called in TearDown do not meet it.
    fs::remove(OptionsFile());
}

// Adds nothing of its own; the base gives it the path helpers and a cleared log.
class UtilsTest : public OptionsTest {};

// Names are taken relative to the documents folder, and the text passes through as bytes, so the
// two-byte UTF-8 letter comes back unchanged.
TEST_F(UtilsTest, TextFilesInTheDocumentsFolder) {
    EXPECT_EQ(Utils::SavePath(), runtime->documentsPath());
    Utils::FileSaveString("note.txt", "h\xC3\xA9llo\n");
    EXPECT_EQ(ReadFile(Documents() / "note.txt"), "h\xC3\xA9llo\n");
    std::string content = "old";
    Utils::FileGetString("note.txt", content);
    EXPECT_EQ(content, "h\xC3\xA9llo\n");

    // An existing but empty file does replace the caller's text, unlike the missing file below.
    Utils::FileSaveString("note.txt", "");
    Utils::FileGetString("note.txt", content);
    EXPECT_EQ(content, "");

    // A missing file is no failure and leaves the text as it was.
    content = "kept";
    Utils::FileGetString("missing.txt", content);
    EXPECT_EQ(content, "kept");
    EXPECT_TRUE(LogLines().empty());

    // Saving does not make the folders in between; it logs an error instead.
    Utils::FileSaveString("no/such/folder.txt", "x");
    EXPECT_TRUE(LogContains("Save" + runtime->documentsPath() + "/no/such/folder.txt error"));
    Utils::FileGetString("", content);
    EXPECT_EQ(content, "kept");
}

// The return value tells whether a new folder was made, so false also means that it was there
// before.
TEST_F(UtilsTest, SubFolders) {
    EXPECT_TRUE(Utils::CreateDocumentSubDir("Avatar"));
    EXPECT_TRUE(fs::is_directory(Documents() / "Avatar"));
    // This file shows that asking for an existing folder does not empty it, and that deleting a
    // folder takes its contents along.
    WriteFile(Documents() / "Avatar" / "a.png", "x");
    EXPECT_FALSE(Utils::CreateDocumentSubDir("Avatar"));
    EXPECT_TRUE(fs::exists(Documents() / "Avatar" / "a.png"));
    Utils::DeleteDocumentDir("Avatar");
    EXPECT_FALSE(fs::exists(Documents() / "Avatar"));
    // Only folders are deleted.
    WriteFile(Documents() / "file", "x");
    Utils::DeleteDocumentDir("file");
    EXPECT_TRUE(fs::exists(Documents() / "file"));
    // Passes if the call simply returns: a name that does not exist is no failure.
    Utils::DeleteDocumentDir("never made");
}

// Reading, saving, making and deleting must all refuse a name that resolves to a place outside the
// documents folder or to the folder itself.
TEST_F(UtilsTest, NamesNeverLeadOutOfTheDocumentsFolder) {
    const fs::path outside = dataRoot / "outside";
    fs::create_directories(outside);
    WriteFile(outside / "secret.txt", "secret");
    // A name such as "link/secret.txt" has no ".." in it, so looking at the text of the name alone
    // is not enough; the link has to be followed.
    fs::create_directory_symlink(outside, Documents() / "link");
    const std::vector<std::string> names = {"../outside/secret.txt",
                                            "a/../../outside/secret.txt",
                                            "/../outside/secret.txt",
                                            "link/secret.txt",
                                            "..",
                                            "",
                                            ".",
                                            "/"};
    for (const std::string& name : names) {
        // Cleared for each name, so that the messages found below belong to this name.
        runtime->log().ClearCaptured();
        std::string content = "kept";
        Utils::FileGetString(name, content);
        EXPECT_EQ(content, "kept") << name;
        EXPECT_TRUE(LogContains("Load" + runtime->documentsPath() + "/" + name + " error")) << name;
        Utils::FileSaveString(name, "overwritten");
        EXPECT_TRUE(LogContains("Save" + runtime->documentsPath() + "/" + name + " error")) << name;
        EXPECT_FALSE(Utils::CreateDocumentSubDir(name)) << name;
        Utils::DeleteDocumentDir(name);
        // For "", "." and "/" the name means the documents folder itself, which has to survive the
        // delete call.
        EXPECT_TRUE(fs::is_directory(Documents())) << name;
    }
    // Neither target exists yet, so the check must also hold for a path whose last part is still
    // to be made.
    EXPECT_FALSE(Utils::CreateDocumentSubDir("../made"));
    EXPECT_FALSE(Utils::CreateDocumentSubDir("link/made"));
    EXPECT_EQ(ReadFile(outside / "secret.txt"), "secret");
    EXPECT_FALSE(fs::exists(outside / "made"));
    EXPECT_FALSE(fs::exists(dataRoot / "made"));
    EXPECT_TRUE(fs::exists(outside));
    // Within the folder, ".." is fine.
    Utils::FileSaveString("sub/../inside.txt", "in");
    // No folder named sub exists in this test, yet the text arrives: the ".." cancels sub, and
    // what remains lies inside the folder.
    EXPECT_EQ(ReadFile(Documents() / "inside.txt"), "in");
}

TEST_F(UtilsTest, ScreenPhotos) {
    // With no Avatar folder and no frame stepped yet, the call logs an error and does not make the
    // folder itself.
    Utils::AvataTakePhoto("first");
    EXPECT_TRUE(LogContains("AvataTakePhotoWin32 error"));
    EXPECT_FALSE(fs::exists(Documents() / "Avatar"));

    ASSERT_TRUE(Utils::CreateDocumentSubDir("Avatar"));
    StepFrames(1);
    Utils::AvataTakePhoto("first");
    const std::string png = ReadFile(Documents() / "Avatar" / "first_photo.png");
    // A PNG has 8 bytes of signature and 8 of chunk length and type, then 4 each for width and
    // height. The size therefore ends at byte 24, and the reads below stay in range.
    ASSERT_GE(png.size(), 24u);
    // Byte 0 of the signature is not a letter, so the name starts at byte 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width and height in the header, big-endian: 960 x 640.
    EXPECT_EQ(static_cast<unsigned char>(png[18]), 0x03);
    // Only the low two bytes of each number are checked: 0x03C0 is 3 * 256 + 192 = 960, and 0x0280
    // is 2 * 256 + 128 = 640.
    EXPECT_EQ(static_cast<unsigned char>(png[19]), 0xC0);
    EXPECT_EQ(static_cast<unsigned char>(png[22]), 0x02);
    EXPECT_EQ(static_cast<unsigned char>(png[23]), 0x80);

    // The first call of this test left the same message in the log, which would satisfy the next
    // check by itself.
    runtime->log().ClearCaptured();
    Utils::AvataTakePhoto("../../escaped");
    EXPECT_TRUE(LogContains("AvataTakePhotoWin32 error"));
    EXPECT_FALSE(fs::exists(dataRoot / "escaped_photo.png"));

    // The temporary photo goes straight into the documents folder, not into Avatar.
    Utils::AvataTakeTempPhoto();
    EXPECT_TRUE(fs::exists(Documents() / "TempPhoto.png"));
}

TEST_F(UtilsTest, SmallHelpers) {
    struct Case {
        std::string text;
        bool chinese;
    };
    // The answer depends on bytes past ASCII and not on the script: 0x7F does not count, while the
    // accented letter at the end does.
    const Case cases[] = {
        {"abc", false}, {"", false}, {"\x7f", false}, {"\xE4\xB8\xAD", true}, {"caf\xC3\xA9", true}};
    for (const Case& c : cases)
        EXPECT_EQ(Utils::IsChineseLetter(c.text), c.chinese) << c.text;

    std::string key = Utils::PhotoKey();
    // The length is not fixed, so it is checked as a range, and the digits separately.
    EXPECT_GE(key.size(), 18u);
    EXPECT_LE(key.size(), 21u);
    EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos) << key;

    runtime->resources().AddText("hello", "hi there");
    EXPECT_EQ(Utils::GetTextResource("hello"), "hi there");
    // An unknown key gives an empty text and not the key itself.
    EXPECT_EQ(Utils::GetTextResource("no such text"), "");
    EXPECT_EQ(Utils::ShowMessageBox1("t", "m", "ok"), 0);
    EXPECT_EQ(Utils::ShowMessageBox2("t", "m", "yes", "no"), 0);
    Utils::ToSendMail("a@b", "s", "c");
    EXPECT_TRUE(DebugInfo::Enable);
}

class AudioManagerTest : public OptionsTest {
protected:
    // Registers a clip of 3 seconds and one of half a second, which the frame counts below rely
    // on. The object starts away from the origin so that the manager's move to (0, 0, 0) can be
    // seen.
    void SetUp() override {
        OptionsTest::SetUp();
        runtime->resources().AddClip("theme", std::make_unique<engine::AudioClip>("theme", 3.0f));
        runtime->resources().AddClip("boom", std::make_unique<engine::AudioClip>("boom", 0.5f));
        engine::Object* object = engine::Object::Create("Audio");
        object->transform().SetLocalPosition({5, 5, 5});
        audio = object->AddComponent<AudioManager>();
    }
    // Names of the manager's child objects in their order. A playing clip is one child, so this
    // list stands for what is playing.
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (engine::Transform* child : audio->transform().children())
            names.push_back(child->object().name());
        return names;
    }
    AudioManager* audio = nullptr;
};

// Playing the same music twice gives two children that sound together; the first is neither reused
// nor stopped.
TEST_F(AudioManagerTest, MusicLoopsOnChildrenUntilStopped) {
    EXPECT_EQ(audio->transform().localPosition(), engine::Vec3(0, 0, 0));
    audio->PlayMusic("theme");
    audio->PlayMusic("theme");
    EXPECT_EQ(Children(), (std::vector<std::string>{"AudioMusic::theme", "AudioMusic::theme"}));
    auto* source = audio->transform().children()[0]->object().GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(runtime->audio().started().size(), 2u);
    audio->PlaySound("boom");
    audio->StopMusic();
    // The children are looked at after a frame has passed. The sound is still there because
    // StopMusic takes away music only.
    StepFrames(1);
    EXPECT_EQ(Children(), (std::vector<std::string>{"AudioSound::boom"}));
}

TEST_F(AudioManagerTest, SoundsGoWhenTheyHavePlayed) {
    audio->PlaySound("boom");
    ASSERT_EQ(Children(), (std::vector<std::string>{"AudioSound::boom"}));
    EXPECT_FALSE(audio->transform().children()[0]->object().GetComponent<engine::AudioSource>()->loop);
    // Three frames of 0.125 s make 0.375 s, short of the clip's 0.5 s. Two more make 0.625 s, past
    // its end. The exact end is left out on purpose of neither count.
    StepFrames(3, 0.125f);
    EXPECT_EQ(Children().size(), 1u);
    StepFrames(2, 0.125f);
    EXPECT_TRUE(Children().empty());
}

// A switch is looked at when a clip is asked to play. Turning music off leaves the child that is
// already there, so the count stays at 1 and the second call adds none.
TEST_F(AudioManagerTest, SwitchesAndMissingClips) {
    OptionsInterface::SetSound(false);
    audio->PlaySound("boom");
    EXPECT_TRUE(Children().empty());
    audio->PlayMusic("theme");
    EXPECT_EQ(Children().size(), 1u);
    OptionsInterface::SetMusic(false);
    OptionsInterface::SetSound(true);
    audio->PlayMusic("theme");
    EXPECT_EQ(Children().size(), 1u);
    // An unknown clip adds no child, and the load call reports it as null.
    audio->PlaySound("no such clip");
    EXPECT_EQ(Children().size(), 1u);
    EXPECT_EQ(audio->LoadMusic("no such clip"), nullptr);
    EXPECT_NE(audio->LoadSound("boom"), nullptr);
}

// The distance follows A * exp(-beta * t) * cos(omega * t + alpha), and zero number n, counted
// from 1, is the n-th time after the start at which the cosine vanishes. Neither A nor beta moves
// it.
TEST(DampedVibrationTest, ZerosAndDistances) {
    struct Case {
        float A, beta, omega, alpha;
        int n;
        float zero;
    };
    // With omega 2 the first zero is pi/4 = 0.785 and the second 3 pi/4 = 2.356; the sign of omega
    // changes nothing. With alpha 2 the angle is already past pi/2, so the first zero is 3 pi/2 -
    // 2 = 2.712. With omega 0 there is no swing, and -1 stands for no zero.
    const Case cases[] = {
        {1, 0, 2, 0, 1, 0.7853982f},    {1, 0, 2, 0, 2, 2.3561945f},
        {1, 0, -2, 0, 1, 0.7853982f},   {1, 0, -2, 0, 2, 2.3561945f},
        {1, 0.5f, 1, 1, 1, 0.5707964f}, {1, 0, 1, 2, 1, 2.712389f},
        {1, 0, 1, 0, 1, 1.5707964f},    {3, 1, 0, 0, 1, -1},
    };
    for (const Case& c : cases) {
        DampedVibration vibration;
        vibration.SetParameter(c.A, c.beta, c.omega, c.alpha);
        float zero = vibration.CalculateZeroTime(c.n);
        EXPECT_NEAR(zero, c.zero, 1e-6f) << c.omega << " " << c.alpha << " n " << c.n;
        // For omega 0 the -1 is a mark and not a time, so there is no distance to check.
        if (c.omega != 0) {
            EXPECT_NEAR(vibration.CalculateDistance(zero), 0, 1e-5f);
        }
    }
    DampedVibration vibration;
    // Without a swing only the decay is left: 2 / e = 0.7357589 after one second.
    vibration.SetParameter(2, 1, 0, 0);
    EXPECT_FLOAT_EQ(vibration.CalculateDistance(0), 2);
    EXPECT_NEAR(vibration.CalculateDistance(1), 0.7357589f, 1e-6f);
    // Without damping, half a turn after one second gives cos(pi) = -1.
    vibration.SetParameter(1, 0, 3.1415927f, 0);
    EXPECT_NEAR(vibration.CalculateDistance(1), -1, 1e-6f);
}

}  // namespace

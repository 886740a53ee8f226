// How the progress reaches the save file and comes back: the game's Save and Load, a save that cannot
// be written or read, a refused file kept aside, and when the core reads the save.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "SaveFileFixture.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/Object.hpp"

namespace {

using namespace save_test;

TEST_F(SaveFileTest, FullGameRoundTripsThroughTheFile) {
    StartGame();
    GameState& state = State();
    state.InitWeapons();
    state.AddCash(12345);
    state.AddScore(7);
    state.SetLevelNum(9);
    state.EnableAvatar(AvatarType::Marine);
    state.SetAvatar(AvatarType::Marine);
    state.SetArmorLevel(2);
    state.SetFirstTimeGame(false);
    state.GetRectToWeaponMap() = {1, 8, 0};
    Weapon& m4 = *state.GetWeapons()[1];
    m4.SetExist(WeaponExistState::Owned);
    m4.Upgrade(1.7f, 0.0f, 0.0f);
    m4.SetBulletCount(777);
    state.Achievement().enemyKills = 42;
    state.Achievement().CheckAchievemnet_BraveHeart();
    const Bytes before = Saved();

    ASSERT_TRUE(App().Save());
    state.AddCash(-100000);
    state.GetWeapons()[1]->SetBulletCount(1);
    ASSERT_TRUE(App().Load());
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(state.GetWeapons()[1]->BulletCount(), 777);
    EXPECT_EQ(state.GetWeapons()[1]->DamageLevel(), 1);
    EXPECT_TRUE(state.Achievement().acheivements[4].submitting)
        << "the facade never reports, so it stays pending";

    // Loading twice in a row, and saving after loading, both work.
    EXPECT_TRUE(App().Load());
    EXPECT_TRUE(App().Save());
    EXPECT_EQ(ReadFile(App().SaveFilePath()), before);
}

TEST_F(SaveFileTest, LoadWithoutAFileAnswersFalseAndChangesNothing) {
    StartGame();
    const Bytes before = Saved();
    EXPECT_FALSE(App().Load());
    EXPECT_EQ(Saved(), before);
}

TEST_F(SaveFileTest, SaveThatCannotWriteItsTemporaryFileKeepsTheOldSave) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    ASSERT_TRUE(App().Save());
    const Bytes old = ReadFile(App().SaveFilePath());

    const std::string temporary = engine::TemporaryPathFor(App().SaveFilePath());
    std::filesystem::create_directories(temporary + "/blocked");
    State().AddCash(999);
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("Save" + App().SaveFilePath() + " error"));
    EXPECT_EQ(ReadFile(App().SaveFilePath()), old);
    State().AddCash(-999);
    EXPECT_TRUE(App().Load());
    EXPECT_EQ(State().GetCash(), 2000);
}

TEST_F(SaveFileTest, SaveInterruptedBeforeTheRenameLeavesTheOldSaveLoadable) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    ASSERT_TRUE(App().Save());
    // What a crash between writing the temporary file and renaming it leaves behind: half a record.
    const std::string temporary = engine::TemporaryPathFor(App().SaveFilePath());
    WriteFile(temporary, Bytes(kNewGameOneWeapon.begin(), kNewGameOneWeapon.begin() + 30));

    State().AddCash(5000);
    ASSERT_TRUE(App().Load());
    EXPECT_EQ(State().GetCash(), 2000);

    State().AddCash(5000);
    ASSERT_TRUE(App().Save());
    EXPECT_FALSE(std::filesystem::exists(temporary));
    State().AddCash(1);
    ASSERT_TRUE(App().Load());
    EXPECT_EQ(State().GetCash(), 7000);
}

TEST_F(SaveFileTest, ASaveFileLargerThanItsLimitIsRefusedUnread) {
    StartGame(kOneWeapon);
    Bytes huge = kNewGameOneWeapon;
    huge.resize(GameApp::kMaxSaveFileBytes + 1);
    WriteFile(App().SaveFilePath(), huge);
    EXPECT_FALSE(App().Load());
    EXPECT_TRUE(LogContains("Load: '" + App().SaveFilePath() + "' is larger than 1048576 bytes"));
    EXPECT_TRUE(App().SaveRefused());
    // Within the limit it is read, the bytes after its record ignored.
    huge.resize(GameApp::kMaxSaveFileBytes);
    WriteFile(App().SaveFilePath(), huge);
    EXPECT_TRUE(App().Load());
    EXPECT_TRUE(LogContains("Load: 1048398 bytes after the end of the record, ignored"));
}

// The debug key adds cash and saves even before any scene has started the core: no weapons, level 0.
TEST_F(SaveFileTest, ASaveOfAProgressThatWouldNotLoadBackKeepsTheOldFile) {
    std::filesystem::create_directories(runtime->persistentDataPath());
    const std::string path = App().SaveFilePath();
    WriteFile(path, kNewGameOneWeapon);
    State().AddCash(100000);
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("Save" + path + " error"));
    EXPECT_TRUE(LogContains("Save: the progress would not load back (the level 0), the save file is kept"));
    EXPECT_EQ(ReadFile(path), kNewGameOneWeapon);

    // Nor, once started, one with a weapon the loader would refuse.
    StartGame(kOneWeapon);
    State().GetWeapons()[0]->SetBulletCount(-1);
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(
        LogContains("Save: the progress would not load back (\"MP5\" has -1 rounds), the save file is kept"));
    EXPECT_EQ(ReadFile(path), kNewGameOneWeapon);
    State().GetWeapons()[0]->SetBulletCount(1);
    EXPECT_TRUE(App().Save());
}

class RefusedSaveTest : public SaveFileTest {
protected:
    // A game with its weapons over a save file cut short, which Load has just refused; its bytes.
    Bytes RefusedSaveOnDisk() {
        StartGame(kOneWeapon);
        State().InitWeapons();
        const Bytes damaged(kNewGameOneWeapon.begin(), kNewGameOneWeapon.begin() + 40);
        WriteFile(App().SaveFilePath(), damaged);
        EXPECT_FALSE(App().Load());
        return damaged;
    }
};

TEST_F(RefusedSaveTest, AFileThatLoadRefusedIsKeptAsideBeforeASaveReplacesIt) {
    const Bytes damaged = RefusedSaveOnDisk();
    const std::string path = App().SaveFilePath();
    EXPECT_TRUE(App().SaveRefused());
    ASSERT_TRUE(App().Save());
    EXPECT_EQ(ReadFile(path + ".damaged"), damaged);
    EXPECT_TRUE(LogContains("The damaged save is kept as " + path + ".damaged"));
    EXPECT_FALSE(App().SaveRefused());
    EXPECT_TRUE(App().Load());

    // A second damaged file gets a name of its own; the first stays.
    const Bytes other = Patched(8, Int32(0));
    WriteFile(path, other);
    EXPECT_FALSE(App().Load());
    ASSERT_TRUE(App().Save());
    EXPECT_EQ(ReadFile(path + ".damaged2"), other);
    EXPECT_EQ(ReadFile(path + ".damaged"), damaged);

    // A file that loaded is never moved by a save.
    ASSERT_TRUE(App().Load());
    ASSERT_TRUE(App().Save());
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged3"));
}

// When the refused file cannot be moved aside, the save does not replace it either.
TEST_F(RefusedSaveTest, ASaveThatCannotKeepTheRefusedFileAsideKeepsItInPlace) {
    const Bytes damaged = RefusedSaveOnDisk();
    const std::string path = App().SaveFilePath();
    // Every name of its own already taken.
    for (int n = 1; n < 1000; ++n)
        std::filesystem::create_directory(path + ".damaged" + (n == 1 ? std::string() : std::to_string(n)));
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("The damaged save " + path + " could not be kept aside"));
    EXPECT_EQ(ReadFile(path), damaged);
    EXPECT_TRUE(App().SaveRefused());
}

// The save goes into the folder the game has held since its start: once that folder is deleted, what
// stands at its name now (here a file) is neither written nor taken for it.
TEST_F(SaveFileTest, ASaveIntoADataFolderThatIsAFileFailsAndSaysSo) {
    StartGame(kOneWeapon);
    State().InitWeapons();
    std::filesystem::remove_all(runtime->persistentDataPath());
    std::ofstream(runtime->persistentDataPath()) << "a file";
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("Save" + App().SaveFilePath() + " error"));
    EXPECT_TRUE(LogContains("Save: could not create " + engine::TemporaryPathFor(App().SaveFilePath()) +
                            ": No such file or directory"));
    EXPECT_EQ(runtime->failedWrites(), 1) << "reported as a write that failed";
    std::ifstream in(runtime->persistentDataPath());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file");
}

// A save the game cannot read (here a FIFO, which a read would wait on for ever) is not damage: it is
// neither kept aside nor replaced, and each save that cannot be made is reported.
TEST_F(SaveFileTest, ASaveThatCannotBeReadIsNeitherKeptAsideNorReplaced) {
    std::filesystem::create_directories(runtime->persistentDataPath());
    const std::string path = GameApp::GetInstance().SaveFilePath();
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    StartGame(kOneWeapon);
    State().InitWeapons();
    EXPECT_TRUE(App().SaveUnreadable());
    EXPECT_FALSE(App().SaveRefused());
    EXPECT_TRUE(LogContains("Load: '" + path + "' is not a regular file"));
    EXPECT_FALSE(App().Save());
    EXPECT_TRUE(LogContains("Save: " + path + " could not be read, so it is not replaced"));
    EXPECT_EQ(runtime->failedWrites(), 1);
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

// Whatever scene starts the core first, the player's progress is read then, so a battle entered
// directly continues it and its first save cannot overwrite it with a fresh game.
TEST_F(SaveFileTest, TheCoresStartLoadsTheSaveOnceAndANewGameStillClearsIt) {
    StartGame();
    State().InitWeapons();
    State().AddCash(100000 - State().GetCash());
    State().SetLevelNum(5);
    ASSERT_TRUE(App().Save());

    GameApp::ResetInstanceForTests();
    StartGame();
    EXPECT_EQ(State().GetCash(), 100000);
    EXPECT_EQ(State().LevelNum(), 5);
    State().InitWeapons();  // a battle's player set-up keeps the loaded weapons
    EXPECT_EQ(State().GetWeapons().size(), 13u);

    // The start menu's NEW GAME; the next scene's Init does not read the file again.
    State().ClearState();
    State().InitWeapons();
    StartGame();
    EXPECT_EQ(State().LevelNum(), 1);
    EXPECT_NE(State().GetCash(), 100000);
}

TEST_F(SaveFileTest, TheCoresStartWaitsForTheConfigurationBeforeReadingTheSave) {
    StartGame();
    State().InitWeapons();
    State().SetLevelNum(4);
    ASSERT_TRUE(App().Save());
    GameApp::ResetInstanceForTests();
    // A scene without "ResourceConfig" starts the core: no configuration, so the file waits.
    engine::Object::Find("ResourceConfig")->SetName("elsewhere");
    App().Init();
    EXPECT_FALSE(App().SaveRefused());
    engine::Object::Find("elsewhere")->SetName("ResourceConfig");
    App().Init();
    EXPECT_EQ(State().LevelNum(), 4);
}

// The loader refuses a file over its limit unread, so the writer never writes one: the old save stays,
// and the failure is reported like any other (exit 4).
TEST_F(SaveFileTest, ASaveLargerThanTheLoaderReadsIsNotWritten) {
    std::string config = kOneWeapon;
    const std::string longName(1'100'000, 'W');
    config.replace(config.find("name=\"MP5\""), 10, "name=\"" + longName + "\"");
    StartGame(config);
    State().InitWeapons();
    const std::string path = App().SaveFilePath();
    WriteFile(path, kNewGameOneWeapon);
    EXPECT_FALSE(App().Save());
    EXPECT_EQ(ReadFile(path), kNewGameOneWeapon);
    EXPECT_EQ(runtime->failedWrites(), 1);
    EXPECT_TRUE(
        LogContains("Save: the progress would not load back (1100177 bytes, more than the 1048576 of "
                    "a save file), the save file is kept"));
}

}  // namespace

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "RuntimeFixture.hpp"

extern char** environ;

namespace {

// `dreadkin --window` as a player starts it, its sound going to a file.
class ExecutableTest : public ::testing::Test {
protected:
    pid_t Start(std::vector<std::string> arguments) {
        const char* build = std::getenv("DREADKIN_BUILD_DIR");
        if (!build) return -1;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (scratch.path() / "sound.raw").c_str(), 1);
        arguments.insert(arguments.begin(), {std::string(build) + "/app/dreadkin", "--window", "--data",
                                             (scratch.path() / "data").string()});
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        return pid;
    }
    static int ExitCode(pid_t pid) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path Settings() const {
        return scratch.path() / "data" / "persistent" / "settings.json";
    }

    test_support::ScratchFolder scratch;
};

TEST_F(ExecutableTest, PlaysTheFramesItIsGivenInAWindow) {
    if (!std::getenv("DREADKIN_BUILD_DIR")) GTEST_SKIP() << "run through ctest";
    const pid_t game = Start({"--scene", "Dreadkin_Arena", "--frames", "60"});
    ASSERT_GT(game, 0);
    EXPECT_EQ(ExitCode(game), 0);
    EXPECT_TRUE(std::filesystem::exists(Settings()));
    EXPECT_GT(std::filesystem::file_size(scratch.path() / "sound.raw"), 0u) << "the battle music played";
}

TEST_F(ExecutableTest, ClosingTheWindowQuitsAndWritesTheSettings) {
    if (!std::getenv("DREADKIN_BUILD_DIR")) GTEST_SKIP() << "run through ctest";
    const pid_t game = Start({"--scene", "Dreadkin_Arena"});
    ASSERT_GT(game, 0);
    // It plays until it is closed; an interrupt reaches it as a request to close.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(waitpid(game, nullptr, WNOHANG), 0) << "still playing";
    kill(game, SIGINT);
    EXPECT_EQ(ExitCode(game), 0);
    EXPECT_TRUE(std::filesystem::exists(Settings()));
}

}  // namespace

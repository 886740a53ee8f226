#include "GameProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "GccBug105651.hpp"
#include "RuntimeFixture.hpp"
#include "engine/Runtime.hpp"

extern char** environ;

namespace test_support {

std::string Quoted(const std::filesystem::path& path) {
    DREADKIN_GCC_BUG_105651_BEGIN
    return "'" + path.string() + "'";
    DREADKIN_GCC_BUG_105651_END
}

namespace {
GameRun RunGameThrough(const std::string& launcher, const std::string& buildDir,
                       const std::string& arguments) {
    ScratchFolder scratch;
    const std::filesystem::path errors = scratch.path() / "stderr";
    const std::string day = arguments.find("--date") == std::string::npos ? " --date 2000-01-01" : "";
    const std::string command =
        launcher + buildDir + "/app/dreadkin " + arguments + day + " 2>'" + errors.string() + "'";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}
}  // namespace

GameRun RunGame(const std::string& buildDir, const std::string& arguments) {
    return RunGameThrough("", buildDir, arguments);
}

std::string RunGameExecutable(const std::string& buildDir, const std::string& arguments) {
    return RunGame(buildDir, arguments).out;
}

std::optional<GameRun> RunBuiltGame(const std::string& arguments) {
    const char* buildDir = std::getenv("DREADKIN_BUILD_DIR");
    if (!buildDir) return std::nullopt;
    return RunGame(buildDir, arguments);
}

std::optional<GameRun> RunBuiltGameThrough(const std::string& launcher, const std::string& arguments) {
    const char* buildDir = std::getenv("DREADKIN_BUILD_DIR");
    if (!buildDir) return std::nullopt;
    return RunGameThrough(launcher + " ", buildDir, arguments);
}

std::optional<GameRun> RunBuiltGameWithAssets(const std::string& assetOverlay, const std::string& arguments) {
    return RunBuiltGameThrough(std::string(engine::kAssetOverlayVariable) + "='" + assetOverlay + "'",
                               arguments);
}

RunningGame::RunningGame(const std::string& buildDir, const std::vector<std::string>& arguments,
                         const std::filesystem::path& logFile)
    : logFile_(logFile) {
    std::vector<std::string> words{buildDir + "/app/dreadkin"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) return;
    // The waits below block on these: the process descriptor turns readable when the game ends, the
    // watch when it writes its log (the spawn has opened the log by the time it returns).
    ended_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    written_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (written_ >= 0) inotify_add_watch(written_, logFile_.c_str(), IN_MODIFY);
}

RunningGame::~RunningGame() {
    if (pid_ > 0 && Running()) {
        kill(pid_, SIGKILL);
        WaitForExit(60.0);
    }
    if (ended_ >= 0) close(ended_);
    if (written_ >= 0) close(written_);
}

template <typename Done>
bool RunningGame::WaitUntil(double limitSeconds, Done&& done) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        // An event that came since `done` looked stays pending on its descriptor, so none is missed; the
        // second's cap only bounds a wait where a descriptor could not be had.
        pollfd signs[2] = {{ended_, POLLIN, 0}, {written_, POLLIN, 0}};
        if (poll(signs, 2, static_cast<int>(std::min<long long>(left.count(), 1000))) > 0 &&
            (signs[1].revents & POLLIN)) {
            std::array<char, 4096> events;
            while (read(written_, events.data(), events.size()) > 0) {
            }
        }
    }
    return true;
}

bool RunningGame::Running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = status;
    return false;
}

bool RunningGame::WaitForLogLine(const std::string& line, double limitSeconds) {
    bool found = false;
    WaitUntil(limitSeconds, [&] {
        // The game may end right after writing the line: the log is read once more after its end.
        const bool running = Running();
        std::ifstream in(logFile_);
        for (std::string got; std::getline(in, got);)
            if (got == line) found = true;
        return found || !running;
    });
    return found;
}

void RunningGame::Signal(int signal) {
    if (pid_ > 0 && !status_) kill(pid_, signal);
}

int RunningGame::WaitForExit(double limitSeconds) {
    if (pid_ <= 0) return -1;
    if (!WaitUntil(limitSeconds, [&] { return !Running(); })) {
        kill(pid_, SIGKILL);
        WaitUntil(60.0, [&] { return !Running(); });
        return -1;
    }
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
}

}  // namespace test_support

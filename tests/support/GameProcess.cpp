/*
 * Runs the built game either to its end through a shell, collecting output and exit code, or in
 * the background as a directly spawned child. For a background game the constructor opens a
 * process descriptor and a log watch, WaitUntil sleeps on both, and Running collects the exit
 * status into status_, which the later calls rely on. A held start gives the game a full pipe as
 * standard output, so its first write blocks until ReleaseLog starts a thread that drains the pipe
 * into the log file.
 */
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
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "GccBug105651.hpp"
#include "RuntimeFixture.hpp"
#include "engine/Runtime.hpp"

// POSIX leaves this declaration to the program; the spawn below passes it on so that the game
// inherits the test's environment.
extern char** environ;

namespace test_support {

std::string Quoted(const std::filesystem::path& path) {
    DREADKIN_GCC_BUG_105651_BEGIN
    return "'" + path.string() + "'";
    DREADKIN_GCC_BUG_105651_END
}

namespace {
// `launcher` is joined directly to the executable's path, so it must be empty or end in a space.
// Standard error takes a detour through a scratch file because popen carries a single stream.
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
    // Read to the end before pclose, which waits for the command: with nobody reading, a long log
    // would fill the pipe and block the game.
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code: a command exiting with 3 yields 768 on Linux,
    // decoded to 3 here.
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
    // The shell takes NAME='value' before a command as a variable for that command alone, so the
    // test's own environment stays unchanged.
    return RunBuiltGameThrough(std::string(engine::kAssetOverlayVariable) + "='" + assetOverlay + "'",
                               arguments);
}

namespace {
// A pipe whose writing end is full: a write to it waits until the reading end takes bytes. The number of
// bytes it holds, or 0 when it could not be made.
std::size_t FilledPipe(int (&ends)[2]) {
    // Close-on-exec keeps both original ends out of the game; it gets only the copy made onto its
    // standard output.
    if (pipe2(ends, O_CLOEXEC) != 0) return 0;
    const int flags = fcntl(ends[1], F_GETFL);
    // Non-blocking while filling, so that a full pipe ends the loops instead of hanging the test.
    // The flag belongs to the open pipe end, which the game's standard output will share, so it
    // has to be restored before the spawn.
    fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
    std::array<char, 4096> filler;
    filler.fill('#');
    std::size_t filled = 0;
    for (ssize_t put; (put = write(ends[1], filler.data(), filler.size())) > 0;)
        filled += static_cast<std::size_t>(put);
    // The last bytes one at a time: the pipe may have room for less than a whole chunk.
    while (write(ends[1], filler.data(), 1) == 1)
        ++filled;
    // The game's writes wait rather than fail.
    fcntl(ends[1], F_SETFL, flags);
    return filled;
}
}  // namespace

RunningGame::RunningGame(const std::string& buildDir, const std::vector<std::string>& arguments,
                         const std::filesystem::path& logFile, Start start)
    : logFile_(logFile) {
    std::vector<std::string> words{buildDir + "/app/dreadkin"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, which must stay unchanged until the spawn;
    // the list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int held[2] = {-1, -1};
    if (start == Start::HeldAtItsFirstLine) {
        // In this mode the game never opens the log itself, so the file is made here: the watch
        // below needs an existing path, and old lines must not satisfy a wait.
        std::ofstream(logFile, std::ios::trunc).flush();
        filler_ = FilledPipe(held);
        if (filler_ == 0) return;
        posix_spawn_file_actions_adddup2(&actions, held[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (logFile.string() + ".stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns 0 on success; otherwise pid_ stays -1, which started() and the other
    // methods take as no game.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The game must hold the last writing end. With this one left open, the copier would never
    // read the end of the pipe and the destructor's join would hang.
    if (held[1] >= 0) close(held[1]);
    heldLog_ = held[0];
    if (pid_ <= 0) return;
    // The waits below block on these: the process descriptor turns readable when the game ends, the
    // watch when it writes its log (the spawn has opened the log by the time it returns).
    ended_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    // Non-blocking, so that the draining loop in WaitUntil stops at an empty queue.
    written_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (written_ >= 0) inotify_add_watch(written_, logFile_.c_str(), IN_MODIFY);
}

// The game is killed and collected before the join, since the copier ends only once the pipe's
// writer is gone; heldLog_ is closed after the join because the copier reads from it.
RunningGame::~RunningGame() {
    if (pid_ > 0 && Running()) {
        kill(pid_, SIGKILL);
        WaitForExit(60.0);
    }
    // The game gone, the copier meets the end of the pipe.
    if (copier_.joinable()) copier_.join();
    if (heldLog_ >= 0) close(heldLog_);
    if (ended_ >= 0) close(ended_);
    if (written_ >= 0) close(written_);
}

void RunningGame::ReleaseLog() {
    // Does nothing for a game that started playing at once, or on a second call.
    if (heldLog_ < 0 || copier_.joinable()) return;
    copier_ = std::thread([this] {
        std::ofstream out(logFile_, std::ios::binary | std::ios::app);
        std::size_t skip = filler_;
        std::array<char, 4096> buffer;
        for (ssize_t got; (got = read(heldLog_, buffer.data(), buffer.size())) != 0;) {
            if (got < 0) {
                if (errno == EINTR) continue;
                break;
            }
            // Drops the test's own filler from the front of the stream. With 100 filler bytes left
            // and 4096 read, `from` is 100, `skip` becomes 0 and 3996 bytes reach the log.
            std::size_t from = std::min(skip, static_cast<std::size_t>(got));
            skip -= from;
            out.write(buffer.data() + from, got - static_cast<ssize_t>(from));
            // Flushed per chunk so that the file changes now and wakes a wait on the log watch.
            out.flush();
        }
    });
}

std::string RunningGame::Errors() const {
    std::ifstream in(logFile_.string() + ".stderr", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FileReadWatch::FileReadWatch(const std::filesystem::path& folder) {
    watch_ = inotify_init1(IN_CLOEXEC);
    // Reports files closed after being opened without write access. Events queue from here on, so
    // a read that happens before WaitForRead is called still counts; if the folder cannot be
    // watched, watch_ returns to -1 and WaitForRead answers false at once.
    if (watch_ >= 0 && inotify_add_watch(watch_, folder.c_str(), IN_CLOSE_NOWRITE) < 0) {
        close(watch_);
        watch_ = -1;
    }
}

FileReadWatch::~FileReadWatch() {
    if (watch_ >= 0) close(watch_);
}

bool FileReadWatch::WaitForRead(const std::string& name, double limitSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
    // Aligned for the event headers read in place below. Events taken from the queue are gone for
    // later calls, including those behind a match in the same batch.
    alignas(inotify_event) std::array<char, 4096> events;
    while (watch_ >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        pollfd sign{watch_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the remaining time decides.
        if (poll(&sign, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t got = read(watch_, events.data(), events.size());
        for (ssize_t at = 0; got > 0 && at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
            if (event->len > 0 && name == event->name) return true;
            // Records vary in length: a 16-byte header, then `len` bytes of name with its padding.
            // With a `len` of 16 the next record starts 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

// `done` is tested before the clock, so a condition that already holds succeeds even with a limit
// of 0. It must also turn true when the game has ended, because the process descriptor then stays
// readable and poll would return at once each time round.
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
        // With 2500 ms left this sleeps at most 1000; poll ignores entries whose descriptor is
        // negative.
        if (poll(signs, 2, static_cast<int>(std::min<long long>(left.count(), 1000))) > 0 &&
            (signs[1].revents & POLLIN)) {
            std::array<char, 4096> events;
            // The events' content does not matter, but unread ones would keep the descriptor
            // readable and turn the wait into a busy loop.
            while (read(written_, events.data(), events.size()) > 0) {
            }
        }
    }
    return true;
}

bool RunningGame::Running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    // An ended child can be collected just once, so its status is kept in status_ and later calls
    // answer from there.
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
        // The whole log is read again at each look, so a line written before the call is found
        // too.
        for (std::string got; std::getline(in, got);)
            if (got == line) found = true;
        return found || !running;
    });
    return found;
}

bool RunningGame::WaitUntilItHoldsItsDataFolder(double limitSeconds) {
    bool found = false;
    WaitUntil(limitSeconds, [&] {
        const bool running = Running();
        std::ifstream in(logFile_);
        std::string line;
        // getline also succeeds on a line still being written, but then it stops at the end of the
        // file; requiring !eof accepts the line only once its newline is there.
        found = std::getline(in, line) && !in.eof();
        return found || !running;
    });
    return found;
}

void RunningGame::Signal(int signal) {
    // Once the status has been collected the system may give the process number to another
    // process, so nothing is sent after that.
    if (pid_ > 0 && !status_) kill(pid_, signal);
}

int RunningGame::WaitForExit(double limitSeconds) {
    if (pid_ <= 0) return -1;
    if (!WaitUntil(limitSeconds, [&] { return !Running(); })) {
        // Past the limit the game is killed and then waited for, so that it is collected before
        // the test goes on.
        kill(pid_, SIGKILL);
        WaitUntil(60.0, [&] { return !Running(); });
        return -1;
    }
    // status_ is set here: with a valid pid_, Running() turns false only after storing it.
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
}

}  // namespace test_support

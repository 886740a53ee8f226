#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// What one run of the built game executable did.
struct GameRun {
    int exitCode = -1;  // -1 when it did not exit by itself or could not be run
    std::string out;    // standard output: the log
    std::string err;    // standard error: messages
};

// `path` in single quotes, as one word of a shell command line (the tests' paths hold no quote).
std::string Quoted(const std::filesystem::path& path);

// Runs the game executable built in `buildDir` with `arguments` (already quoted for the shell). Unless
// the arguments name a day with --date, the run takes the run script's day as today, so that its log is
// the same on any day.
GameRun RunGame(const std::string& buildDir, const std::string& arguments);
// What RunGame printed to standard output; empty when it could not be run.
std::string RunGameExecutable(const std::string& buildDir, const std::string& arguments);
// RunGame in the build that ctest names; null outside ctest.
std::optional<GameRun> RunBuiltGame(const std::string& arguments);
// RunBuiltGame with the executable started by `launcher`, a command that runs the rest of its line (such
// as "prlimit --fsize=512").
std::optional<GameRun> RunBuiltGameThrough(const std::string& launcher, const std::string& arguments);
// RunBuiltGame with the files under `assetOverlay` standing in for the game's own assets of the same path.
std::optional<GameRun> RunBuiltGameWithAssets(const std::string& assetOverlay, const std::string& arguments);

// The built game executable running in the background, its log (standard output) and its messages
// (standard error) going to files, for tests that act on a game while it runs. Every wait ends on what it
// waits for or at a limit given in seconds of the wall clock, generous enough for a loaded machine and a
// sanitizer build: a limit only decides how long a broken game takes to fail.
class RunningGame {
public:
    // How the game starts: playing at once, or held at its first log line (its standard output a pipe
    // that the test has filled) until ReleaseLog. The game holds its data folder before that line.
    enum class Start { Playing, HeldAtItsFirstLine };
    // Starts `buildDir`/app/dreadkin with `arguments` (one word each) and the caller's environment.
    RunningGame(const std::string& buildDir, const std::vector<std::string>& arguments,
                const std::filesystem::path& logFile, Start start = Start::Playing);
    // A game still running is killed.
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool started() const { return pid_ > 0; }
    // Until the log holds `line` as a whole line: true; false when the game ended first or the limit passed.
    bool WaitForLogLine(const std::string& line, double limitSeconds);
    // Until the log holds its first whole line, which the game writes once it holds its data folder:
    // true; false when the game ended first or the limit passed.
    bool WaitUntilItHoldsItsDataFolder(double limitSeconds);
    bool Running();
    // Sends the signal (SIGINT, say) to the game.
    void Signal(int signal);
    // Lets a game held at its first log line go on, its log from then on going to the log file.
    void ReleaseLog();
    // What the game has written to standard error (beside the log file, its name with ".stderr" added).
    std::string Errors() const;
    // The exit code once the game has ended; -1 when a signal ended it or it was still running at the
    // limit (it is then killed).
    int WaitForExit(double limitSeconds);

private:
    // Until `done` holds, blocking between looks until the game ends or writes its log; at most
    // `limitSeconds`. Whether it held.
    template <typename Done>
    bool WaitUntil(double limitSeconds, Done&& done);

    int pid_ = -1;
    int ended_ = -1;    // the game's process descriptor
    int written_ = -1;  // a watch on its log file
    std::filesystem::path logFile_;
    std::optional<int> status_;
    // For a game held at its first line: the pipe's end the test reads, how many bytes of it are the
    // test's own, and the thread that copies the rest into the log file once released.
    int heldLog_ = -1;
    std::size_t filler_ = 0;
    std::thread copier_;
};

// A watch on a folder for its files being read: a sign that a game has got as far as reading one.
class FileReadWatch {
public:
    explicit FileReadWatch(const std::filesystem::path& folder);
    ~FileReadWatch();
    FileReadWatch(const FileReadWatch&) = delete;
    FileReadWatch& operator=(const FileReadWatch&) = delete;
    // Until the file `name` of the folder has been closed after a read since the watch began: true; false
    // at the limit (seconds of the wall clock).
    bool WaitForRead(const std::string& name, double limitSeconds);

private:
    int watch_ = -1;
};

}  // namespace test_support

#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where log lines go: each call is one line, exactly as given. Stdout unless told otherwise.
class LogSink {
public:
    LogSink();
    void Write(std::string_view line);
    // Replaces the output (null restores stdout).
    void SetOutput(std::function<void(std::string_view)> output);
    // Keeps a copy of every line as well, for tests.
    void SetCapture(bool capture) { capture_ = capture; }
    const std::vector<std::string>& captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }

private:
    std::function<void(std::string_view)> output_;
    bool capture_ = false;
    std::vector<std::string> captured_;
};

// Writes one line to the current runtime's log (or stdout when there is none).
void Log(std::string_view line);
// Log, and records the line among the current runtime's content problems (a scene, template or resource
// file that is missing or does not read), which a start-up check can ask for.
void LogContentProblem(std::string_view line);
// Log, and reports the line at once as a write that failed (a save or the settings that did not reach
// the disk) through the current runtime's failed-write output, which counts it.
void LogFailedWrite(std::string_view line);
// Log, and tells the player the line at once through the same output, without counting it as a failure:
// for what the player should know although nothing was lost (a damaged file set aside, say).
void LogNotice(std::string_view line);

// `text` fit to stand in a log line or a message: every byte outside printable ASCII as \xNN and a
// backslash doubled, and more than `maxBytes` of it cut there with "..." (a bad token may be megabytes).
std::string Printable(std::string_view text, std::size_t maxBytes = 64);
// A path from outside (a flag, the data folder, an asset root) fit for a message: Printable, cut where
// no folder a player picks reaches.
std::string PrintablePath(std::string_view path);

}  // namespace engine

#include "engine/Log.hpp"

#include <cstdio>

#include "engine/Runtime.hpp"

namespace engine {

namespace {
void WriteToStdout(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Each line as it is written, also into a file or a pipe: whoever reads the log of a running game
    // sees how far it got, and a crash or a kill loses none of the lines before it.
    std::fflush(stdout);
}
}  // namespace

LogSink::LogSink() : output_(WriteToStdout) {}

void LogSink::Write(std::string_view line) {
    if (capture_) captured_.emplace_back(line);
    if (output_) output_(line);
}

void LogSink::SetOutput(std::function<void(std::string_view)> output) {
    output_ = output ? std::move(output) : std::function<void(std::string_view)>(WriteToStdout);
}

void Log(std::string_view line) {
    if (Runtime* runtime = Runtime::CurrentOrNull())
        runtime->log().Write(line);
    else
        WriteToStdout(line);
}

void LogContentProblem(std::string_view line) {
    Log(line);
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->RecordContentProblem(line);
}

}  // namespace engine

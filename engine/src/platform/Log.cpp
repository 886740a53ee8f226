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

void LogFailedWrite(std::string_view line) {
    Log(line);
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->RecordFailedWrite(line);
}

void LogNotice(std::string_view line) {
    Log(line);
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->TellPlayer(line);
}

std::string Printable(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const bool cut = text.size() > maxBytes;
    if (cut) text = text.substr(0, maxBytes);
    std::string out;
    out.reserve(text.size() + 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    if (cut) out += "...";
    return out;
}

std::string PrintablePath(std::string_view path) {
    return Printable(path, 256);
}

void LogContentProblem(std::string_view line) {
    Log(line);
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->RecordContentProblem(line);
}

}  // namespace engine

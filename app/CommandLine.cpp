#include "CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace dreadkin_app {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

const char* UsageText() {
    return "usage: dreadkin [options]\n"
           "  --scene NAME       start in this scene instead of the first one\n"
           "  --frames N         run N frames, then exit (default 600, or until the input script ends)\n"
           "  --dt SECONDS       the fixed frame time (default 1/60)\n"
           "  --input FILE       feed timed touches and keys from this script\n"
           "  --seed N           seed of the random source (default 0)\n"
           "  --data DIR         data root for saves and settings (default the per-user folder)\n"
           "  --screen WxH       screen size in pixels (default 960x640)\n"
           "  --screenshot FILE  write the last frame as PNG\n"
           "  --window           play in a window in real time, with sound (until closed, or --frames)\n"
           "  --help             print this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            line.help = true;
            continue;
        }
        if (flag == "--window") {
            line.window = true;
            continue;
        }
        static const char* const kValued[] = {"--scene", "--frames", "--dt",     "--input",
                                              "--seed",  "--data",   "--screen", "--screenshot"};
        if (std::find(std::begin(kValued), std::end(kValued), flag) == std::end(kValued)) {
            error = "unknown argument " + flag;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + flag;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--scene") {
            line.scene = value;
        } else if (flag == "--frames") {
            int frames = 0;
            if (!ParseNumber(value, frames) || frames < 0) {
                error = "--frames needs a whole number of frames, got " + value;
                return std::nullopt;
            }
            line.frames = frames;
        } else if (flag == "--dt") {
            float dt = 0;
            if (!ParseNumber(value, dt) || !(dt > 0.0f) || !std::isfinite(dt)) {
                error = "--dt needs a positive number of seconds, got " + value;
                return std::nullopt;
            }
            line.dt = dt;
        } else if (flag == "--input") {
            line.inputFile = value;
        } else if (flag == "--seed") {
            if (!ParseNumber(value, line.seed)) {
                error = "--seed needs a whole number, got " + value;
                return std::nullopt;
            }
        } else if (flag == "--data") {
            line.dataDir = value;
        } else if (flag == "--screen") {
            auto x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) ||
                !ParseNumber(value.substr(x + 1), h) || w <= 0 || h <= 0) {
                error = "--screen needs WIDTHxHEIGHT in pixels, got " + value;
                return std::nullopt;
            }
            line.screenWidth = w;
            line.screenHeight = h;
        } else if (flag == "--screenshot") {
            line.screenshotFile = value;
        }
    }
    return line;
}

}  // namespace dreadkin_app

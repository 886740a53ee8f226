/*
 * Turns the argument list into a CommandLine, or into one error message and no result.
 * ParseCommandLine walks the list once, taking switches alone and other options together with the
 * argument after them; it stops at the first fault, and a repeated option overwrites the earlier
 * one. Numbers and dates count only when the whole value reads as one. FramesForScript separately
 * works out the length of a run from the end of its script.
 */
#include "CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/Log.hpp"

namespace dreadkin_app {

namespace {
// The whole text must be the number: "12x" stops before the end and is refused, as are an empty
// text, a leading space or plus sign, and a value out of range for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
// The length and the dashes are checked first, which keeps the substr positions below in range.
bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int year = 0;
    unsigned month = 0, day = 0;
    if (!ParseNumber(text.substr(0, 4), year) || !ParseNumber(text.substr(5, 2), month) ||
        !ParseNumber(text.substr(8, 2), day))
        return false;
    // "-999" and "0000" are years the calendar type takes but no four-digit date names.
    if (year < 1) return false;
    // Tests the calendar too: 2024-02-29 passes, 2023-02-29 does not.
    return std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(day))
        .ok();
}
}  // namespace

std::optional<int> FramesForScript(float endTime, float dt) {
    // In float as ever, so that a script runs the same frames as before; an event at 1e9 s or a tiny frame
    // time gives a count past what an int holds, which is refused rather than converted.
    const float frames = (endTime + 1.0f) / dt;
    // The negated form also refuses NaN, which fails both comparisons. The largest int becomes
    // 2147483648 as a float, so the strict test leaves at most 2147483520, and adding 1 still
    // fits.
    if (!(frames >= 0.0f && frames < static_cast<float>(std::numeric_limits<int>::max())))
        return std::nullopt;
    // The conversion cuts off any fraction and the added 1 covers it: an end at 2 s with dt 0.25
    // gives 12, so 13 frames.
    return static_cast<int>(frames) + 1;
}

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
           "  --date YYYY-MM-DD  the day the game takes as today (default the system's)\n"
           "  --window           play in a window in real time, with sound (until closed, or --frames)\n"
           "  --help             print this text\n";
}

// args must not hold the program's name, which would be refused as an unknown argument.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad argument further along still gives an error.
            line.help = true;
            continue;
        }
        if (flag == "--window") {
            line.window = true;
            continue;
        }
        // A new option with a value needs an entry here and a branch below; with the entry alone
        // its value would be dropped without a message.
        static const char* const kValued[] = {"--scene", "--frames", "--dt",         "--input", "--seed",
                                              "--data",  "--screen", "--screenshot", "--date"};
        if (std::find(std::begin(kValued), std::end(kValued), flag) == std::end(kValued)) {
            error = "unknown argument " + engine::Printable(flag);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + flag;
            return std::nullopt;
        }
        // The value is taken whatever it looks like: "--scene --help" asks for a scene named
        // "--help".
        const std::string& value = args[++i];
        // An empty name would quietly mean the default (the first scene, no script, no picture, the
        // per-user folder) instead of what was asked for.
        if (value.empty() &&
            (flag == "--scene" || flag == "--input" || flag == "--screenshot" || flag == "--data")) {
            error = flag +
                    (flag == "--scene"  ? " needs a scene name"
                     : flag == "--data" ? " needs a folder"
                                        : " needs a file") +
                    ", got an empty name";
            return std::nullopt;
        }
        // What is echoed back is cut and escaped: an argument can be a megabyte of anything.
        const std::string shown = engine::Printable(value);
        if (flag == "--scene") {
            line.scene = value;
        } else if (flag == "--frames") {
            int frames = 0;
            if (!ParseNumber(value, frames) || frames < 0) {
                error = "--frames needs a whole number of frames, got " + shown;
                return std::nullopt;
            }
            line.frames = frames;
        } else if (flag == "--dt") {
            float dt = 0;
            // Negated so that "nan", which from_chars reads as a float, is refused. The message
            // repeats kMinDt and kMaxDt as text and must change with them.
            if (!ParseNumber(value, dt) || !(dt >= kMinDt && dt <= kMaxDt)) {
                error = "--dt needs a number of seconds from 0.001 to 0.25, got " + shown;
                return std::nullopt;
            }
            line.dt = dt;
        } else if (flag == "--input") {
            line.inputFile = value;
        } else if (flag == "--seed") {
            if (!ParseNumber(value, line.seed)) {
                error = "--seed needs a whole number, got " + shown;
                return std::nullopt;
            }
        } else if (flag == "--data") {
            line.dataDir = value;
        } else if (flag == "--screen") {
            auto x = value.find('x');
            int w = 0, h = 0;
            // The split is at the first x, so "960x640x2" leaves "640x2" as the height, which is
            // refused. The npos test must come first: npos + 1 wraps to 0, and a bare "960" would
            // pass as 960 by 960.
            if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) ||
                !ParseNumber(value.substr(x + 1), h) || w <= 0 || h <= 0 || w > kMaxScreenSide ||
                h > kMaxScreenSide) {
                error = "--screen needs WIDTHxHEIGHT of 1 to 8192 pixels each, got " + shown;
                return std::nullopt;
            }
            line.screenWidth = w;
            line.screenHeight = h;
        } else if (flag == "--screenshot") {
            line.screenshotFile = value;
        } else if (flag == "--date") {
            if (!IsDate(value)) {
                error = "--date needs a day as YYYY-MM-DD, got " + shown;
                return std::nullopt;
            }
            line.date = value;
        }
    }
    return line;
}

}  // namespace dreadkin_app

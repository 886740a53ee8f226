#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.hpp"
#include "ContentCheck.hpp"
#include "DataFolder.hpp"
#include "GameRegistration.hpp"
#include "InputMode.hpp"
#include "ScreenshotTarget.hpp"
#include "engine/InputScript.hpp"
#include "engine/Interrupt.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Time.hpp"
#include "engine/Window.hpp"

int main(int argc, char** argv) {
    // First of all, so that an interrupt at any later moment ends the run as a closed window does.
    engine::CatchInterrupts();
    using namespace dreadkin_app;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = ParseCommandLine(args, error);
    if (!line) {
        std::fprintf(stderr, "dreadkin: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (line->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    std::optional<engine::InputScript> script;
    if (!line->inputFile.empty()) {
        script = engine::InputScript::Load(line->inputFile, error);
        if (!script) {
            std::fprintf(stderr, "dreadkin: %s\n", error.c_str());
            return 2;
        }
    }
    // Without --frames a script runs until just after its end; a count that does not fit is refused now.
    std::optional<int> scriptFrames;
    if (!line->frames && script) {
        scriptFrames = FramesForScript(script->endTime(), line->dt);
        if (!scriptFrames) {
            std::fprintf(stderr,
                         "dreadkin: the input script's last event at %g s needs more frames than a run can "
                         "count at --dt %g\n",
                         static_cast<double>(script->endTime()), static_cast<double>(line->dt));
            return 2;
        }
    }
    const std::string dataRoot = line->dataDir.empty() ? engine::Paths::DefaultUserRoot() : line->dataDir;
    // A picture over the save would cost the progress, one over the script or an asset the next run.
    // Where it lands is taken now; its folder is judged again when it is written.
    std::string screenshotLanding;
    if (!line->screenshotFile.empty()) {
        if (std::string why = RefuseScreenshotTargetOfRun(line->screenshotFile, dataRoot, line->inputFile);
            !why.empty()) {
            std::fprintf(stderr, "dreadkin: %s\n", why.c_str());
            return 2;
        }
        screenshotLanding = ScreenshotLanding(line->screenshotFile);
    }
    // Past a file-size limit a write then fails (EFBIG) and is reported like any failed save, instead of
    // the signal ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // Found now rather than at the first save, which would otherwise fail with only a log line; held
    // until the end, so that a second game on the folder cannot save over this one's progress.
    const std::unique_ptr<DataFolderLock> dataFolder = ClaimDataFolder(dataRoot, error);
    if (!dataFolder) {
        std::fprintf(stderr, "dreadkin: %s\n", error.c_str());
        return 2;
    }

    if (std::vector<std::string> problems = CheckShippedContent(); !problems.empty()) {
        std::fprintf(stderr, "dreadkin: the game's content is missing or broken:\n");
        for (const std::string& problem : problems)
            std::fprintf(stderr, "  %s\n", problem.c_str());
        return 3;
    }

    engine::RuntimeOptions options;
    options.screenWidth = line->screenWidth;
    options.screenHeight = line->screenHeight;
    options.dataRoot = dataRoot;
    options.persistentFolder = dataFolder->persistent;
    options.seed = line->seed;
    options.today = line->date;
    // Each save or settings write that fails is told at once, beside the log's line.
    options.failedWriteOutput = [](std::string_view what) {
        std::fprintf(stderr, "dreadkin: %.*s\n", static_cast<int>(what.size()), what.data());
    };
    engine::Runtime runtime(options);
    RegisterGame(runtime);

    std::string scene = line->scene.empty() ? FirstSceneName() : line->scene;
    if (!runtime.scenes().Has(scene)) {
        std::fprintf(stderr, "dreadkin: no scene named '%s'\n", engine::Printable(scene).c_str());
        return 2;
    }

    // The windowed set only for --window: a headless run never touches a display or a sound device.
    std::unique_ptr<engine::Window> window;
    if (line->window) {
        window = engine::OpenWindow(runtime, engine::WindowOptions{}, error);
        if (!window) {
            std::fprintf(stderr, "dreadkin: cannot open the window: %s\n", error.c_str());
            return 2;
        }
    }
    ChooseInputMode(script ? &*script : nullptr, window && window->HasTouchScreen());
    runtime.LoadSceneNow(scene);

    auto feed = [&] {
        if (script) script->Feed(runtime.clock().realtimeSinceStartup() + line->dt, runtime.input());
    };
    // A window plays until it is closed unless a number of frames (or a script's length) is given.
    long frames = line->frames.value_or(window ? -1 : 600);
    if (scriptFrames) frames = *scriptFrames;
    if (window) {
        window->Run(line->dt, frames, feed);
    } else {
        for (long frame = 0; frame < frames && !engine::InterruptRequested(); ++frame) {
            feed();
            runtime.Step(line->dt);
        }
    }
    std::string screenshotRefused;
    if (!line->screenshotFile.empty())
        screenshotRefused = WriteScreenshotOfRun(engine::CaptureScreen(runtime), line->screenshotFile,
                                                 screenshotLanding, *dataFolder);
    const bool screenshotFailed = !screenshotRefused.empty();
    if (screenshotFailed) std::fprintf(stderr, "dreadkin: %s\n", screenshotRefused.c_str());
    // The window goes before the runtime, whose end writes the settings.
    window.reset();
    // The settings now rather than at the runtime's end, so that a failure counts in the exit code: 4
    // when any save or settings write failed, the progress since the last good one lost. That outweighs
    // a picture not written, which is on standard error all the same.
    runtime.settings().Save();
    if (runtime.failedWrites() > 0) return 4;
    return screenshotFailed ? 2 : 0;
}

#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.hpp"
#include "GameRegistration.hpp"
#include "InputMode.hpp"
#include "engine/InputScript.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Time.hpp"

int main(int argc, char** argv) {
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

    engine::RuntimeOptions options;
    options.screenWidth = line->screenWidth;
    options.screenHeight = line->screenHeight;
    options.dataRoot = line->dataDir.empty() ? engine::Paths::DefaultUserRoot() : line->dataDir;
    options.seed = line->seed;
    engine::Runtime runtime(options);
    RegisterGame(runtime);
    ChooseInputMode(script ? &*script : nullptr, false);

    std::string scene = line->scene.empty() ? FirstSceneName() : line->scene;
    if (!runtime.scenes().Has(scene)) {
        std::fprintf(stderr, "dreadkin: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    runtime.LoadSceneNow(scene);

    int frames = line->frames.value_or(600);
    if (!line->frames && script) frames = static_cast<int>((script->endTime() + 1.0f) / line->dt) + 1;
    for (int frame = 0; frame < frames; ++frame) {
        if (script) script->Feed(runtime.clock().realtimeSinceStartup() + line->dt, runtime.input());
        runtime.Step(line->dt);
    }
    if (!line->screenshotFile.empty() &&
        !engine::WritePng(engine::CaptureScreen(runtime), line->screenshotFile)) {
        std::fprintf(stderr, "dreadkin: cannot write the screenshot %s\n", line->screenshotFile.c_str());
        return 2;
    }
    return 0;
}

#include "ads/StartupScripts.hpp"

#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Routine.hpp"
#include "engine/Scenes.hpp"

namespace {

constexpr const char* kStartMenu = "StartMenuUI";

engine::Routine LoadStartMenuAfter(float seconds) {
    co_await engine::Seconds{seconds};
    engine::Scenes::Load(kStartMenu);
}

}  // namespace

void fenbianlv::Register(engine::ComponentKinds& kinds) {
    kinds.Register<fenbianlv>("fenbianlv");
}

void fenbianlv::Awake() {
    width = engine::Screen::Width();
    height = engine::Screen::Height();
    suowidth = 1080;
    if (width > suowidth) {
        // Integer division on purpose: a 1440-wide screen has factor 1 and keeps its size. The headless
        // screen has no window, so "full screen" has nothing to switch.
        const int factor = width / suowidth;
        engine::Screen::SetResolution(width / factor, height / factor);
        engine::Log("pingmu");
    }
    engine::Scenes::Load(kStartMenu);
}

void pingmu3::Register(engine::ComponentKinds& kinds) {
    kinds.Register<pingmu3>("pingmu3");
}

void pingmu3::Start() {
    width = engine::Screen::Width();
    height = engine::Screen::Height();
    engine::Screen::SetResolution(960, 640);
    StartRoutine(LoadStartMenuAfter(0.1f));
}

#include "GameRegistration.hpp"

#include "DemoTicker.hpp"
#include "engine/Runtime.hpp"

namespace dreadkin_app {

void RegisterGame(engine::Runtime& runtime) {
    runtime.content().Register<DemoTicker>("DemoTicker").Field("degreesPerSecond", &DemoTicker::degreesPerSecond);
    runtime.scenes().RegisterFile("EngineDemo");
}

std::string FirstSceneName() { return "EngineDemo"; }

}  // namespace dreadkin_app

#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace dreadkin_app {

// The one place where the game meets the engine: its behaviour kinds, templates and scenes.
void RegisterGame(engine::Runtime& runtime);
// The scene the executable starts in when none is named.
std::string FirstSceneName();

}  // namespace dreadkin_app

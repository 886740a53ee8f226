#include "FuzzGame.hpp"

#include <fstream>
#include <memory>
#include <sstream>

#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "engine/Runtime.hpp"
#include "weapons/WeaponFactory.hpp"

namespace fuzz_support {

std::string ShippedConfigText() {
    std::ifstream in(std::string(DREADKIN_FUZZ_ASSETS_DIR) + "/text/config.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void StartGameOnce() {
    static std::unique_ptr<engine::Runtime> runtime;
    if (runtime) return;
    engine::RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    runtime = std::make_unique<engine::Runtime>(options);
    // The progress makes its weapons through the factory the weapons register, as in the game.
    Dreadkin::WeaponFactory::RegisterWithWeapon();
    Dreadkin::GameApp::GetInstance().GetGameConfig().LoadFromText(ShippedConfigText());
}

}  // namespace fuzz_support

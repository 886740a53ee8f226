/*
 * Each test gets its game state built in layers: the base runtime first, then a reset GameApp,
 * then the object kinds, physics layers and input mapping, which are registered on that runtime.
 * StartGame afterwards puts a configuration text on the "ResourceConfig" object and runs Init.
 */
#include "GameFixture.hpp"

#include <fstream>
#include <sstream>

#include "battle/BattleRegistration.hpp"
#include "core/CoreRegistration.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "effects/EffectsRegistration.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "weapons/WeaponsRegistration.hpp"

namespace test_support {

void GameFixture::SetUp() {
    RuntimeFixture::SetUp();
    Dreadkin::GameApp::ResetInstanceForTests();
    Dreadkin::RegisterCoreKinds(runtime->content());
    Dreadkin::LoadPhysicsLayers(*runtime);
    Dreadkin::RegisterBattleKinds(runtime->content());
    Dreadkin::RegisterWeaponsKinds(runtime->content());
    // The characters' suits carry their glow.
    Dreadkin::RegisterEffectsKinds(runtime->content());
    Dreadkin::MapBattleInput(runtime->input());
}

void GameFixture::TearDown() {
    // Runs before the base TearDown, undoing SetUp in reverse, so GameApp is reset while the
    // runtime is still there.
    Dreadkin::GameApp::ResetInstanceForTests();
    RuntimeFixture::TearDown();
}

std::string GameFixture::ShippedConfigText() {
    std::ifstream in(std::string(DREADKIN_TEST_ASSETS_DIR) + "/text/config.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ResourceConfigScript& GameFixture::StartGame(const std::string& configText) {
    runtime->resources().AddText("test-config", configText);
    engine::Object* holder = engine::Object::Find("ResourceConfig");
    if (!holder) holder = engine::Object::Create("ResourceConfig");
    // Object and script are reused when present, so a second call in one test swaps the text
    // instead of adding another holder.
    auto* script = holder->GetComponent<ResourceConfigScript>();
    if (!script) script = holder->AddComponent<ResourceConfigScript>();
    script->configXml = runtime->resources().GetText("test-config");
    Dreadkin::GameApp::GetInstance().Init();
    return *script;
}

}  // namespace test_support

#include "core/GameApp.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/BinaryStream.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/Scenes.hpp"

namespace Dreadkin {

namespace {
// Process-wide like the kinds' registration: the same maker every time the battle registers.
AppBattle::Maker gBattleMaker = nullptr;
}  // namespace

std::unique_ptr<GameApp>& GameApp::Instance() {
    static std::unique_ptr<GameApp> instance;
    return instance;
}

GameApp& GameApp::GetInstance() {
    auto& instance = Instance();
    if (!instance) {
        instance.reset(new GameApp());
        instance->previousOrientation = DeviceOrientation::Portrait;
    }
    return *instance;
}

void GameApp::ResetInstanceForTests() {
    Instance().reset();
}

GameApp::GameApp() : gameConfig(std::make_unique<GameConfig>()), gameState(std::make_unique<GameState>()) {}

GameApp::~GameApp() = default;

void GameApp::Init() {
    LoadResource();
    LoadConfig();
    InitGameState();
}

void GameApp::LoadResource() {
    engine::Object* holder = engine::Object::Find("ResourceConfig");
    resourceConfig = holder ? holder->GetComponent<ResourceConfigScript>() : nullptr;
}

void GameApp::LoadConfig() {
    if (!gameConfig->IsLoaded()) gameConfig->LoadFromXML();
}

void GameApp::InitGameState() {
    gameState->Init();
}

void GameApp::RegisterBattle(AppBattle::Maker maker) {
    gBattleMaker = maker;
}

void GameApp::CreateScene() {
    if (!gBattleMaker) {
        engine::Log("GameApp: no battle is registered, the scene has no battle");
        battle.reset();
        return;
    }
    battle = gBattleMaker();
    if (battle) battle->Init(engine::Scenes::ActiveIndex() - 1);
}

void GameApp::Loop(float deltaTime) {
    if (battle) battle->DoLogic(deltaTime);
}

void GameApp::ClearScene() {
    battle.reset();
}

std::string GameApp::SaveFilePath() const {
    return engine::Paths::PersistentData() + "/" + kSaveFileName;
}

bool GameApp::HasSaveFile() const {
    std::error_code error;
    return std::filesystem::is_regular_file(SaveFilePath(), error);
}

std::string GameApp::KeepRefusedSaveFile() {
    namespace fs = std::filesystem;
    const std::string path = SaveFilePath();
    std::error_code error;
    if (!HasSaveFile()) return {};
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = path + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
        if (fs::exists(kept, error) || error) continue;
        fs::rename(path, kept, error);
        if (error) break;
        engine::Log(fmt::format("The damaged save is kept as {}", kept));
        return kept;
    }
    engine::Log(fmt::format("The damaged save {} could not be kept aside", path));
    return {};
}

bool GameApp::Save() {
    namespace fs = std::filesystem;
    const std::string folder = engine::Paths::PersistentData() + "/";
    const std::string path = SaveFilePath();
    std::error_code error;
    fs::create_directories(folder, error);

    BinaryWriter writer;
    gameState->SaveData(writer);
    // A crash or a full disk while writing must not cost the player the old save.
    const std::string temporary = path + ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(writer.bytes().data(), static_cast<std::streamsize>(writer.bytes().size()));
            out.close();
            written = !out.fail();
        }
    }
    if (written) {
        fs::rename(temporary, path, error);
        written = !error;
    }
    if (!written) {
        fs::remove(temporary, error);
        engine::Log(fmt::format("Save{} error", path));
        return false;
    }
    engine::Log(engine::Paths::PersistentData());
    return true;
}

bool GameApp::Load() {
    const std::string path = SaveFilePath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BinaryReader reader(bytes);
    if (in.bad() || !gameState->LoadData(reader)) {
        engine::Log(fmt::format("Load{} error", path));
        return false;
    }
    return true;
}

}  // namespace Dreadkin

#include "core/GameApp.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "core/BinaryStream.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/ReadFile.hpp"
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
    // Without the configuration every saved weapon would be unknown and a good save refused.
    if (!saveRead && gameConfig->IsLoaded()) {
        saveRead = true;
        Load();
    }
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
    const std::string path = SaveFilePath();
    if (!HasSaveFile()) return {};
    const std::string kept = engine::KeepFileAside(path, ".damaged");
    if (kept.empty()) {
        engine::Log(fmt::format("The damaged save {} could not be kept aside", engine::PrintablePath(path)));
        return {};
    }
    // Nothing is lost, but the player should know where his progress went and why.
    const std::string why =
        !saveRefusal || saveRefusal->empty() ? std::string() : fmt::format(" ({})", *saveRefusal);
    engine::LogNotice(
        fmt::format("The damaged save is kept as {}: it was not loaded{}, so the game goes on as a new one",
                    engine::PrintablePath(kept), why));
    saveRefusal.reset();
    return kept;
}

bool GameApp::Save() {
    const std::string path = SaveFilePath();
    std::error_code error;
    std::filesystem::create_directories(engine::Paths::PersistentData(), error);

    BinaryWriter writer;
    gameState->SaveData(writer);
    // A progress that would not load back (the debug key before the core has started, say) must not
    // replace the player's real one.
    if (std::string why; !gameState->CanLoad(writer.bytes(), &why)) {
        engine::Log(fmt::format("Save{} error", path));
        engine::LogFailedWrite(
            fmt::format("Save: the progress would not load back ({}), the save file is kept",
                        engine::Printable(why, 512)));
        return false;
    }
    // A file that could not be read may hold the player's progress: it is never replaced unread.
    if (saveUnreadable) {
        engine::Log(fmt::format("Save{} error", path));
        engine::LogFailedWrite(
            fmt::format("Save: {} could not be read, so it is not replaced", engine::PrintablePath(path)));
        return false;
    }
    // The file Load refused is kept before anything replaces it.
    if (saveRefusal && HasSaveFile() && KeepRefusedSaveFile().empty()) {
        engine::Log(fmt::format("Save{} error", path));
        engine::LogFailedWrite(
            fmt::format("Save: the damaged save {} could not be kept aside, so it is not replaced",
                        engine::PrintablePath(path)));
        return false;
    }
    saveRefusal.reset();
    if (engine::WriteOutcome written = engine::WriteFileAtomically(path, writer.bytes()); !written) {
        engine::Log(fmt::format("Save{} error", path));
        engine::LogFailedWrite(fmt::format("Save: {}", written.message));
        return false;
    }
    engine::Log(engine::Paths::PersistentData());
    return true;
}

bool GameApp::Load() {
    const std::string path = SaveFilePath();
    engine::ReadResult file = engine::ReadFileAtMost(path, kMaxSaveFileBytes);
    if (file.status == engine::ReadStatus::Missing) return false;
    std::string why = file.message;
    if (file) {
        BinaryReader reader(file.bytes);
        if (gameState->LoadData(reader, &why)) {
            saveRefusal.reset();
            saveUnreadable = false;
            return true;
        }
        // The reason may quote the file's own bytes.
        why = engine::Printable(why, 512);
    }
    // Permission denied, a FIFO, a folder: not known to be damaged, so neither kept aside nor replaced.
    const bool unreadable =
        file.status == engine::ReadStatus::Failed || file.status == engine::ReadStatus::NotAFile;
    saveUnreadable = unreadable;
    if (unreadable)
        saveRefusal.reset();
    else
        saveRefusal = why;
    engine::Log(fmt::format("Load{} error", path));
    engine::Log(fmt::format("Load: {}", why));
    return false;
}

}  // namespace Dreadkin

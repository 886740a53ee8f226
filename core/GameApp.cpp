#include "core/GameApp.hpp"

#include <fmt/format.h>

#include <functional>
#include <string>

#include "core/BinaryStream.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/HeldFolder.hpp"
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
    return engine::Paths::HeldPersistentData().HasRegularFile(kSaveFileName);
}

std::string GameApp::KeepRefusedSaveFile() {
    const std::string path = SaveFilePath();
    if (!HasSaveFile()) return {};
    const std::string kept =
        engine::KeepFileAsideIn(engine::Paths::HeldPersistentData(), kSaveFileName, ".damaged");
    if (kept.empty()) {
        engine::Log(fmt::format("The damaged save {} could not be kept aside", engine::PrintablePath(path)));
        return {};
    }
    // Nothing is lost, but the player should know where his progress went. Why it was not loaded was
    // told when it was read.
    if (saveRefusal)
        engine::LogNotice(fmt::format("The damaged save is kept as {}", engine::PrintablePath(kept)));
    else
        engine::LogNotice(
            fmt::format("The damaged save is kept as {}: it was not loaded, so the game goes on as a new one",
                        engine::PrintablePath(kept)));
    saveRefusal.reset();
    return kept;
}

bool GameApp::Save() {
    const std::string path = SaveFilePath();
    // The data folder's own characters stay out of the log as they are everywhere else.
    const std::string failedLine = fmt::format("Save{} error", engine::PrintablePath(path));

    BinaryWriter writer;
    gameState->SaveData(writer);
    // A progress that would not load back (the debug key before the core has started, say) must not
    // replace the player's real one.
    if (std::string why; !gameState->CanLoad(writer.bytes(), &why)) {
        engine::Log(failedLine);
        engine::LogFailedWrite(
            fmt::format("Save: the progress would not load back ({}), the save file is kept",
                        engine::Printable(why, 512)));
        return false;
    }
    // A file that could not be read may hold the player's progress: it is never replaced unread.
    if (saveUnreadable) {
        engine::Log(failedLine);
        engine::LogFailedWrite(
            fmt::format("Save: {} could not be read, so it is not replaced", engine::PrintablePath(path)));
        return false;
    }
    // The file Load refused is kept before anything replaces it.
    if (saveRefusal && HasSaveFile() && KeepRefusedSaveFile().empty()) {
        engine::Log(failedLine);
        engine::LogFailedWrite(
            fmt::format("Save: the damaged save {} could not be kept aside, so it is not replaced",
                        engine::PrintablePath(path)));
        return false;
    }
    saveRefusal.reset();
    // Into the folder held since the start: another game may have claimed what stands at its name now.
    if (engine::WriteOutcome written =
            engine::WriteFileAtomicallyIn(engine::Paths::HeldPersistentData(), kSaveFileName, writer.bytes());
        !written) {
        engine::Log(failedLine);
        engine::LogFailedWrite(fmt::format("Save: {}", written.message));
        return false;
    }
    engine::Log(engine::PrintablePath(engine::Paths::PersistentData()));
    return true;
}

bool GameApp::Load() {
    const std::string path = SaveFilePath();
    engine::ReadResult file =
        engine::ReadFileAtMostIn(engine::Paths::HeldPersistentData(), kSaveFileName, kMaxSaveFileBytes);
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
    engine::Log(fmt::format("Load{} error", engine::PrintablePath(path)));
    engine::Log(fmt::format("Load: {}", why));
    if (unreadable) {
        saveRefusal.reset();
        return false;
    }
    // Told once, at the first read, whether or not the run saves later: the continue button and the
    // pause panel's quit read the same file again, and that is no news.
    const std::size_t refused = std::hash<std::string>{}(file.bytes);
    if (!saveRefusal || *saveRefusal != why || refusedBytes != refused)
        engine::LogNotice(fmt::format("The save {} was not loaded ({}), so the game goes on as a new one",
                                      engine::PrintablePath(path), why));
    saveRefusal = why;
    refusedBytes = refused;
    return false;
}

}  // namespace Dreadkin

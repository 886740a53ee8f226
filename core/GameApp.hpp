#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/AppBattle.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

class ResourceConfigScript;

namespace Dreadkin {

class GameConfig;
class GameState;

enum class DeviceOrientation : int {
    Portrait = 0,
    PortraitUpsideDown = 1,
    LandscapeLeft = 2,
    LandscapeRight = 3
};

// The application singleton: owns the configuration, the progress and the current battle, and
// writes and reads the save file. It lives as long as the process and outlives engine runtimes, so
// it keeps only handles to scene objects.
class GameApp {
public:
    static constexpr const char* kSaveFileName = "MySavedGame.game";
    // A larger save file is refused unread: the game's own are a few hundred bytes.
    static constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

    static GameApp& GetInstance();
    // For tests only: drops the singleton so that the next GetInstance makes a fresh one.
    static void ResetInstanceForTests();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // LoadResource, LoadConfig, InitGameState; safe to call from every scene, any number of times. The
    // first call that finds the configuration also loads the save file when there is one, so that every
    // way into the game continues the player's progress.
    void Init();
    void LoadResource();
    // Reads the configuration document the first time only.
    void LoadConfig();
    void InitGameState();
    // How a battle is made; the battle library registers it with its kinds.
    static void RegisterBattle(AppBattle::Maker maker);
    // Makes a battle for the loaded battle scene, makes it current, then builds it. Without a
    // registered maker there is no battle (logged).
    void CreateScene();
    void Loop(float deltaTime);
    void ClearScene();
    // Writes the whole progress with engine::WriteFileAtomicallyIn, into the persistent folder held. False
    // and the old file kept, reported with engine::LogFailedWrite, when it could not be written, when the
    // progress is one that Load would refuse, or when the file there could not be read. A file that Load
    // refused is first kept aside (KeepRefusedSaveFile).
    bool Save();
    // False when there is no save file, or (logged) when it is unreadable, too large or invalid; the
    // progress then stays as it was. A file refused (too large or invalid) is told to the player
    // (engine::LogNotice) at its first refusal, not again while the same file is refused.
    bool Load();
    // True from a Load that refused the save file (too large or invalid) until it is kept aside or a
    // later Load succeeds.
    bool SaveRefused() const { return saveRefusal.has_value(); }
    // True from a Load that could not read the save file (permission denied, not a regular file) until
    // a later Load succeeds; no save replaces it meanwhile.
    bool SaveUnreadable() const { return saveUnreadable; }
    // The save file's full path.
    std::string SaveFilePath() const;
    bool HasSaveFile() const;
    // Moves a save file that Load refused out of the way, beside it under a name of its own
    // ("MySavedGame.game.damaged", then ".damaged2", ...), so that no later save overwrites its bytes, and
    // tells the player (engine::LogNotice) where. The new path, or empty (logged) when there is no file or
    // it could not be moved.
    std::string KeepRefusedSaveFile();

    // Null when the current scene has no "ResourceConfig".
    ResourceConfigScript* GetResourceConfig() const { return resourceConfig.get(); }
    GameConfig& GetGameConfig() { return *gameConfig; }
    GameState& GetGameState() { return *gameState; }
    // Null outside a battle. The battle library's GameScene::Current gives it as the battle sees it.
    AppBattle* GetBattle() const { return battle.get(); }
    // The battle scene's "GameApp" script that steps the battle; set by that script when it starts.
    engine::Behaviour* GetGameScript() const { return script.get(); }
    void SetGameScript(engine::Behaviour* gameScript) { script = gameScript; }

    DeviceOrientation PreviousOrientation() const { return previousOrientation; }
    void SetPreviousOrientation(DeviceOrientation o) { previousOrientation = o; }
    const std::string& DebugInfo() const { return debugInfo; }
    void SetDebugInfo(std::string info) { debugInfo = std::move(info); }

private:
    GameApp();
    static std::unique_ptr<GameApp>& Instance();

    engine::Handle<ResourceConfigScript> resourceConfig;
    std::unique_ptr<GameConfig> gameConfig;
    std::unique_ptr<GameState> gameState;
    std::unique_ptr<AppBattle> battle;
    DeviceOrientation previousOrientation = DeviceOrientation::Portrait;
    engine::Handle<engine::Behaviour> script;
    std::string debugInfo;
    bool saveRead = false;                   // the save file was looked for at the core's start
    std::optional<std::string> saveRefusal;  // why Load refused the file, printable, until it is kept aside
    std::size_t refusedBytes = 0;            // a hash of the refused file's bytes, told with saveRefusal
    bool saveUnreadable = false;
};

}  // namespace Dreadkin

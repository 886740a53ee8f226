#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Content.hpp"
#include "engine/HeldFolder.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/Routine.hpp"
#include "engine/Scenes.hpp"
#include "engine/Settings.hpp"
#include "engine/Time.hpp"

namespace engine {

class Object;
class Behaviour;
class AdService;
class VideoAdService;
class LeaderboardService;
class PhysicsWorld;

namespace detail {
// A fresh slot number for every kind of runtime-local state, the same for the whole process.
std::size_t NextLocalSlot();
}  // namespace detail
class AnimationSystem;
class AudioDevice;
class RenderDevice;
class ScreenOutput;

// The environment variable naming a folder whose files stand in for the game's own assets of the same
// path.
inline constexpr const char* kAssetOverlayVariable = "DREADKIN_ASSET_OVERLAY";

struct RuntimeOptions {
    int screenWidth = 960;
    int screenHeight = 640;
    // Root of the persistent and documents folders; empty means a fresh folder under the system's
    // temporary folder, removed with the runtime.
    std::string dataRoot;
    // The persistent folder as the caller holds it (a game that claimed its data folder); null: the
    // runtime opens the one under dataRoot at its start. Either way the saves and the settings go into
    // the folder held, whatever comes to stand at its name during the run.
    std::shared_ptr<const HeldFolder> persistentFolder;
    // Asset roots searched in order; empty means the folder named by the environment variable
    // kAssetOverlayVariable when it is set, then the project's source and generated assets.
    std::vector<std::string> assetRoots;
    std::uint32_t seed = 0;
    // Where log lines go from the first one on (null: stdout), and whether the sink keeps copies.
    std::function<void(std::string_view)> logOutput;
    bool captureLog = false;
    // Today's date as Application::Today answers it ("YYYY-MM-DD"); empty means the system's local date.
    std::string today;
    // False to build scenes and templates without running them: no behaviour is awakened, enabled or
    // started, so checking content runs none of the game's code.
    bool runBehaviours = true;
    // False for a runtime that only reads content: it makes no data folder (not even a fresh one) and
    // keeps its settings in memory; its persistent and documents paths are empty.
    bool dataFolder = true;
    // Where the player is told at once: each write that failed (LogFailedWrite) and each notice
    // (LogNotice). Null: standard error.
    std::function<void(std::string_view)> failedWriteOutput;
};

// Owns everything of one process (or of one test): objects, clock, input, scenes, resources,
// settings and the devices. The frame is Step; see its order below.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that the game-facing free functions use: the most recently constructed live one.
    static Runtime& Current();
    static Runtime* CurrentOrNull();
    // Different for every runtime made in this process, so that a cache of resource pointers can tell
    // when the runtime that owns them is gone (an address may be reused, this number never is).
    std::uint64_t instanceId() const { return instanceId_; }

    // One frame of `realDelta` seconds:
    //  1 clock, 2 input snapshot, 3 Start of new behaviours then touches on colliders,
    //  4 physics at fixed 0.02 s steps of game time, 5 Update, 6 routines, 7 animation,
    //  8 LateUpdate, 9 render then OnGUI, 10 deferred destroys then a requested scene load.
    void Step(float realDelta);

    Object* CreateObject(std::string name);
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    // Objects alive now, in creation order (destroyed ones stay listed until the end of their frame).
    const std::vector<Object*>& objects() const { return objectOrder_; }
    std::size_t behaviourCount() const;

    Clock& clock() { return clock_; }
    InputSystem& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    ResourceLibrary& resources() { return *resources_; }
    SettingsStore& settings() { return *settings_; }
    LogSink& log() { return log_; }
    RandomSource& random() { return random_; }
    ComponentKinds& content() { return kinds_; }
    PhysicsWorld& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }
    AudioDevice& audio() { return *audio_; }
    RenderDevice& render() { return *render_; }
    // The outside services: recording fakes until others are installed. Installing null puts a fresh fake
    // back. A service is replaced at once; callers reach it through here each time, never keep it.
    AdService& ads() { return *ads_; }
    VideoAdService& videoAds() { return *videoAds_; }
    LeaderboardService& leaderboard() { return *leaderboard_; }
    void SetAdService(std::unique_ptr<AdService> service);
    void SetVideoAdService(std::unique_ptr<VideoAdService> service);
    void SetLeaderboardService(std::unique_ptr<LeaderboardService> service);

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // Screen::SetResolution: the size, and the attached window (if any) follows it.
    void SetResolution(int width, int height, bool fullScreen);
    // Not owned; null detaches. It must outlive its attachment.
    void SetScreenOutput(ScreenOutput* output) { screenOutput_ = output; }
    const std::string& dataRoot() const { return options_.dataRoot; }
    const std::string& today() const { return options_.today; }
    // The persistent folder's name (for messages and the log) and the folder itself, held since the start.
    std::string persistentDataPath() const;
    const HeldFolder& persistentFolder() const { return *persistentFolder_; }
    std::string documentsPath() const;
    std::vector<std::string>& openedUrls() { return openedUrls_; }
    // What LogContentProblem reported, oldest first; the first kMaxContentProblems only.
    static constexpr std::size_t kMaxContentProblems = 200;
    const std::vector<std::string>& contentProblems() const { return contentProblems_; }
    void RecordContentProblem(std::string_view line);
    // Writes that LogFailedWrite reported: a save or the settings that did not reach the disk.
    int failedWrites() const { return failedWrites_; }
    void RecordFailedWrite(std::string_view line);
    // Gives the line to the output for the player, counting nothing.
    void TellPlayer(std::string_view line);

    // The game's state of kind T that belongs to this runtime: made (value-initialised) on first use and
    // destroyed with the runtime after its objects, so that a new runtime starts it fresh.
    template <class T>
    T& Local() {
        static const std::size_t slot = detail::NextLocalSlot();
        if (slot >= locals_.size()) locals_.resize(slot + 1);
        std::unique_ptr<LocalState>& state = locals_[slot];
        if (!state) state = std::make_unique<LocalOf<T>>();
        return static_cast<LocalOf<T>&>(*state).value;
    }

    // Runs the named scene's builder now (for tests and start-up), as a load at the end of a frame would.
    void LoadSceneNow(std::string_view name);

    // While a build is open, new behaviours wait for Awake and OnEnable until the outermost build ends,
    // so that a recipe's editor values are set first.
    void BeginBuild();
    void EndBuild();

    // --- used by Object and Behaviour ---
    void OnComponentAttached(Component& component);
    void OnActiveChanged(Object& object);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutines(const Behaviour& owner);
    void MarkSurvivor(Object& object);

private:
    struct LocalState {
        virtual ~LocalState() = default;
    };
    template <class T>
    struct LocalOf : LocalState {
        T value{};
    };
    struct RoutineEntry;
    struct DelayedDestroy {
        Handle<Object> object;
        float dueTime;
    };
    void RunStarts();
    void RunRoutines();
    void RunDestroys();
    void RunSceneLoad();
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& component);
    void TearDown(Component& component);
    void Awaken(Behaviour& behaviour);
    void UpdateEnabledState(Behaviour& behaviour);
    void RefreshRunnable(Behaviour& behaviour);
    void CompactLists();
    template <class Call>
    static void RunPass(const std::vector<Behaviour*>& list, Call call);

    RuntimeOptions options_;
    std::uint64_t instanceId_;
    Runtime* previous_ = nullptr;
    int screenWidth_, screenHeight_;
    LogSink log_;
    Clock clock_;
    InputSystem input_;
    SceneManager scenes_;
    RandomSource random_;
    ComponentKinds kinds_;
    std::unique_ptr<ResourceLibrary> resources_;
    std::shared_ptr<const HeldFolder> persistentFolder_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<RenderDevice> render_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<VideoAdService> videoAds_;
    std::unique_ptr<LeaderboardService> leaderboard_;
    ScreenOutput* screenOutput_ = nullptr;

    std::uint64_t nextSerial_ = 1;
    std::vector<std::unique_ptr<Object>> owned_;
    std::vector<Object*> objectOrder_;
    std::vector<Behaviour*> behaviours_;  // creation order; null where destroyed until compaction
    // The behaviours that override each per-frame callback, in creation order.
    std::vector<Behaviour*> updaters_, lateUpdaters_, guiDrawers_;
    std::vector<Behaviour*> unstarted_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    int buildDepth_ = 0;
    std::vector<Handle<Behaviour>> awaitingAwake_;
    bool listsDirty_ = false;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> contentProblems_;
    int failedWrites_ = 0;
    std::vector<std::unique_ptr<LocalState>> locals_;
};

}  // namespace engine

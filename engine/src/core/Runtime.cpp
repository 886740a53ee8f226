/*
 * Runs the engine: it owns the objects and services, steps the frame, drives behaviour callbacks
 * and routines, and carries out destruction and scene loads. Attached behaviours enter raw pointer
 * lists that the frame passes walk, and a cached runnable flag decides who is called. Destruction
 * is only requested during a frame; at its end RunDestroys makes the last calls, purges the lists
 * and then frees the memory. A pending scene load follows, once the old objects are gone. Builds
 * can be nested, and Awake and OnEnable wait until the outermost one closes. The current runtime
 * is a global that Step and LoadSceneNow set and put back.
 */
#include "engine/Runtime.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <filesystem>

#include "content/EngineKinds.hpp"
#include "engine/AdService.hpp"
#include "engine/AnimationSystem.hpp"
#include "engine/Audio.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Behaviour.hpp"
#include "engine/LeaderboardService.hpp"
#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Platform.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Texture.hpp"
#include "engine/VideoAdService.hpp"
#include "platform/DefaultPaths.hpp"

namespace engine {

namespace {
Runtime* gCurrent = nullptr;
std::atomic<std::uint64_t> gNextInstanceId{1};
std::atomic<std::size_t> gNextLocalSlot{0};
}  // namespace

std::size_t detail::NextLocalSlot() {
    // Slots are handed out as 0, 1, 2 and so on across every runtime in the process, and none is
    // given out twice.
    return gNextLocalSlot++;
}

struct Runtime::RoutineEntry {
    Handle<Behaviour> owner;
    // Compared by address in StopRoutines and not followed there; the handle above is what tells
    // whether the owner still exists.
    const Behaviour* ownerRaw = nullptr;
    Routine root;
    detail::RoutineChain chain;
    bool cancelled = false;
    // A cancelled entry stays in the list until the next sweep, so anything walking the list must
    // test this first.
    bool finished() const { return cancelled || chain.done; }
};

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      instanceId_(gNextInstanceId++),
      previous_(gCurrent),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight),
      random_(options_.seed) {
    // Made current before the services are built; previous_ keeps the one that was current, for
    // the destructor to put back.
    gCurrent = this;
    if (options_.logOutput) log_.SetOutput(options_.logOutput);
    log_.SetCapture(options_.captureLog);
    // Without a data folder the root is emptied and both path getters return empty strings. With
    // one but no root given, a scratch root is made, which the destructor removes. A root given by
    // the caller is kept as it is.
    if (!options_.dataFolder)
        options_.dataRoot.clear();
    else if (options_.dataRoot.empty())
        options_.dataRoot = MakeScratchDataRoot();
    if (options_.assetRoots.empty()) options_.assetRoots = DefaultAssetRoots();
    if (options_.dataFolder) {
        std::error_code ignored;
        // A failure to create the folders does not stop the start, as the error code is dropped.
        if (!options_.persistentFolder) std::filesystem::create_directories(persistentDataPath(), ignored);
        std::filesystem::create_directories(documentsPath(), ignored);
    }
    persistentFolder_ = options_.persistentFolder;
    // Opened only after the directory was created above. A folder handed in through the options is
    // used instead, and with no data folder an empty holder stands in, so the pointer is not null.
    if (!persistentFolder_)
        persistentFolder_ = std::make_shared<const HeldFolder>(
            options_.dataFolder ? HeldFolder::Open(persistentDataPath()) : HeldFolder());
    // The options give up their share, so they do not keep the folder held after the other holders
    // let go.
    options_.persistentFolder.reset();
    resources_ = std::make_unique<ResourceLibrary>(options_.assetRoots);
    settings_ = options_.dataFolder
                    ? std::make_unique<SettingsStore>(persistentFolder_, SettingsStore::kFileName)
                    : std::make_unique<SettingsStore>();
    physics_ = std::make_unique<PhysicsWorld>(*this);
    animation_ = std::make_unique<AnimationSystem>(*this);
    audio_ = std::make_unique<AudioDevice>(*this);
    render_ = std::make_unique<RenderDevice>(*this);
    ads_ = std::make_unique<FakeAdService>();
    videoAds_ = std::make_unique<FakeVideoAdService>();
    leaderboard_ = std::make_unique<FakeLeaderboardService>();
    RegisterEngineKinds(kinds_);
}

Runtime::~Runtime() {
    // The callbacks run below may ask for the current runtime, and another one may have been
    // current until now.
    gCurrent = this;
    settings_->Save();
    // Tear down as a quitting game does: every behaviour hears OnDisable and OnDestroy while
    // everything else still exists.
    for (Object* object : objectOrder_)
        if (!object->transform().parent()) Destroy(object);
    // The loop above only queued the roots; this call runs the callbacks and frees the trees.
    RunDestroys();
    routines_.clear();
    // An object created by an OnDestroy above was not queued, so it goes here without a TearDown.
    owned_.clear();
    // After the objects, whose OnDestroy may still reach the game's state.
    locals_.clear();
    // The services go after the objects: behaviours take their handlers off in OnDestroy.
    leaderboard_.reset();
    videoAds_.reset();
    ads_.reset();
    render_.reset();
    audio_.reset();
    animation_.reset();
    physics_.reset();
    // Only a scratch root is deleted; a folder chosen by the caller stays on disk.
    if (options_.dataFolder && IsScratchDataRoot(options_.dataRoot)) RemoveScratchDataRoot(options_.dataRoot);
    gCurrent = previous_;
}

Runtime& Runtime::Current() {
    assert(gCurrent && "no engine runtime");
    return *gCurrent;
}

Runtime* Runtime::CurrentOrNull() {
    return gCurrent;
}

void Runtime::SetScreenSize(int width, int height) {
    // Neither side can drop below 1, so a size of 0 by 720 becomes 1 by 720 and later divisions by
    // a side do not meet zero.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Runtime::SetResolution(int width, int height, bool fullScreen) {
    SetScreenSize(width, height);
    // Passes on the clamped sizes, not the arguments.
    if (screenOutput_) screenOutput_->SetResolution(screenWidth_, screenHeight_, fullScreen);
}

void Runtime::SetAdService(std::unique_ptr<AdService> service) {
    // Passing null brings back the fake service, so there is a service to call at any time between
    // construction and teardown.
    ads_ = service ? std::move(service) : std::make_unique<FakeAdService>();
}

void Runtime::SetVideoAdService(std::unique_ptr<VideoAdService> service) {
    videoAds_ = service ? std::move(service) : std::make_unique<FakeVideoAdService>();
}

void Runtime::SetLeaderboardService(std::unique_ptr<LeaderboardService> service) {
    leaderboard_ = service ? std::move(service) : std::make_unique<FakeLeaderboardService>();
}

std::string Runtime::persistentDataPath() const {
    return options_.dataFolder ? PersistentFolder(options_.dataRoot) : std::string();
}
std::string Runtime::documentsPath() const {
    return options_.dataFolder ? DocumentsFolder(options_.dataRoot) : std::string();
}

void Runtime::RecordFailedWrite(std::string_view line) {
    ++failedWrites_;
    TellPlayer(line);
}

void Runtime::TellPlayer(std::string_view line) {
    if (options_.failedWriteOutput) {
        options_.failedWriteOutput(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

void Runtime::RecordContentProblem(std::string_view line) {
    // Once the cap is reached further problems are dropped, so broken content cannot grow the list
    // without end.
    if (contentProblems_.size() < kMaxContentProblems) contentProblems_.emplace_back(line);
}

std::size_t Runtime::behaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b != nullptr; }));
}

// ---------------------------------------------------------------------------------------------
// The frame

template <class Call>
void Runtime::RunPass(const std::vector<Behaviour*>& list, Call call) {
    // Only those present when the pass begins: a behaviour added now waits for its Start.
    const std::size_t count = list.size();
    // Walks by index because a callback may attach a behaviour, which can move the vector's
    // storage and break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        // The flag is read just before each call, so a behaviour disabled by an earlier one in the
        // same pass is skipped.
        if (b && b->runnable_) call(*b);
    }
}

void Runtime::Step(float realDelta) {
    // Remembered so that a step made from inside another runtime's code gives that runtime back
    // its place.
    Runtime* outer = gCurrent;
    gCurrent = this;

    clock_.Advance(realDelta);
    input_.Snapshot(realDelta);
    // Starts come before the passes, so a behaviour that starts in this frame also gets its first
    // Update in it.
    RunStarts();
    physics_->DispatchTouches(input_.touches());
    // Physics and animation move by the clock's delta, while input and audio take the real one
    // passed in.
    physics_->Simulate(clock_.deltaTime());

    RunPass(updaters_, [](Behaviour& b) { b.Update(); });
    // Routines resume after every Update and before animation and LateUpdate, so LateUpdate sees
    // the results of all three.
    RunRoutines();
    animation_->Advance(clock_.deltaTime());
    RunPass(lateUpdaters_, [](Behaviour& b) { b.LateUpdate(); });
    audio_->Advance(realDelta);
    render_->Render();
    render_->BeginGui();
    RunPass(guiDrawers_, [](Behaviour& b) { b.OnGUI(); });
    render_->EndGui();
    // Freeing waits until the passes are over, as they hold raw pointers. The scene load comes
    // last so that no pass sees a half-replaced scene.
    RunDestroys();
    RunSceneLoad();

    gCurrent = outer;
}

void Runtime::RunStarts() {
    // Behaviours created by a Start run get their own Start in the same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* b = unstarted_[i];
        // A behaviour that is not ready, such as a disabled one, keeps its slot and is looked at
        // again next frame.
        if (!b || b->started_ || !b->awoken_ || b->destroyRequested() || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        // The slot is emptied, not erased, so the indexes hold while Start may append more. Both
        // marks are set before the call, so a nested look at this behaviour does not start it
        // again.
        unstarted_[i] = nullptr;
        b->Start();
        // Start may have disabled or destroyed its own behaviour, so the flag is worked out from
        // the state it left.
        RefreshRunnable(*b);
    }
    std::erase(unstarted_, nullptr);
}

void Runtime::RunRoutines() {
    const std::uint64_t frame = clock_.frameCount();
    const float now = clock_.time();
    // A resumed routine may start another, which appends to the list. The entries sit on the heap,
    // so the entry pointer stays good even if the vector moves.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* entry = routines_[i].get();
        if (entry->finished()) continue;
        Behaviour* owner = entry->owner.get();
        // A routine ends for good when its owner is gone, doomed or inactive; activating the
        // object again does not revive it. Merely disabling the behaviour does not stop it.
        if (!owner || owner->destroyRequested() || !owner->object().activeInHierarchy()) {
            entry->cancelled = true;
            continue;
        }
        auto& promise = entry->chain.leaf.promise();
        bool ready = false;
        switch (promise.wait) {
            case detail::RoutinePromise::Wait::None:
            case detail::RoutinePromise::Wait::Frame:
                // A routine that suspended in frame 10 is ready from frame 11, so it cannot go
                // round twice in one frame.
                ready = frame > promise.suspendedAtFrame;
                break;
            case detail::RoutinePromise::Wait::Time:
                // Both tests must pass: a wait of zero seconds still lasts until the next frame.
                ready = frame > promise.suspendedAtFrame && now >= promise.resumeAtTime;
                break;
            case detail::RoutinePromise::Wait::Condition:
                // An empty condition counts as met. The frame test comes first, so the condition
                // is not called in the frame that set it.
                ready = frame > promise.suspendedAtFrame && (!promise.condition || promise.condition());
                break;
        }
        if (ready) entry->chain.leaf.resume();
    }
    // Swept only after the loop, since erasing inside it would shift entries not yet visited.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished(); });
}

void Runtime::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return;
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = &owner;
    entry->ownerRaw = &owner;
    entry->root = std::move(routine);
    entry->chain.leaf = entry->root.handle();
    // The promise keeps the address of the chain inside the entry, so the entry must not move.
    // That is why the list holds pointers to entries.
    entry->root.handle().promise().chain = &entry->chain;
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    // The first part runs inside this call, up to the first wait. The entry is listed beforehand
    // so that StopRoutines can find it if the routine stops its owner's routines.
    raw->chain.leaf.resume();
}

void Runtime::StopRoutines(const Behaviour& owner) {
    for (auto& entry : routines_)
        if (entry->ownerRaw == &owner) entry->cancelled = true;
}

// ---------------------------------------------------------------------------------------------
// Objects and behaviours

Object* Runtime::CreateObject(std::string name) {
    // Serials rise in order of creation and are not reused within a runtime.
    auto object = std::make_unique<Object>(*this, std::move(name), nextSerial_++);
    Object* raw = object.get();
    owned_.push_back(std::move(object));
    objectOrder_.push_back(raw);
    return raw;
}

void Runtime::OnComponentAttached(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) return;
    behaviours_.push_back(behaviour);
    unstarted_.push_back(behaviour);
    // The callback bits place a behaviour only in the passes it takes part in, and are read just
    // this once, so they must be set before it is attached.
    if (behaviour->callbacks_ & Behaviour::kUpdate) updaters_.push_back(behaviour);
    if (behaviour->callbacks_ & Behaviour::kLateUpdate) lateUpdaters_.push_back(behaviour);
    if (behaviour->callbacks_ & Behaviour::kOnGUI) guiDrawers_.push_back(behaviour);
    if (buildDepth_ > 0) {
        // While a build is open the object may still lack its place, parent or other components,
        // so Awake waits for EndBuild.
        awaitingAwake_.emplace_back(behaviour);
        return;
    }
    // On an inactive object nothing runs yet; OnActiveChanged wakes the behaviour when the object
    // first becomes active.
    if (component.object().activeInHierarchy()) {
        Awaken(*behaviour);
        UpdateEnabledState(*behaviour);
    }
}

void Runtime::Awaken(Behaviour& behaviour) {
    if (behaviour.awoken_ || !options_.runBehaviours) return;
    // Set before the call so that an Awake which toggles its own object does not run again. With
    // runBehaviours off it stays false, which also keeps Start and the frame passes away.
    behaviour.awoken_ = true;
    behaviour.Awake();
}

void Runtime::RefreshRunnable(Behaviour& behaviour) {
    // Caches the whole test for the frame passes. It must be refreshed whenever one of its inputs
    // changes, or a pass would go by the old answer.
    behaviour.runnable_ = behaviour.started_ && behaviour.enabled_ && !behaviour.destroyRequested() &&
                          behaviour.object().activeInHierarchy();
}

void Runtime::UpdateEnabledState(Behaviour& behaviour) {
    RefreshRunnable(behaviour);
    if (!behaviour.awoken_ || behaviour.destroyRequested()) return;
    bool shouldBeEnabled = behaviour.enabled_ && behaviour.object().activeInHierarchy();
    // enabledCalled_ pairs the callbacks: OnDisable comes only after an OnEnable, and neither
    // repeats without the other in between. It changes before the call, so a callback that toggles
    // the behaviour sees the new state.
    if (shouldBeEnabled && !behaviour.enabledCalled_) {
        behaviour.enabledCalled_ = true;
        behaviour.OnEnable();
    } else if (!shouldBeEnabled && behaviour.enabledCalled_) {
        behaviour.enabledCalled_ = false;
        behaviour.OnDisable();
    }
}

void Runtime::OnActiveChanged(Object& object) {
    // This first loop brings every flag up to date before any callback runs, so no callback meets
    // a sibling with a stale one. Going inactive also cancels routines.
    for (const auto& c : object.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        RefreshRunnable(*b);
        if (!object.activeInHierarchy()) StopRoutines(*b);
    }
    if (buildDepth_ > 0) return;
    // Index loop: OnEnable may add components to this object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b) continue;
        // A behaviour that was inactive since it was attached gets its Awake here, before
        // OnEnable.
        if (object.activeInHierarchy()) Awaken(*b);
        UpdateEnabledState(*b);
    }
}

void Runtime::OnBehaviourEnabledChanged(Behaviour& behaviour) {
    RefreshRunnable(behaviour);
    // The flag is kept right during a build, but OnEnable and OnDisable are left to EndBuild.
    if (buildDepth_ > 0) return;
    UpdateEnabledState(behaviour);
}

void Runtime::BeginBuild() {
    ++buildDepth_;
}

void Runtime::EndBuild() {
    // Only the outermost end goes on: with two builds open the first call takes the depth from 2
    // to 1 and returns. A call without a matching begin does nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Handle<Behaviour>> pending;
    // Taking the list away first lets an Awake open a build of its own, which fills a fresh list.
    pending.swap(awaitingAwake_);
    for (auto& handle : pending) {
        Behaviour* b = handle.get();
        // An earlier Awake may have removed or deactivated a later behaviour. An inactive one is
        // woken when its object becomes active.
        if (!b || !b->object().activeInHierarchy()) continue;
        Awaken(*b);
        UpdateEnabledState(*b);
    }
}

void Runtime::MarkSurvivor(Object& object) {
    object.survivesSceneLoad_ = true;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Runtime::Destroy(Object* object, float delaySeconds) {
    if (!object || object->destroyRequested_) return;
    if (delaySeconds > 0.0f) {
        // Due by the game clock: a delay of 2.5 asked for at time 10 falls due at 12.5 and is
        // carried out by the first RunDestroys at or after that. The object is not marked until
        // then.
        delayedDestroys_.push_back({object, clock_.time() + delaySeconds});
        return;
    }
    // The mark makes a second request do nothing, so an object enters the queue once.
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    // Other code takes the transform for granted, and it also links the object to its parent and
    // children.
    if (component == &component->object().transform()) {
        Log("Destroy: a transform goes only with its object");
        return;
    }
    component->destroyRequested_ = true;
    componentDestroyQueue_.push_back(component);
}

namespace {
void MarkTree(Object& object, std::vector<Object*>& out) {
    // Parents come before their children, and so do their last calls.
    out.push_back(&object);
    for (Transform* child : object.transform().children())
        MarkTree(child->object(), out);
}
}  // namespace

// A behaviour's last calls: OnDisable if it was enabled, OnDestroy if it had awoken.
void Runtime::TearDown(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    // Cleared first, so no pass calls the behaviour from here on.
    b->runnable_ = false;
    StopRoutines(*b);
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
    // A behaviour that never awoke hears nothing, as it has nothing to undo.
    if (b->awoken_) b->OnDestroy();
}

void Runtime::DestroyComponentNow(Component& component) {
    TearDown(component);
    listsDirty_ = true;
}

void Runtime::DestroyNow(Object& object) {
    std::vector<Object*> tree;
    // The tree is gathered before any callback runs, so reparenting in OnDisable or OnDestroy
    // cannot disturb the walk.
    MarkTree(object, tree);
    for (Object* o : tree) {
        o->destroyRequested_ = true;
        // Walks by index and rereads the size, because a callback may add a component to the
        // object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyRequested_ = true;
            TearDown(*c);
        }
    }
    listsDirty_ = true;
}

void Runtime::RunDestroys() {
    const float now = clock_.time();
    for (auto& delayed : delayedDestroys_) {
        Object* o = delayed.object.get();
        if (o && delayed.dueTime <= now && !o->destroyRequested_) {
            o->destroyRequested_ = true;
            destroyQueue_.push_back(o);
        }
    }
    // Drops entries that were just queued, were destroyed by other means, or whose object no
    // longer exists.
    std::erase_if(delayedDestroys_, [now](const DelayedDestroy& d) {
        return !d.object || d.object->destroyRequested() || d.dueTime <= now;
    });
    // OnDestroy may ask for more destruction; it all happens in this frame.
    std::vector<Object*> doomedRoots;
    std::vector<Component*> doomedComponents;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Object*> objects;
        // The queue is swapped out because the callbacks may add to it; what they add is taken by
        // the next round.
        objects.swap(destroyQueue_);
        for (Object* o : objects) {
            DestroyNow(*o);
            doomedRoots.push_back(o);
        }
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            // The object's own teardown has already covered this component or will, and its memory
            // goes with the object.
            if (c->object().destroyRequested_) continue;
            DestroyComponentNow(*c);
            doomedComponents.push_back(c);
        }
    }
    // With nothing torn down there are no dead pointers, so an ordinary frame skips the sweeps.
    if (!listsDirty_) return;
    listsDirty_ = false;

    // The raw pointer lists are purged while the behaviours still exist, since this test reads the
    // behaviour itself. Freeing comes after.
    auto isDead = [](const Behaviour* b) { return !b || b->destroyRequested(); };
    std::erase_if(behaviours_, isDead);
    std::erase_if(unstarted_, isDead);
    std::erase_if(updaters_, isDead);
    std::erase_if(lateUpdaters_, isDead);
    std::erase_if(guiDrawers_, isDead);
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        return e->finished() || !e->owner || e->owner->destroyRequested();
    });
    for (Component* c : doomedComponents) {
        auto& list = c->object().components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (Object* root : doomedRoots) {
        Transform* parent = root->transform().parent();
        // Only a parent that stays needs its child list mended; a doomed parent goes away together
        // with its list.
        if (parent && !parent->object().destroyRequested_) {
            Transform& t = root->transform();
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
            // The colliders and bodies below go with the subtree; the ancestors that stay stop counting
            // them now, as the subtree's own teardown no longer reaches them.
            if (t.physicsBelow_) {
                auto& list = parent->physicsChildren_;
                list.erase(std::remove(list.begin(), list.end(), &t), list.end());
                // If the subtree holds 3 and the parent counted 5, the parent and the ancestors
                // above it each drop by 3.
                parent->ChangePhysicsBelow(-t.physicsBelow_);
            }
            t.parent_ = nullptr;
        }
    }
    // Must come before the next line: it reads the mark through raw pointers, which dangle once
    // owned_ lets the objects go.
    std::erase_if(objectOrder_, [](Object* o) { return o->destroyRequested_; });
    std::erase_if(owned_, [](const std::unique_ptr<Object>& o) { return o->destroyRequested_; });
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Runtime::RunSceneLoad() {
    // A negative index means that no load was asked for.
    if (scenes_.pending_ < 0) return;
    int index = scenes_.pending_;
    // Cleared before any callback, so a load requested by an OnDestroy or by the builder stays
    // pending for a later call.
    scenes_.pending_ = -1;
    for (Object* o : objectOrder_)
        if (!o->transform().parent() && !o->survivesSceneLoad_) Destroy(o);
    // The old scene is fully gone before the new one is built, so lookups made by the builder find
    // only survivors and new objects.
    RunDestroys();
    const auto& entry = scenes_.scenes_[static_cast<std::size_t>(index)];
    // Set before the build, so an Awake that asks for the active scene gets the new one.
    scenes_.activeName_ = entry.name;
    scenes_.activeIndex_ = index;
    BeginBuild();
    entry.builder(*this);
    EndBuild();
}

void Runtime::LoadSceneNow(std::string_view name) {
    Runtime* outer = gCurrent;
    gCurrent = this;
    auto index = scenes_.IndexOf(name);
    if (!index) {
        Log(fmt::format("LoadScene: no scene named '{}'", name));
    } else {
        // Loads at once instead of at the end of a step, and replaces any load still pending. The
        // current runtime is restored on the failure path too.
        scenes_.pending_ = *index;
        RunSceneLoad();
    }
    gCurrent = outer;
}

}  // namespace engine

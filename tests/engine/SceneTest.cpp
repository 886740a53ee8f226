/*
 * Tests scene registration and the moment at which a requested scene replaces the current one.
 * Behaviours write their callbacks to one shared list, which each test starts with empty, and the
 * tests compare that list after a step. A load asked for during Update only leaves a request; the
 * frame runs through LateUpdate, then the old objects go and the new scene is built. LoadSceneNow,
 * by contrast, switches within the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Object.hpp"
#include "engine/Scenes.hpp"

namespace {

using engine::Behaviour;
using engine::Object;

// Global because the behaviours that write to it are destroyed during the step whose events are
// compared.
std::vector<std::string> gEvents;

class Loader : public Behaviour {
public:
    using Behaviour::Behaviour;
    void Update() override {
        gEvents.push_back("Update");
        // Loader is still alive after this call, and its LateUpdate runs in the same frame.
        engine::Scenes::Load("Second");
    }
    void LateUpdate() override { gEvents.push_back("LateUpdate"); }
    void OnDestroy() override { gEvents.push_back("Loader.OnDestroy"); }
};

class Newcomer : public Behaviour {
public:
    using Behaviour::Behaviour;
    void Awake() override { gEvents.push_back("Newcomer.Awake"); }
    void Start() override { gEvents.push_back("Newcomer.Start"); }
};

class SceneTest : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        gEvents.clear();
        // Registering only stores the builder, so the order of these two calls sets the indices 0
        // and 1 and creates no objects.
        runtime->scenes().Register("First", [](engine::Runtime& rt) {
            rt.CreateObject("loader")->AddComponent<Loader>();
            rt.CreateObject("plain");
        });
        runtime->scenes().Register("Second", [](engine::Runtime& rt) {
            rt.CreateObject("newcomer")->AddComponent<Newcomer>();
        });
    }
};

TEST_F(SceneTest, BuildIndicesFollowRegistration) {
    EXPECT_EQ(runtime->scenes().IndexOf("First"), 0);
    EXPECT_EQ(runtime->scenes().IndexOf("Second"), 1);
    // An unregistered name gives an empty result; a number such as -1 would count as true here.
    EXPECT_FALSE(runtime->scenes().IndexOf("Third"));
    runtime->LoadSceneNow("Second");
    EXPECT_EQ(engine::Scenes::ActiveName(), "Second");
    EXPECT_EQ(engine::Scenes::ActiveIndex(), 1);
}

TEST_F(SceneTest, LoadRequestedDuringUpdateRunsAfterLateUpdateAndKeepsSurvivors) {
    runtime->LoadSceneNow("First");
    Object* keeper = runtime->CreateObject("keeper");
    Object* keeperChild = runtime->CreateObject("keeperChild");
    keeperChild->transform().SetParent(&keeper->transform());
    // Only the parent is marked. Its child has to survive through the link to it.
    Object::DontDestroyOnLoad(keeper);
    // Handles are taken before the step, since a plain pointer to an object that goes with its
    // scene could not be tested afterwards.
    engine::Handle<Object> plain(Object::Find("plain"));
    engine::Handle<Object> child(keeperChild);

    runtime->Step(0.1f);
    // The old scene is torn down before the new one is built. Awake runs during the building, but
    // Start waits for the next step.
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"Update", "LateUpdate", "Loader.OnDestroy", "Newcomer.Awake"}));
    EXPECT_EQ(engine::Scenes::ActiveName(), "Second");
    EXPECT_FALSE(plain);
    EXPECT_TRUE(child) << "children of a survivor survive with it";
    EXPECT_NE(Object::Find("keeper"), nullptr);
    gEvents.clear();
    runtime->Step(0.1f);
    // No Update appears, so the loader is really gone and does not ask for the scene again.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Newcomer.Start"}));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    runtime->LoadSceneNow("First");
    engine::Scenes::Load("Nowhere");
    EXPECT_TRUE(LogContains("no scene named 'Nowhere'"));
    // A refused name must leave no request behind that a later step would act on.
    EXPECT_FALSE(runtime->scenes().loadPending());
}

}  // namespace

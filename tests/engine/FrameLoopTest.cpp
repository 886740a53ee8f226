/*
 * Steps the runtime frame by frame and checks when behaviour callbacks run and when objects go
 * away. A Recorder appends its label and the callback's name to one shared list, which the tests
 * compare with the expected sequence. Creating an object and adding a component already produces
 * events, so a test that is about a later phase clears the list first. Lifetimes are watched
 * through handles, which turn false once their target is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/Time.hpp"

namespace {

using engine::Behaviour;
using engine::Object;

// Shared by all recorders, so its order is the order of calls across objects. It outlives a single
// test and must be cleared for each.
std::vector<std::string> gEvents;

class Recorder : public Behaviour {
public:
    using Behaviour::Behaviour;
    std::string label = "r";
    void Awake() override { gEvents.push_back(label + ".Awake"); }
    void OnEnable() override { gEvents.push_back(label + ".OnEnable"); }
    void OnDisable() override { gEvents.push_back(label + ".OnDisable"); }
    void Start() override { gEvents.push_back(label + ".Start"); }
    void Update() override { gEvents.push_back(label + ".Update"); }
    void LateUpdate() override { gEvents.push_back(label + ".LateUpdate"); }
    void OnGUI() override { gEvents.push_back(label + ".OnGUI"); }
    void OnDestroy() override { gEvents.push_back(label + ".OnDestroy"); }
};

class FrameLoopTest : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        gEvents.clear();
    }
    // On an active object the label arrives too late for Awake and OnEnable, which are recorded
    // under the default "r". Tests that tell recorders apart look only at what follows.
    Recorder* AddRecorder(const std::string& objectName, const std::string& label) {
        Object* o = runtime->CreateObject(objectName);
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(FrameLoopTest, CallbacksFollowTheFrameOrder) {
    Object* o = runtime->CreateObject("a");
    o->AddComponent<Recorder>();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    gEvents.clear();

    class RoutineMarker : public Behaviour {
    public:
        using Behaviour::Behaviour;
        // Runs in the first step. The loop goes as far as its first NextFrame and records nothing
        // in that frame.
        void Start() override { StartRoutine(Loop()); }
        engine::Routine Loop() {
            for (;;) {
                co_await engine::NextFrame{};
                // Reached from the second step on, after the Updates and before the LateUpdates,
                // which is why two steps give a single "routine".
                gEvents.push_back("routine");
            }
        }
    };
    runtime->CreateObject("b")->AddComponent<RoutineMarker>();
    runtime->Step(0.1f);
    runtime->Step(0.1f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.OnGUI", "r.Update",
                                                 "routine", "r.LateUpdate", "r.OnGUI"}));
}

TEST_F(FrameLoopTest, UpdateFollowsCreationOrder) {
    AddRecorder("first", "1");
    AddRecorder("second", "2");
    AddRecorder("third", "3");
    // Uses up the Start calls, so that the second step shows a plain frame.
    runtime->Step(0.1f);
    gEvents.clear();
    runtime->Step(0.1f);
    // Each callback goes through all the objects before the next kind begins; an object does not
    // run its whole frame in one go.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"1.Update", "2.Update", "3.Update", "1.LateUpdate",
                                                 "2.LateUpdate", "3.LateUpdate", "1.OnGUI", "2.OnGUI", "3.OnGUI"}));
}

TEST_F(FrameLoopTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Behaviour {
    public:
        using Behaviour::Behaviour;
        // Without this the second step would add another recorder and mix its events with those
        // checked below.
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            auto* r = object().AddComponent<Recorder>();
            r->label = "late";
        }
    };
    runtime->CreateObject("s")->AddComponent<Spawner>();
    runtime->Step(0.1f);
    // Awake and OnEnable ran inside AddComponent, before the label was set.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    gEvents.clear();
    runtime->Step(0.1f);
    // Guards the two index accesses that follow.
    ASSERT_GE(gEvents.size(), 2u);
    EXPECT_EQ(gEvents[0], "late.Start");
    EXPECT_EQ(gEvents[1], "late.Update");
}

TEST_F(FrameLoopTest, DestroyedObjectAnswersUntilTheEndOfItsFrame) {
    class Killer : public Behaviour {
    public:
        using Behaviour::Behaviour;
        // A handle and not a plain pointer: it reads as false after the victim is gone, so later
        // Updates do not touch it.
        engine::Handle<Object> victim;
        void Update() override {
            if (victim) Object::Destroy(victim.get());
        }
    };
    // Created before the victim, so its Update comes first and the victim is already marked when
    // its own turn comes.
    auto* killer = runtime->CreateObject("killer")->AddComponent<Killer>();
    Recorder* victim = AddRecorder("victim", "v");
    killer->victim = &victim->object();
    engine::Handle<Object> handle(&victim->object());
    engine::Handle<Recorder> component(victim);
    runtime->Step(0.1f);  // Start, and the victim is destroyed during this frame
    // The victim came later in creation order, so it still had its Update and LateUpdate.
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "v.Update"), gEvents.end());
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "v.LateUpdate"), gEvents.end());
    // Destruction waits until the other callbacks of the frame are over, which makes this the last
    // event.
    EXPECT_EQ(gEvents.back(), "v.OnDestroy");
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_FALSE(component);
    EXPECT_EQ(Object::Find("victim"), nullptr);
}

TEST_F(FrameLoopTest, DestroyAfterDelayCountsGameTime) {
    Object* o = runtime->CreateObject("timed");
    engine::Handle<Object> handle(o);
    Object::Destroy(o, 1.0f);
    // 9 steps of 0.1 s make 0.9 s, just short of the delay of 1 s.
    StepFrames(9, 0.1f);
    EXPECT_TRUE(handle);
    engine::Time::SetScale(0.0f);
    StepFrames(20, 0.1f);
    EXPECT_TRUE(handle) << "a paused game does not run down the delay";
    engine::Time::SetScale(1.0f);
    // Two steps bring the game time to 1.1 s. One would land on the limit itself, where the
    // rounding of summed floats could decide the result.
    StepFrames(2, 0.1f);
    EXPECT_FALSE(handle);
}

// What counts is enabled and active together. The first call turns that off, the second changes
// nothing more, and enabling again has no effect while the object is inactive.
TEST_F(FrameLoopTest, DisablingAndDeactivatingCallOnDisableOnce) {
    Recorder* r = AddRecorder("o", "r");
    gEvents.clear();
    r->SetEnabled(false);
    r->object().SetActive(false);
    r->SetEnabled(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.OnDisable"}));
    // Only now do both conditions hold again, so OnEnable comes here.
    r->object().SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(FrameLoopTest, InactiveObjectAwakesWhenFirstActivated) {
    Object* parent = runtime->CreateObject("parent");
    parent->SetActive(false);
    Object* child = runtime->CreateObject("child");
    // Parented before the component is added: the child's own flag is still on, but the inactive
    // parent holds back Awake.
    child->transform().SetParent(&parent->transform());
    auto* r = child->AddComponent<Recorder>();
    EXPECT_TRUE(gEvents.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    runtime->Step(0.1f);
    EXPECT_TRUE(gEvents.empty()) << "no Start or Update while inactive";
    parent->SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Activation brought Awake and OnEnable at once; Start waits for the next step.
    runtime->Step(0.1f);
    EXPECT_TRUE(r->started());
}

}  // namespace

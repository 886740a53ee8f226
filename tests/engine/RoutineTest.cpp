/*
 * Tests routines, coroutines that a behaviour starts and the runtime resumes as frames pass. The
 * behaviour's routines append a mark on either side of each wait, and the tests compare the marks
 * after a chosen number of steps to see when each part ran. Waits in seconds follow game time,
 * which the time scale can stop, while frame waits count steps. The later tests cover what ends a
 * routine: deactivating or destroying its object, but not disabling the behaviour.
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
using engine::Routine;

class Waiter : public Behaviour {
public:
    using Behaviour::Behaviour;
    std::vector<std::string> marks;
    Routine WaitTwoSeconds() {
        marks.push_back("begin");
        co_await engine::Seconds{2.0f};
        marks.push_back("after 2 s");
    }
    Routine Inner() {
        marks.push_back("inner begin");
        co_await engine::NextFrame{};
        marks.push_back("inner end");
    }
    Routine Outer() {
        marks.push_back("outer begin");
        // The inner routine starts at once, up to its own first wait, and this one stays suspended
        // until the inner has finished.
        co_await Inner();
        marks.push_back("outer end");
    }
    // Counts its resumptions into `ticks`, which outlives the behaviour; `ended` turns true when the
    // routine's frame is freed.
    Routine CountInto(int& ticks, bool& ended) {
        // This local lives in the coroutine's frame. The loop below never leaves by itself, so the
        // destructor runs only when the frame is destroyed from outside.
        struct OnEnd {
            bool& ended;
            ~OnEnd() { ended = true; }
        } onEnd{ended};
        for (;;) {
            co_await engine::NextFrame{};
            ++ticks;
        }
    }
    Routine Forever() {
        for (;;) {
            co_await engine::NextFrame{};
            marks.push_back("tick");
        }
    }
};

class RoutineTest : public test_support::RuntimeFixture {
protected:
    // Belongs to its object, so it dangles once that object is destroyed.
    Waiter* waiter = nullptr;
    void SetUp() override {
        // The base has to run first, as the runtime used on the next line comes from it.
        RuntimeFixture::SetUp();
        waiter = runtime->CreateObject("w")->AddComponent<Waiter>();
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnce) {
    waiter->StartRoutine(waiter->WaitTwoSeconds());
    // No step has been made: StartRoutine itself runs the body up to its first wait.
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, TimedWaitHoldsWhileTheTimeScaleIsZero) {
    waiter->StartRoutine(waiter->WaitTwoSeconds());
    StepFrames(10, 0.1f);  // 1 s
    engine::Time::SetScale(0.0f);
    StepFrames(100, 0.1f);  // 10 s of real time, none of game time
    EXPECT_EQ(waiter->marks.size(), 1u);
    EXPECT_FLOAT_EQ(engine::Time::Now(), 1.0f);
    engine::Time::SetScale(1.0f);
    // Game time reaches about 1.9 s, short of the 2 s. The next two steps take it to about 2.1, so
    // the test does not depend on whether twenty steps of 0.1 round to just under or just over 2.
    StepFrames(9, 0.1f);
    EXPECT_EQ(waiter->marks.size(), 1u);
    StepFrames(2, 0.1f);
    EXPECT_EQ(waiter->marks.back(), "after 2 s");
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeItsCallerGoesOn) {
    waiter->StartRoutine(waiter->Outer());
    EXPECT_EQ(waiter->marks, (std::vector<std::string>{"outer begin", "inner begin"}));
    // A single step finishes both: the caller goes on in the same frame in which the inner routine
    // ends.
    runtime->Step(0.1f);
    EXPECT_EQ(waiter->marks,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(RoutineTest, EndsWithDeactivationButNotWithDisabling) {
    waiter->StartRoutine(waiter->Forever());
    runtime->Step(0.1f);
    EXPECT_EQ(waiter->marks.size(), 1u);
    waiter->SetEnabled(false);
    runtime->Step(0.1f);
    EXPECT_EQ(waiter->marks.size(), 2u) << "a disabled behaviour's routine goes on";
    // Off and on again with no step between, so ending the routine cannot wait for the next frame
    // to notice.
    waiter->object().SetActive(false);
    waiter->object().SetActive(true);
    StepFrames(3, 0.1f);
    EXPECT_EQ(waiter->marks.size(), 2u) << "deactivation ended it for good";
}

TEST_F(RoutineTest, EndsWithItsObject) {
    // Both variables belong to the test because the behaviour is gone by the time they are read.
    int ticks = 0;
    bool ended = false;
    waiter->StartRoutine(waiter->CountInto(ticks, ended));
    Object::Destroy(&waiter->object());
    runtime->Step(0.1f);
    EXPECT_EQ(ticks, 1) << "the object works until the end of the frame of its destruction";
    EXPECT_TRUE(ended) << "the routine ends with its object";
    StepFrames(3, 0.1f);
    EXPECT_EQ(ticks, 1) << "a destroyed owner's routine never resumes";
}

}  // namespace

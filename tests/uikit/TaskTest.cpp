/*
 * Checks timed callbacks that are run by name, and a keyed store of typed values. TaskTest drives
 * the runtime through Step in frames of fixed length; a callback made by Recorder notes the frame
 * it ran in and the values it was handed, and the tests compare those notes with what they expect.
 * Tasks are reached by name through the single TaskMangager, and a name stays taken until it is
 * removed or the runtime is restarted. PropUtilsTest writes values under a key and reads them back
 * as several types, checking conversions, defaults and the log.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/Object.hpp"
#include "engine/Scenes.hpp"
#include "uikit/PropUtils.hpp"
#include "uikit/TaskMangager.hpp"
#include "uikit/TimeTask.hpp"

namespace {

// Frames of 0.125 s, exact in binary, so that intervals of whole frames are met exactly.
constexpr float kDt = 0.125f;

class TaskTest : public ui_test::UiFixture {
protected:
    struct Call {
        int frame;
        bool finish;
    };

    // any_cast throws std::bad_any_cast unless the held type matches exactly, so a task using this
    // recorder must be given an int as param and a std::string as attach; a bare string literal
    // would be held as const char* and fail. The callback captures the fixture's this pointer and
    // must not run after the fixture is gone.
    CallbackFunc Recorder() {
        return [this](const std::any& param, const std::any& attach, bool finish) {
            calls.push_back({frame, finish});
            params.push_back(std::any_cast<int>(param));
            attaches.push_back(std::any_cast<std::string>(attach));
        };
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the runtime steps, so that a callback in the first step records frame
            // 1.
            ++frame;
            runtime->Step(kDt);
        }
    }

    int frame = 0;
    std::vector<Call> calls;
    std::vector<int> params;
    std::vector<std::string> attaches;
};

TEST_F(TaskTest, CallsBackOnItsInterval) {
    struct Case {
        std::string name;
        float interval;
        int maxCalls;
        int frames;
        std::vector<Call> calls;
        enTaskState state;
    };
    // 0.25 s is two frames and 0.375 s is three. A limit of 2 allows two ordinary calls, at frames
    // 2 and 4, and then one more at frame 6 that passes finish = true and ends the task; the
    // remaining four frames bring nothing. CallTimes counts that last call too, so it reads 3.
    const std::vector<Case> cases = {
        {"an interval of 0 calls back every frame", 0, 0, 3, {{1, false}, {2, false}, {3, false}}, kDoing},
        {"a limit of 2 gives three calls and stops",
         0.25f,
         2,
         10,
         {{2, false}, {4, false}, {6, true}},
         kFinish},
        {"no limit goes on", 0.375f, 0, 9, {{3, false}, {6, false}, {9, false}}, kDoing},
        {"a negative limit is no limit", 0.25f, -1, 6, {{2, false}, {4, false}, {6, false}}, kDoing},
    };
    int n = 0;
    for (const Case& c : cases) {
        calls.clear();
        frame = 0;
        std::string name = "task" + std::to_string(n++);
        ASSERT_TRUE(TaskMangager::Instance().AddTimeTask(
            name, c.interval, c.maxCalls, Recorder(), std::any(7), std::any(std::string("attached")), false));
        Step(c.frames);
        ASSERT_EQ(calls.size(), c.calls.size()) << c.name;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].frame, c.calls[i].frame) << c.name << " call " << i;
            EXPECT_EQ(calls[i].finish, c.calls[i].finish) << c.name << " call " << i;
        }
        Task* task = TaskMangager::Instance().GetTask(name);
        ASSERT_NE(task, nullptr) << c.name;
        EXPECT_EQ(task->State(), c.state) << c.name;
        EXPECT_EQ(task->CallTimes(), static_cast<int>(c.calls.size())) << c.name;
        TaskMangager::Instance().RemoveTask(name);
        Step(1);
    }
    // params and attaches are not cleared between the cases, so the front entries come from the
    // very first call.
    EXPECT_EQ(params.front(), 7);
    EXPECT_EQ(attaches.front(), "attached");
}

TEST_F(TaskTest, ATaskWithoutACallbackNeverReachesItsFinalCall) {
    // With an interval of 0 and a limit of 2, a task that has a callback would finish in frame 3.
    // Without one no call is counted, so the limit is never reached.
    ASSERT_TRUE(TaskMangager::Instance().AddTimeTask("quiet", 0, 2, nullptr, {}, {}, false));
    Step(10);
    Task* task = TaskMangager::Instance().GetTask("quiet");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->CallTimes(), 0);
    EXPECT_EQ(task->State(), kDoing);
}

TEST_F(TaskTest, NamesAreTakenUntilRemoved) {
    TaskMangager& tasks = TaskMangager::Instance();
    ASSERT_TRUE(tasks.AddTimeTask("tick", 0, 0, Recorder(), std::any(1), std::any(std::string()), false));
    EXPECT_FALSE(tasks.AddTimeTask("tick", 0, 0, Recorder(), std::any(1), std::any(std::string()), false));
    ASSERT_NE(engine::Object::Find("tick"), nullptr);
    EXPECT_NE(dynamic_cast<TimeTask*>(tasks.GetTask("tick")), nullptr);
    EXPECT_EQ(tasks.GetTask("tock"), nullptr);

    Step(2);
    tasks.RemoveTask("tick");
    Step(2);
    // Removed, the task stops and its object goes.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(engine::Object::Find("tick"), nullptr);
    EXPECT_TRUE(tasks.AddTimeTask("tick", 0, 0, Recorder(), std::any(1), std::any(std::string()), false));

    // Removing an unknown name leaves a log line made of a fixed prefix and a number from 0 to
    // 999. rfind with position 0 tests that the line starts with the prefix, and stoi then reads
    // what follows it.
    tasks.RemoveTask("nope");
    ASSERT_FALSE(LogLines().empty());
    const std::string& line = LogLines().back();
    const std::string prefix = "dont fint the Task = nope : ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    int number = std::stoi(line.substr(prefix.size()));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 999);
}

TEST_F(TaskTest, OnlyGlobalTasksSurviveASceneLoad) {
    runtime->scenes().Register("Next", [](engine::Runtime&) {});
    TaskMangager& tasks = TaskMangager::Instance();
    ASSERT_TRUE(tasks.AddTimeTask("global", 0, 0, Recorder(), std::any(1), std::any(std::string()), true));
    ASSERT_TRUE(tasks.AddTimeTask("local", 0, 0, Recorder(), std::any(2), std::any(std::string()), false));
    EXPECT_TRUE(tasks.GetTask("global")->Global());
    engine::Scenes::Load("Next");
    // This step lets the scene change happen. Whatever was recorded up to then is dropped, so the
    // two values of 1 come from the global task alone, one for each later frame.
    Step(1);
    calls.clear();
    params.clear();
    Step(2);
    EXPECT_EQ(params, (std::vector<int>{1, 1}));
    EXPECT_EQ(tasks.GetTask("local"), nullptr);
    // The name of the task that ended with its scene stays taken until it is removed.
    EXPECT_FALSE(tasks.AddTimeTask("local", 0, 0, Recorder(), std::any(2), std::any(std::string()), false));
    // No task is found here and that is logged, yet the call still frees the name, as the next
    // AddTimeTask shows.
    tasks.RemoveTask("local");
    EXPECT_TRUE(LogContains("dont fint the Task = local : "));
    EXPECT_TRUE(tasks.AddTimeTask("local", 0, 0, Recorder(), std::any(2), std::any(std::string()), false));
}

TEST_F(TaskTest, ANewRuntimeStartsWithNoNames) {
    // Being global carries a task across scenes but not across runtimes.
    ASSERT_TRUE(TaskMangager::Instance().AddTimeTask("kept", 0, 0, nullptr, {}, {}, true));
    Restart();
    EXPECT_EQ(TaskMangager::Instance().GetTask("kept"), nullptr);
    EXPECT_TRUE(TaskMangager::Instance().AddTimeTask("kept", 0, 0, nullptr, {}, {}, true));
}

class PropUtilsTest : public ui_test::UiFixture {};

// Text is parsed on reading, whereas a typed number is not converted to another number type: the
// int 7 reads as the default for float and long. The text 3000000000 fits std::int64_t but not
// int, so the int read falls back to -1. Spaces and letter case are ignored only in parsing;
// GetString gives back the text as stored.
TEST_F(PropUtilsTest, TypedReads) {
    struct Case {
        std::string name;
        PropUtils::Value value;
        bool asBool;
        int asInt;
        float asFloat;
        std::int64_t asLong;
        std::string asString;
    };
    // The defaults asked for below are -1, -1.5 and -2.
    const std::vector<Case> cases = {
        {"text 42", "42", false, 42, 42, 42, "42"},
        {"text with spaces", " -17 ", false, -17, -17, -17, " -17 "},
        {"text TRUE", " TRUE ", true, -1, -1.5f, -2, " TRUE "},
        {"text False", "False", false, -1, -1.5f, -2, "False"},
        {"text 2.5", "2.5", false, -1, 2.5f, -2, "2.5"},
        {"text 4x2", "4x2", false, -1, -1.5f, -2, "4x2"},
        {"text too large for an int", "3000000000", false, -1, 3e9f, 3000000000, "3000000000"},
        {"int 7", 7, false, 7, -1.5f, -2, "7"},
        {"float 2.5", 2.5f, false, -1, 2.5f, -2, "2.5"},
        {"long 2^40", std::int64_t{1099511627776}, false, -1, -1.5f, 1099511627776, "1099511627776"},
        {"bool true", true, true, -1, -1.5f, -2, "true"},
        {"2D vector", engine::Vec2{1, 2.5f}, false, -1, -1.5f, -2, "(1, 2.5)"},
        {"3D vector", engine::Vec3{1, 2, 3}, false, -1, -1.5f, -2, "(1, 2, 3)"},
        {"none", std::monostate{}, false, -1, -1.5f, -2, ""},
        {"other object", PropUtils::Other{std::any(5)}, false, -1, -1.5f, -2, ""},
    };
    for (const Case& c : cases) {
        PropUtils props;
        props.SetProp("k", c.value);
        EXPECT_EQ(props.GetBool("k"), c.asBool) << c.name;
        EXPECT_EQ(props.GetInt("k", -1), c.asInt) << c.name;
        EXPECT_FLOAT_EQ(props.GetFloat("k", -1.5f), c.asFloat) << c.name;
        EXPECT_EQ(props.GetLong("k", -2), c.asLong) << c.name;
        EXPECT_EQ(props.GetString("k"), c.asString) << c.name;
    }
    PropUtils props;
    props.SetProp("v2", engine::Vec2{1, 2});
    props.SetProp("v3", engine::Vec3{1, 2, 3});
    EXPECT_EQ(props.GetV2("v2"), engine::Vec2(1, 2));
    EXPECT_EQ(props.GetV3("v3"), engine::Vec3(1, 2, 3));
    EXPECT_EQ(props.GetV2("v3"), engine::Vec2(0, 0));
    // Reading a value as the wrong type is logged with its key. The line about k was left by the
    // loop above, whose log is still captured.
    EXPECT_TRUE(LogContains("PropUtils: v3 does not hold a 2D vector"));
    EXPECT_TRUE(LogContains("PropUtils: k does not hold an int"));
}

TEST_F(PropUtilsTest, MissingKeysReadAsDefaultsWithoutALogLine) {
    // The captured log is emptied first so that the last check speaks of these reads alone.
    runtime->log().ClearCaptured();
    PropUtils props;
    EXPECT_FALSE(props.GetBool("missing"));
    EXPECT_EQ(props.GetInt("missing", 9), 9);
    EXPECT_FLOAT_EQ(props.GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(props.GetLong("missing", 11), 11);
    EXPECT_EQ(props.GetString("missing"), "");
    EXPECT_EQ(props.GetV2("missing"), engine::Vec2(0, 0));
    EXPECT_EQ(props.GetV3("missing"), engine::Vec3(0, 0, 0));
    EXPECT_EQ(props.GetSceneObject("missing"), nullptr);
    EXPECT_EQ(props.GetObject("missing").index(), 0u);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PropUtilsTest, SetReplacesAndRemoveForgets) {
    PropUtils props;
    props.SetProp("a", 1);
    props.SetProp("a", "two");
    EXPECT_EQ(props.GetString("a"), "two");
    props.SetProp("b", 2);
    props.SetProp("c", 3);
    // An empty list removes nothing; it does not stand for all keys.
    props.RemoveProps({});
    EXPECT_EQ(props.GetInt("b", 0), 2);
    props.RemoveProps({"a", "b"});
    EXPECT_EQ(props.GetString("a"), "");
    EXPECT_EQ(props.GetInt("b", 0), 0);
    props.RemoveProp("c");
    EXPECT_EQ(props.GetInt("c", 0), 0);
    props.SetProp("d", 4);
    props.Clear();
    EXPECT_EQ(props.GetInt("d", 0), 0);
}

TEST_F(PropUtilsTest, SceneObjects) {
    engine::Object* object = engine::Object::Create("Thing");
    PropUtils props;
    props.SetProp("o", object);
    EXPECT_EQ(props.GetSceneObject("o"), object);
    EXPECT_EQ(props.GetString("o"), "Thing");
    props.SetProp("n", 3);
    EXPECT_EQ(props.GetSceneObject("n"), nullptr);
    // The store must not hand out a pointer to a destroyed object: after the next frame the key
    // reads as null and as empty text.
    engine::Object::Destroy(object);
    StepFrames(1);
    EXPECT_EQ(props.GetSceneObject("o"), nullptr);
    EXPECT_EQ(props.GetString("o"), "");
}

}  // namespace

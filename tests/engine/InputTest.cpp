/*
 * Checks the per-frame input state and the text scripts that can drive it. Touch and key calls are
 * gathered and take effect at the next Snapshot, which is called once a frame and works out
 * phases, deltas and the pressed and released edges. A script is parsed into timed events, and
 * Feed hands those due by the given time to the input system, so Feed has to come before the
 * Snapshot of the same frame. Parsing fails as a whole on a bad line and describes it in the error
 * string.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.hpp"
#include "engine/Input.hpp"
#include "engine/InputScript.hpp"

namespace {

using namespace engine;

TEST(InputSystem, TouchPhasesAcrossFrames) {
    InputSystem input;
    // The finger number is the caller's own and is kept as given; it is no index into touches().
    input.TouchDown(3, {100, 50});
    input.Snapshot(0.1f);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].fingerId, 3);

    input.Snapshot(0.1f);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);

    input.TouchMove(3, {110, 40});
    input.Snapshot(0.1f);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].deltaPosition, Vec2(10, -10));
    // The time since the last movement, not since the last frame: the stationary frame and this
    // one give 0.1 + 0.1. The delta is (110 - 100, 40 - 50).
    EXPECT_FLOAT_EQ(input.touches()[0].deltaTime, 0.2f);

    input.TouchUp(3);
    input.Snapshot(0.1f);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    // Ended is shown for exactly one frame; the next Snapshot drops the touch.
    input.Snapshot(0.1f);
    EXPECT_TRUE(input.touches().empty());
}

TEST(InputSystem, ATapWithinOneFrameStillReportsBegan) {
    InputSystem input;
    input.TouchDown(0, {1, 1});
    // The release arrives before any Snapshot has shown the touch. It is held over for a frame, so
    // that code waiting for Began does not miss the tap.
    input.TouchUp(0);
    input.Snapshot(0.1f);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    input.Snapshot(0.1f);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
}

TEST(InputSystem, CanceledTouchKeepsItsFinger) {
    InputSystem input;
    input.TouchDown(5, {1, 1});
    input.Snapshot(0.1f);
    input.TouchCancel(5);
    input.Snapshot(0.1f);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(input.touches()[0].fingerId, 5);
}

TEST(InputSystem, KeysButtonsAndAxes) {
    InputSystem input;
    // The first key pulls the axis towards -1 and the second towards 1, so D alone reads as 1.
    input.MapAxis("Horizontal", "A", "D");
    input.MapButton("Fire1", "Space");
    EXPECT_FALSE(input.GetButton("Never defined"));
    EXPECT_EQ(input.GetAxis("Never defined"), 0.0f);

    input.KeyDown("D");
    input.KeyDown("K");
    input.KeyDown("Space");
    input.Snapshot(0.1f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(input.GetButton("K")) << "a button answers to the key of its own name";
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    // The key is still held, but the pressed edge lasts for one Snapshot only.
    input.Snapshot(0.1f);
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
    input.KeyUp("Space");
    input.Snapshot(0.1f);
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_FALSE(input.GetButton("Fire1"));
    // Takes effect at once, without a Snapshot in between, unlike the key events above.
    input.SetAxis("Vertical", -0.5f);
    EXPECT_EQ(input.GetAxis("Vertical"), -0.5f);
}

TEST(InputScript, ParsesEveryEventKind) {
    std::string error;
    auto script = InputScript::Parse(
        "# walk\n"
        "0.5 down 1 100 200\n"
        "\n"
        "0.6 drag 1 140 200 0.4   # to the right\n"
        "1.0 up 1\n"
        "1.0 key Fire1\n"
        "1.2 keyup Fire1\n"
        "1.3 axis Horizontal 1\n"
        "1.4 move 2 1 1\n"
        "1.5 cancel 2\n",
        "walk.txt", error);
    ASSERT_TRUE(script) << error;
    // Ten lines, of which the comment and the blank one yield no event.
    EXPECT_EQ(script->events().size(), 8u);
    // The end of the cancel at 1.5 s; the drag, from 0.6 s for 0.4 s, is over by 1.0 s.
    EXPECT_FLOAT_EQ(script->endTime(), 1.5f);
}

TEST(InputScript, ReportsTheLineOfABadEvent) {
    // The cases cover too few arguments, no number for a time, an unknown word, a negative time
    // and something left over. The second one has a good first line, to show that lines are
    // counted.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"0.1 down 1 100\n", "walk.txt:1: bad arguments for 'down'"},
        {"0.1 down 1 2 3\nsoon key K\n", "walk.txt:2: expected a time in seconds"},
        {"0.1 jump\n", "walk.txt:1: unknown event 'jump'"},
        {"-1 key K\n", "walk.txt:1: a time cannot be negative"},
        {"0.1 up 1 2\n", "walk.txt:1: unexpected '2' at the end of the line"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "walk.txt", error));
        EXPECT_EQ(error, c.error);
    }
}

// A token of a megabyte is named by its start, not echoed whole; its raw bytes are escaped.
TEST(InputScript, ABadTokenIsCutAndEscapedInTheMessage) {
    // 1 << 20 is 1048576 characters, of which the message may keep 64 and three dots.
    const std::string huge(1 << 20, 'x');
    // In the last case the escape byte must come out as the four visible characters \x1b, so that
    // printing the message cannot steer a terminal.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"0.1 " + huge + "\n", "walk.txt:1: unknown event '" + std::string(64, 'x') + "...'"},
        {"0.1 up 1 " + huge + "\n",
         "walk.txt:1: unexpected '" + std::string(64, 'x') + "...' at the end of the line"},
        {"0.1 jump\x1b[2J\n", "walk.txt:1: unknown event 'jump\\x1b[2J'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "walk.txt", error));
        EXPECT_EQ(error, c.error);
    }
}

// What an editor that marks its files as UTF-8 writes first.
TEST(InputScript, AByteOrderMarkAtTheStartIsAccepted) {
    std::string error;
    // The mark is a literal of its own because a hex escape takes in all the hex digits that
    // follow, and would swallow the 0 of "0.5".
    auto script = InputScript::Parse(
        "\xEF\xBB\xBF"
        "0.5 key Fire1\n",
        "walk.txt", error);
    // If the mark were left in the text, the first token would not read as a time.
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 1u);
    EXPECT_EQ(script->events()[0].name, "Fire1");
}

// An axis reads from -1 to 1 as a stick does; a script cannot push the player past what a stick can.
TEST(InputScript, AxisValuesAreHeldWithinMinusOneToOne) {
    std::string error;
    auto script = InputScript::Parse(
        "0 axis Horizontal 1e30\n0 axis Vertical -7\n0.1 axis Horizontal 0.25\n0.1 axis Vertical -1\n", "a",
        error);
    ASSERT_TRUE(script) << error;
    InputSystem input;
    // Hands over only the events at time 0, where 1e30 is held to 1 and -7 to -1. The later pair
    // waits for the next Feed.
    script->Feed(0.0f, input);
    input.Snapshot(0.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), -1.0f);
    // An event is due when its time equals the one given, so both events at 0.1 arrive here;
    // values within the range pass unchanged.
    script->Feed(0.1f, input);
    input.Snapshot(0.1f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.25f);
    EXPECT_EQ(input.GetAxis("Vertical"), -1.0f);
}

TEST(InputScript, DragMovesInEvenSteps) {
    std::string error;
    auto script = InputScript::Parse("0 down 0 0 0\n0.1 drag 0 100 0 1\n", "d", error);
    ASSERT_TRUE(script);
    InputSystem input;
    float t = 0;
    // Eight frames of 0.1 s: the touch goes down at (0, 0) and is on its way to x = 100 from 0.1 s
    // to 1.1 s.
    for (int frame = 0; frame < 8; ++frame) {
        t += 0.1f;
        script->Feed(t, input);
        input.Snapshot(0.1f);
    }
    // At 0.8 s the drag that started at 0.1 s has covered 0.7 of its way.
    EXPECT_NEAR(input.touches()[0].position.x, 70.0f, 1e-3);
    // Runs on to about 1.8 s, well past the end of the drag, to show that the finger stops at its
    // target.
    for (int frame = 0; frame < 10; ++frame) {
        t += 0.1f;
        script->Feed(t, input);
        input.Snapshot(0.1f);
    }
    // The script never lifts the finger, so the touch is still there to be read although no event
    // is left.
    EXPECT_NEAR(input.touches()[0].position.x, 100.0f, 1e-4);
    EXPECT_TRUE(script->finished());
}

}  // namespace

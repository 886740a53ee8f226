/*
 * Checks that touch controls are chosen when the input script holds a finger or drag event or the
 * window has a touch screen, and not otherwise; the result is read back from InputController's
 * static state, which the cases share.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "InputMode.hpp"
#include "RuntimeFixture.hpp"
#include "battle/InputController.hpp"
#include "engine/InputScript.hpp"

namespace {

using InputModeTest = test_support::RuntimeFixture;

TEST_F(InputModeTest, TouchesWhenTheRunBringsThem) {
    struct Case {
        const char* name;
        const char* script;  // null: no script
        bool windowTouchScreen;
        bool touches;
    };
    // Either source is enough: the last row's script has only a key, yet the window still gives
    // true.
    const Case cases[] = {
        {"no script, no window", nullptr, false, false},
        {"keys and axes only", "0.5 key W\n1 keyup W\n1 axis Mouse_X 0.5\n", false, false},
        {"an empty script", "# nothing\n", false, false},
        {"a finger", "0.5 key W\n1 down 0 100 100\n1.5 up 0\n", false, true},
        {"a drag only", "0.5 drag 0 100 100 1\n", false, true},
        {"a window's touch screen", nullptr, true, true},
        {"keys in a window with a touch screen", "0.5 key W\n", true, true},
    };
    for (const Case& c : cases) {
        std::optional<engine::InputScript> script;
        if (c.script) {
            std::string error;
            script = engine::InputScript::Parse(c.script, "case.txt", error);
            ASSERT_TRUE(script) << c.name << ": " << error;
        }
        // Starting from the opposite of the expected value makes a ChooseInputMode that sets
        // nothing fail in every row, false ones included.
        Dreadkin::InputController::SetTouchScreen(!c.touches);
        dreadkin_app::ChooseInputMode(script ? &*script : nullptr, c.windowTouchScreen);
        EXPECT_EQ(Dreadkin::InputController::TouchScreen(), c.touches) << c.name;
    }
}

}  // namespace

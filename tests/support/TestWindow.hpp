#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SdlWindow.hpp"

namespace test_support {

// A window over `runtime` for tests: frames are shown at once, without waiting for the display, and kept.
inline std::unique_ptr<engine::SdlWindow> OpenTestWindow(engine::Runtime& runtime, bool sound = false) {
    engine::WindowOptions options;
    options.vsync = false;
    options.sound = sound;
    options.keepFrames = true;
    std::string error;
    auto window = engine::SdlWindow::Open(runtime, options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

// Events pushed through SDL's queue as the system would send them; the window reads them at its next pump.
inline void PushEvent(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}
// A mouse button (the left unless named) going down or up at a point of the window (pixels, y down);
// `which` the mouse.
inline void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    PushEvent(event);
}
// The mouse moved by (dx, dy) window pixels to (x, y).
inline void PushMouseMotion(int x, int y, int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    PushEvent(event);
}
// Something happened to the window: the pointer left or entered it, it lost or gained the focus.
inline void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    PushEvent(event);
}
// A key going down (`repeat`: a repeat of one held) or up.
inline void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    PushEvent(event);
}

}  // namespace test_support

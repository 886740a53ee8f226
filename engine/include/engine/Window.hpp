#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ScreenCapture.hpp"

namespace engine {

class Runtime;

struct WindowOptions {
    std::string title = "Dreadkin";
    // Present waits for the display's refresh; off for measuring.
    bool vsync = true;
    // Opens the sound device (SDL's; SDL_AUDIODRIVER picks the driver). Without one the game runs silent.
    bool sound = true;
    // Keeps a copy of every frame presented, for ReadFrame (tests); it costs a read-back per frame.
    bool keepFrames = false;
};

// The windowed device set of one runtime, attached while it lives: an SDL window of the screen's size
// with an OpenGL 3.3 core context that draws the runtime's draw record (as CaptureScreen draws the same
// frame), the window's events as the runtime's input, SDL sound as its sound output, and the window
// following Screen::SetResolution (full screen where the desktop allows it).
//
// Input: the left mouse button is finger 0 (down, move, up); touch-screen fingers are fingers 1 and up;
// keys arrive by their names ("A", "Space", "1", "F1", "Escape"). The mouse's motion while the right
// button is held reads as the axes "Mouse X" and "Mouse Y" (0.1 per pixel, y up) in the step after it;
// the window holds the pointer meanwhile (hidden, where the system allows it) and lets it go when the
// button goes up or the window loses the focus. Motion without the right button, and the first motion
// after the pointer comes back into the window (measured from where it left), read as no motion.
class Window {
public:
    virtual ~Window() = default;

    // Moves the window's events since the last call into the runtime's input. False once the window
    // was asked to close.
    virtual bool PumpEvents() = 0;
    // Draws the runtime's last frame from its draw record and hands it over to be shown, first showing
    // the frame drawn before it if that is not shown yet. A software driver goes on shading the frame
    // while the game steps on, so a frame is shown by the next Present or by Show, whichever comes first.
    virtual void Present() = 0;
    // Shows the frame the last Present drew, unless it is shown already.
    virtual void Show() = 0;
    // What the last Present drew, at the screen's size, row 0 at the top; empty unless the window
    // keeps its frames.
    virtual Image ReadFrame() const = 0;
    // Whether the system reports a touch screen.
    virtual bool HasTouchScreen() const = 0;
    virtual bool closeRequested() const = 0;

    // Runs frames in real time until `frames` steps have run (a negative count: until the window is
    // closed): each frame pumps the events, runs the steps that are due (see FramePacer), then presents;
    // a frame is shown before the loop waits for the next step, and the last one before it returns.
    // `beforeStep` runs before each Step (an input script feeds the input there). Answers the steps run.
    virtual long Run(float stepSeconds, long frames, const std::function<void()>& beforeStep) = 0;
};

// Opens the windowed set, which lives in a module beside the executable ("dreadkin-window.so") so that
// a headless process never loads SDL, a display's or a sound system's libraries. Null, with the reason
// in `error`, when the module, a display or an OpenGL 3.3 core context is missing.
std::unique_ptr<Window> OpenWindow(Runtime& runtime, const WindowOptions& options, std::string& error);

// When the fixed steps run against the wall clock: one step for each step time that has passed, and at
// most one more to catch up in a frame. Time beyond that is dropped, so that a slow frame slows the game
// instead of making it leap.
class FramePacer {
public:
    explicit FramePacer(double stepSeconds) : step_(stepSeconds) {}
    // The steps due at wall time `now` (seconds, never decreasing): 0, 1 or 2. The first call starts the
    // clock and answers 1.
    int StepsDue(double now);
    // Seconds from `now` until the next step is due; 0 when one is due.
    double Wait(double now) const;

private:
    double step_;
    double last_ = 0.0;
    double owed_ = 0.0;  // wall time not yet stepped
    bool started_ = false;
};

}  // namespace engine

#include "SdlWindow.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "GlRenderer.hpp"
#include "SdlAudioOutput.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Input.hpp"
#include "engine/Interrupt.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"

namespace engine {

namespace {
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr int kMouseFinger = 0;
}  // namespace

struct SdlWindow::State : ScreenOutput {
    Runtime& runtime;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<SdlAudioOutput> sound;
    bool closeRequested = false;
    bool keepFrames = false;
    bool frameToShow = false;  // drawn and handed over, not yet shown
    Image lastFrame;
    bool mouseDown = false;
    // The right button is held: the mouse's motion reads as the mouse axes, and the pointer is held
    // by the window (`captured`) so that it can neither run off the window nor leave the motion
    // unreported.
    bool turning = false;
    bool captured = false;
    bool holdRefused = false;  // said once in the log
    // The pointer came back into the window: the next motion is measured from where it left, so it
    // is no movement of the mouse.
    bool reentered = false;
    float mouseDx = 0.0f, mouseDy = 0.0f;
    std::map<SDL_FingerID, int> fingers;
    std::set<std::string> heldKeys;

    explicit State(Runtime& r) : runtime(r) {}
    ~State() override {
        turning = false;
        ApplyCapture();
        runtime.SetScreenOutput(nullptr);
        if (sound && runtime.audio().output() == sound.get()) runtime.audio().SetOutput(nullptr);
        sound.reset();
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            renderer.reset();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void ShowFrame() {
        if (!frameToShow) return;
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_SwapWindow(window);
        frameToShow = false;
    }

    void SetResolution(int width, int height, bool fullScreen) override {
        // The frame drawn for the old size is shown at it.
        ShowFrame();
        if (fullScreen) {
            // The desktop's own mode: the game's screen is drawn into it, scaled, with black around it.
            if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return;
            Log(fmt::format("Screen: full screen is not available here ({}); a window of {}x{}",
                            SDL_GetError(), width, height));
        }
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
    }

    // Where the screen's picture lies in the drawable: as large as fits, centred (x, y from the bottom-left).
    struct Placement {
        int drawableWidth, drawableHeight, x, y, width, height;
        float windowToDrawableX, windowToDrawableY;
    };
    Placement Place() const {
        Placement p{};
        SDL_GL_GetDrawableSize(window, &p.drawableWidth, &p.drawableHeight);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        p.windowToDrawableX = ww > 0 ? static_cast<float>(p.drawableWidth) / static_cast<float>(ww) : 1.0f;
        p.windowToDrawableY = wh > 0 ? static_cast<float>(p.drawableHeight) / static_cast<float>(wh) : 1.0f;
        const int sw = runtime.screenWidth(), sh = runtime.screenHeight();
        const double scale =
            std::min(static_cast<double>(p.drawableWidth) / sw, static_cast<double>(p.drawableHeight) / sh);
        p.width = std::max(1, static_cast<int>(std::lround(sw * scale)));
        p.height = std::max(1, static_cast<int>(std::lround(sh * scale)));
        p.x = (p.drawableWidth - p.width) / 2;
        p.y = (p.drawableHeight - p.height) / 2;
        return p;
    }

    // A point of the window (pixels, y down) on the screen (pixels, y up), at the pixel's centre.
    Vec2 ToScreen(float windowX, float windowY) const {
        const Placement p = Place();
        const float dx = (windowX + 0.5f) * p.windowToDrawableX - static_cast<float>(p.x);
        const float dyFromTop =
            (windowY + 0.5f) * p.windowToDrawableY - static_cast<float>(p.drawableHeight - p.y - p.height);
        const float sx = dx * static_cast<float>(runtime.screenWidth()) / static_cast<float>(p.width);
        const float syFromTop =
            dyFromTop * static_cast<float>(runtime.screenHeight()) / static_cast<float>(p.height);
        return {sx, static_cast<float>(runtime.screenHeight()) - syFromTop};
    }

    int FingerFor(SDL_FingerID id) {
        if (auto it = fingers.find(id); it != fingers.end()) return it->second;
        int free = kMouseFinger + 1;
        while (
            std::any_of(fingers.begin(), fingers.end(), [free](const auto& f) { return f.second == free; }))
            ++free;
        fingers[id] = free;
        return free;
    }

    void ReleaseEverything() {
        InputSystem& input = runtime.input();
        for (const std::string& key : heldKeys)
            input.KeyUp(key);
        heldKeys.clear();
        if (mouseDown) input.TouchUp(kMouseFinger);
        mouseDown = false;
        turning = false;
    }

    // Holds the pointer while the right button is, and lets it go after. Applied once the events
    // of a pump are translated: switching the relative mode drops the motion still queued.
    void ApplyCapture() {
        if (captured == turning || !window) return;
        if (turning) {
            // The relative mode hides the pointer and keeps it in place; where the system has none,
            // the window still receives the motion beyond its edges.
            if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0 && SDL_CaptureMouse(SDL_TRUE) != 0 && !holdRefused) {
                Log(
                    fmt::format("Window: the pointer cannot be held ({}); the mouse turns while it stays "
                                "in the window",
                                SDL_GetError()));
                holdRefused = true;
            }
        } else {
            SDL_SetRelativeMouseMode(SDL_FALSE);
            SDL_CaptureMouse(SDL_FALSE);
        }
        captured = turning;
    }

    void Translate(const SDL_Event& event) {
        InputSystem& input = runtime.input();
        switch (event.type) {
            case SDL_QUIT:
                closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
                if (event.window.event == SDL_WINDOWEVENT_ENTER) reentered = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                if (event.button.button == SDL_BUTTON_RIGHT) turning = true;
                if (event.button.button != SDL_BUTTON_LEFT) break;
                if (!mouseDown)
                    input.TouchDown(kMouseFinger, ToScreen(static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y)));
                mouseDown = true;
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                if (turning && !reentered) {
                    mouseDx += static_cast<float>(event.motion.xrel);
                    mouseDy += static_cast<float>(event.motion.yrel);
                }
                reentered = false;
                if (mouseDown)
                    input.TouchMove(kMouseFinger, ToScreen(static_cast<float>(event.motion.x),
                                                           static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                if (event.button.button == SDL_BUTTON_RIGHT) turning = false;
                if (event.button.button != SDL_BUTTON_LEFT) break;
                if (mouseDown) input.TouchUp(kMouseFinger);
                mouseDown = false;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window, &ww, &wh);
                const Vec2 at = ToScreen(event.tfinger.x * static_cast<float>(ww),
                                         event.tfinger.y * static_cast<float>(wh));
                if (event.type == SDL_FINGERDOWN) {
                    input.TouchDown(FingerFor(event.tfinger.fingerId), at);
                } else if (auto it = fingers.find(event.tfinger.fingerId); it != fingers.end()) {
                    if (event.type == SDL_FINGERMOTION) {
                        input.TouchMove(it->second, at);
                    } else {
                        input.TouchUp(it->second);
                        fingers.erase(it);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.repeat) break;
                const char* name = SDL_GetKeyName(event.key.keysym.sym);
                if (!name || !*name) break;
                if (event.type == SDL_KEYDOWN) {
                    input.KeyDown(name);
                    heldKeys.insert(name);
                } else {
                    input.KeyUp(name);
                    heldKeys.erase(name);
                }
                break;
            }
            default:
                break;
        }
    }

    void SetMouseAxes(float x, float y) {
        runtime.input().SetAxis("Mouse X", x);
        runtime.input().SetAxis("Mouse Y", y);
    }
};

std::unique_ptr<SdlWindow> SdlWindow::Open(Runtime& runtime, const WindowOptions& options,
                                           std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("no display: {}", SDL_GetError());
        return nullptr;
    }
    auto state = std::make_unique<State>(runtime);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     runtime.screenWidth(), runtime.screenHeight(),
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state->window) {
        error = fmt::format("no window: {}", SDL_GetError());
        return nullptr;
    }
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) {
        error = fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        error = fmt::format("OpenGL {}.{} is too old; 3.3 is needed", epoxy_gl_version() / 10,
                            epoxy_gl_version() % 10);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    state->keepFrames = options.keepFrames;
    try {
        state->renderer = std::make_unique<GlRenderer>();
    } catch (const std::runtime_error& e) {
        error = e.what();
        return nullptr;
    }
    if (options.sound) {
        std::string soundError;
        state->sound = SdlAudioOutput::Open(runtime.resources(), soundError);
        if (state->sound)
            runtime.audio().SetOutput(state->sound.get());
        else
            Log(fmt::format("Window: {}; the game runs silent", soundError));
    }
    runtime.SetScreenOutput(state.get());
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(state)));
}

SdlWindow::SdlWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}
SdlWindow::~SdlWindow() = default;

bool SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        state_->Translate(event);
    state_->ApplyCapture();
    // An interrupt closes the window as its close button does.
    if (InterruptRequested()) state_->closeRequested = true;
    state_->SetMouseAxes(state_->mouseDx * kMouseAxisPerPixel, -state_->mouseDy * kMouseAxisPerPixel);
    state_->mouseDx = state_->mouseDy = 0.0f;
    return !state_->closeRequested;
}

void SdlWindow::Present() {
    SDL_GL_MakeCurrent(state_->window, state_->context);
    const State::Placement p = state_->Place();
    // A window of the screen's size is drawn into at once; another (full screen, a display with more
    // pixels per point) shows the screen's picture scaled.
    const bool direct = p.drawableWidth == state_->runtime.screenWidth() &&
                        p.drawableHeight == state_->runtime.screenHeight();
    // The last frame is shown once this one is worked out, while the driver may still be drawing it.
    state_->renderer->Draw(state_->runtime, direct, [this] { state_->ShowFrame(); });
    if (!direct) state_->renderer->ShowIn(p.drawableWidth, p.drawableHeight, p.x, p.y, p.width, p.height);
    if (state_->keepFrames) state_->lastFrame = state_->renderer->Read();
    // Showing the frame waits until it is drawn. A software driver draws it on its own threads once it
    // is handed over, so it is shown only when the next frame is presented (or the loop idles first):
    // the game's step runs meanwhile, instead of before the driver starts.
    glFlush();
    state_->frameToShow = true;
}

void SdlWindow::Show() {
    state_->ShowFrame();
}

Image SdlWindow::ReadFrame() const {
    return state_->lastFrame;
}

bool SdlWindow::HasTouchScreen() const {
    return SDL_GetNumTouchDevices() > 0;
}

bool SdlWindow::closeRequested() const {
    return state_->closeRequested;
}

long SdlWindow::Run(float stepSeconds, long frames, const std::function<void()>& beforeStep) {
    FramePacer pacer(stepSeconds);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
    long done = 0;
    while (frames < 0 || done < frames) {
        const double at = now();
        const int steps = pacer.StepsDue(at);
        // Events wait in SDL's queue for a frame that steps, so that the mouse's motion reaches a step.
        if (steps == 0) {
            Show();
            SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor(pacer.Wait(at) * 1000.0))));
            continue;
        }
        if (!PumpEvents()) break;
        for (int i = 0; i < steps && (frames < 0 || done < frames); ++i) {
            // The mouse moved once, however many steps this frame runs.
            if (i > 0) state_->SetMouseAxes(0.0f, 0.0f);
            if (beforeStep) beforeStep();
            state_->runtime.Step(stepSeconds);
            ++done;
        }
        Present();
    }
    Show();
    return done;
}

}  // namespace engine

extern "C" engine::Window* DreadkinOpenWindow(engine::Runtime& runtime, const engine::WindowOptions& options,
                                              std::string& error) {
    return engine::SdlWindow::Open(runtime, options, error).release();
}

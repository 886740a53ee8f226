#pragma once
#include <memory>
#include <string>

#include "engine/Window.hpp"

namespace engine {

// The windowed set on SDL2 and OpenGL 3.3 core (see Window).
class SdlWindow final : public Window {
public:
    // Null, with the reason in `error`, when there is no display or no OpenGL 3.3 core context.
    static std::unique_ptr<SdlWindow> Open(Runtime& runtime, const WindowOptions& options,
                                           std::string& error);
    ~SdlWindow() override;

    bool PumpEvents() override;
    void Present() override;
    void Show() override;
    Image ReadFrame() const override;
    bool HasTouchScreen() const override;
    bool closeRequested() const override;
    long Run(float stepSeconds, long frames, const std::function<void()>& beforeStep) override;

private:
    struct State;
    explicit SdlWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine

// The module's entry point, found by OpenWindow.
extern "C" engine::Window* DreadkinOpenWindow(engine::Runtime& runtime, const engine::WindowOptions& options,
                                              std::string& error);

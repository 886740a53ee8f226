#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>

#include "../ArenaChase.hpp"
#include "SdlWindow.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "engine/ScreenCapture.hpp"

namespace {

using bench_support::ArenaChase;
using bench_support::kFrame;

// The arena at 960 x 640 while 20 zombies chase the player, who is healed every frame so that the battle
// goes on; measured over the 10 s after the zombies' first wall re-check.
struct TwentyZombies {
    TwentyZombies() : arena(bench_support::Zombies(20)) {}
    void Frame() {
        arena.runtime.Step(kFrame);
        Dreadkin::GameScene::Current()->GetPlayer()->GetFullyHealed();
    }
    ArenaChase arena;
};

// Processor seconds of every thread of the process so far: the software renderer draws on many.
double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// A window that shows frames at once, without waiting for the display; null (the benchmark skipped)
// without one.
std::unique_ptr<engine::SdlWindow> OpenWindow(TwentyZombies& scene, benchmark::State& state,
                                              bool keepFrames = false) {
    engine::WindowOptions options;
    options.vsync = false;
    options.sound = false;
    options.keepFrames = keepFrames;
    std::string error;
    auto window = engine::SdlWindow::Open(scene.arena.runtime, options, error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

// A frame as a player gets it in a window: the step, then drawing the frame with OpenGL under the
// software renderer and showing it, without waiting for the display.
void BM_WindowedArenaTwentyZombies(benchmark::State& state) {
    TwentyZombies scene;
    auto window = OpenWindow(scene, state);
    if (!window) return;
    for (int i = 0; i < 630; ++i)
        scene.Frame();
    const double before = ProcessSeconds();
    for (auto _ : state) {
        window->PumpEvents();
        scene.Frame();
        window->Present();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // What a frame costs all threads together, which a busy machine changes less than the frame rate.
    state.counters["cpu_ms_all_threads"] =
        (ProcessSeconds() - before) * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowedArenaTwentyZombies)
    ->Iterations(600)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the screen capture of such a frame costs each way: the software rasterizer, or drawing it with
// OpenGL under the software renderer and reading the picture back.
void BM_CaptureArenaSoftware(benchmark::State& state) {
    TwentyZombies scene;
    for (int i = 0; i < 630; ++i)
        scene.Frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::CaptureScreen(scene.arena.runtime).rgb.data());
}
BENCHMARK(BM_CaptureArenaSoftware)
    ->Iterations(60)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CaptureArenaThroughOpenGl(benchmark::State& state) {
    TwentyZombies scene;
    auto window = OpenWindow(scene, state, true);
    if (!window) return;
    for (int i = 0; i < 630; ++i)
        scene.Frame();
    for (auto _ : state) {
        window->Present();
        benchmark::DoNotOptimize(window->ReadFrame().rgb.data());
    }
}
BENCHMARK(BM_CaptureArenaThroughOpenGl)
    ->Iterations(60)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Opening a window with its OpenGL context and shaders: what a capture through OpenGL would pay first.
void BM_OpenWindow(benchmark::State& state) {
    TwentyZombies scene;
    for (auto _ : state) {
        auto window = OpenWindow(scene, state);
        if (!window) return;
        window->Present();
    }
}
BENCHMARK(BM_OpenWindow)->Iterations(5)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames headless: the step only.
void BM_HeadlessArenaTwentyZombies(benchmark::State& state) {
    TwentyZombies scene;
    for (int i = 0; i < 630; ++i)
        scene.Frame();
    for (auto _ : state)
        scene.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessArenaTwentyZombies)
    ->Iterations(600)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Input.hpp"
#include "engine/InputScript.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"

namespace {

// An empty Update: what most behaviours cost the frame when they have nothing to do.
class IdleUpdate : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    void Update() override { benchmark::ClobberMemory(); }
};

// The worst case: every per-frame callback overridden with an empty body.
class IdleEverywhere : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    void Update() override { benchmark::ClobberMemory(); }
    void LateUpdate() override { benchmark::ClobberMemory(); }
    void OnGUI() override { benchmark::ClobberMemory(); }
};

// The engine's own cost of one frame with 10,000 active behaviours that do nothing.
template <class Kind>
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    engine::RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    engine::Runtime runtime(options);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        runtime.CreateObject("idle")->AddComponent<Kind>();
    runtime.Step(1.0f / 60.0f);  // every Start done
    for (auto _ : state)
        runtime.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleBehaviours<IdleUpdate>)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithIdleBehaviours<IdleEverywhere>)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame of an input script while N fingers drag at once: the script's steps of every drag and the
// input snapshot that takes them. Twice the fingers should cost about twice the time.
void BM_FrameWithFingersDragging(benchmark::State& state) {
    const int fingers = static_cast<int>(state.range(0));
    std::string text;
    for (int f = 0; f < fingers; ++f)
        text += fmt::format("0 down {} {} 10\n0.01 drag {} {} 500 1000000\n", f, f, f, f);
    std::string error;
    auto script = engine::InputScript::Parse(text, "bench", error);
    engine::InputSystem input;
    float now = 0.02f;
    script->Feed(now, input);
    input.Snapshot(1.0f / 60.0f);
    for (auto _ : state) {
        now += 1.0f / 60.0f;
        script->Feed(now, input);
        input.Snapshot(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * fingers);
}
BENCHMARK(BM_FrameWithFingersDragging)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

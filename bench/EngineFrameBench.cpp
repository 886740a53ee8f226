#include <benchmark/benchmark.h>

#include "engine/Behaviour.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"

namespace {

// Overrides every per-frame callback with an empty body, so the frame pays for each call.
class Idle : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    void Update() override { benchmark::ClobberMemory(); }
    void LateUpdate() override {}
    void OnGUI() override {}
};

// The engine's own cost of one frame with 10,000 active behaviours that do nothing.
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    engine::RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    engine::Runtime runtime(options);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) runtime.CreateObject("idle")->AddComponent<Idle>();
    runtime.Step(1.0f / 60.0f);  // every Start done
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

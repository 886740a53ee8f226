#include <benchmark/benchmark.h>

#include "engine/Behaviour.hpp"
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

}  // namespace

/*
 * Times two physics loads: batches of rays cast through a field of boxes, and character
 * controllers pushing against walls and each other. Each benchmark builds its own runtime and
 * scene with AddBox, steps the runtime once and only then enters the timed loop, so setup stays
 * out of the figures. The loops call Physics::Raycast and Move directly; the runtime is not
 * stepped inside them.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Runtime.hpp"

namespace {

using namespace engine;

RuntimeOptions QuietOptions() {
    RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    return options;
}

// A fixed pseudo-random sequence, so that every run measures the same scene.
class Sequence {
public:
    float Next(float lo, float hi) {
        // A linear congruential step that wraps modulo 2^32. The low 8 bits, the least random ones
        // of such a generator, are dropped; the other 24 fit a float exactly, so the fraction of
        // 2^24 runs from 0 to just under 1.
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t state_ = 12345u;
};

BoxCollider* AddBox(Runtime& runtime, const Vec3& position, const Vec3& size, int layer) {
    Object* o = runtime.CreateObject("Box");
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// What a battle's guns pay: rays of 1000 units through a map of 1,000 boxes near height 10000,
// on the layers of the rifle's mask (enemy, wall, floor, wood box) and others.
void BM_RaycastThousandBoxes(benchmark::State& state) {
    Runtime runtime(QuietOptions());
    Sequence random;
    // Boxes take these layers in turn. 13 and 0 are outside the mask below, so 332 of the 1,000
    // boxes have to be rejected by layer.
    const int layers[] = {9, 11, 15, 19, 13, 0};
    for (int i = 0; i < 1000; ++i) {
        Vec3 at(random.Next(-100, 100), 10000.0f + random.Next(0, 6), random.Next(-100, 100));
        Vec3 size(random.Next(0.5f, 4), random.Next(0.5f, 4), random.Next(0.5f, 4));
        AddBox(runtime, at, size, layers[i % 6]);
    }
    struct RayCase {
        Vec3 origin, direction;
    };
    std::vector<RayCase> rays;
    for (int i = 0; i < 10000; ++i) {
        Vec3 origin(random.Next(-100, 100), 10000.0f + random.Next(0.5f, 3), random.Next(-100, 100));
        float angle = random.Next(0, 2 * kPi);
        rays.push_back({origin, {std::cos(angle), random.Next(-0.1f, 0.05f), std::sin(angle)}});
    }
    runtime.Step(1.0f / 60.0f);
    const int mask = 1 << 9 | 1 << 11 | 1 << 15 | 1 << 19;
    int hits = 0;
    for (auto _ : state) {
        for (const RayCase& ray : rays)
            hits += Physics::Raycast(ray.origin, ray.direction, 1000.0f, mask) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["rays"] = static_cast<double>(rays.size());
    // kIsRate divides the total ray count by the elapsed time and kInvert turns that into seconds
    // per ray: 10,000 rays in 5 ms read as 500 ns.
    state.counters["per_ray"] = benchmark::Counter(static_cast<double>(rays.size()) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastThousandBoxes)->Unit(benchmark::kMillisecond);

// One frame of 100 walkers in a walled room, each pressed down by gravity and turning on a small
// circle, so that they rub against the walls and each other.
void BM_HundredControllersOneFrame(benchmark::State& state) {
    Runtime runtime(QuietOptions());
    AddBox(runtime, {0, 9999.5f, 0}, {40, 1, 40}, 15);
    AddBox(runtime, {-8.5f, 10002, 0}, {1, 4, 18}, 11);
    AddBox(runtime, {8.5f, 10002, 0}, {1, 4, 18}, 11);
    AddBox(runtime, {0, 10002, -8.5f}, {18, 4, 1}, 11);
    AddBox(runtime, {0, 10002, 8.5f}, {18, 4, 1}, 11);
    std::vector<CharacterController*> walkers;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            Object* o = runtime.CreateObject("E_Walker");
            o->SetLayer(9);
            // The grid spans -6.75 to 6.75, which leaves 1.25 units to the walls' inner faces at
            // 8.
            o->transform().SetPosition({-6.75f + 1.5f * column, 10001.01f, -6.75f + 1.5f * row});
            walkers.push_back(o->AddComponent<CharacterController>());
        }
    }
    runtime.Step(1.0f / 60.0f);
    const float dt = 1.0f / 60.0f;
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // A step is 0.05 units long and turns by 0.1 rad, which makes a circle of 0.5 units'
            // radius, closed in about 63 frames. The 0.37 rad offset sends neighbours in different
            // directions, so that they meet.
            float heading = 0.37f * static_cast<float>(i) + 0.1f * static_cast<float>(frame);
            Vec3 motion(3.0f * std::cos(heading) * dt, -9.81f * 0.2f * dt, 3.0f * std::sin(heading) * dt);
            walkers[i]->Move(motion);
        }
        ++frame;
    }
    state.counters["controllers"] = static_cast<double>(walkers.size());
}
BENCHMARK(BM_HundredControllersOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

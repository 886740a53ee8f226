/*
 * Turns its object by game time, so the speed does not depend on frame rate, and logs its heading
 * once a second.
 */
#include "DemoTicker.hpp"

#include <fmt/format.h>

#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"

namespace dreadkin_app {

void DemoTicker::Start() { engine::Log(fmt::format("{} starts", object().name())); }

void DemoTicker::Update() {
    transform().Rotate(engine::Vec3(0, degreesPerSecond * engine::Time::Delta(), 0));
    int second = static_cast<int>(engine::Time::Now());
    // A frame that jumps from 2.9 s to 4.1 s logs 4 only; second 3 is skipped.
    if (second == lastSecond_) return;
    lastSecond_ = second;
    engine::Vec3 e = transform().eulerAngles();
    engine::Log(fmt::format("{} at {} s faces {:.1f} degrees", object().name(), second, e.y));
}

}  // namespace dreadkin_app

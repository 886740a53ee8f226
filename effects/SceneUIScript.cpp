/*
 * Start lays out rectangles and begins a countdown; Update sums per-frame rates and, when the
 * countdown ends, writes their mean and begins anew.
 */
#include "effects/SceneUIScript.hpp"

#include <fmt/format.h>

#include "engine/Platform.hpp"
#include "engine/Time.hpp"

void SceneUIScript::Start() {
    timeLeft = updateInterval;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const engine::Rect square(0.4f * w, 0.75f * h, 0.14f * w, 0.14f * h);
    buttonRect = {engine::Rect(0.8f * w, 0.05f * h, 0.16f * w, 0.07f * h),
                  engine::Rect(0.4f * w, 0.75f * h, 0.24f * w, 0.08f * h), square, square};
}

void SceneUIScript::Update() {
    const float dt = engine::Time::Delta();
    // A paused frame has no rate; counting it would divide by its zero length.
    if (dt <= 0.0f) return;
    timeLeft -= dt;
    // Multiplying by the time scale undoes its effect on the frame time: at scale 0.5 a frame of
    // 0.01 s really took 0.02 s, and 0.5 / 0.01 gives 50.
    accum += engine::Time::Scale() / dt;
    ++frames;
    if (timeLeft > 0.0f) return;
    fpsStr = fmt::format("FPS:{}", accum / static_cast<float>(frames));
    timeLeft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

#pragma once
#include <cstdint>

namespace engine {

// The one engine clock. Game time starts at 0 with the process and stops while the scale is 0.
class Clock {
public:
    // Called once at the start of every frame with the real frame duration in seconds.
    void Advance(float realDelta);

    float time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float realtimeSinceStartup() const { return realTime_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // The fixed physics step in seconds of game time.
    static constexpr float kFixedDeltaTime = 0.02f;

private:
    // Accumulated in double so that long runs do not lose the small frame times.
    double timeAccum_ = 0.0;
    double realAccum_ = 0.0;
    float time_ = 0.0f;
    float deltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float realTime_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    std::uint64_t frameCount_ = 0;
};

// Game-facing view of the current runtime's clock.
namespace Time {
float Now();  // game time in seconds
float Delta();  // frame time: real frame time times the scale
float Scale();
void SetScale(float scale);
float RealNow();
std::uint64_t FrameCount();
}  // namespace Time

}  // namespace engine

/*
 * Advances game time and real time by one frame and offers the current runtime's clock through the
 * Time functions.
 */
#include "engine/Runtime.hpp"
#include "engine/Time.hpp"

namespace engine {

void Clock::Advance(float realDelta) {
    // A negative step counts as 0, so it cannot turn the clock back; the frame is still counted.
    if (realDelta < 0.0f) realDelta = 0.0f;
    unscaledDelta_ = realDelta;
    // With a scale of 0.5, a step of 0.02 adds 0.01 to game time and 0.02 to real time.
    deltaTime_ = realDelta * timeScale_;
    timeAccum_ += deltaTime_;
    realAccum_ += realDelta;
    time_ = static_cast<float>(timeAccum_);
    realTime_ = static_cast<float>(realAccum_);
    ++frameCount_;
}

namespace Time {
float Now() { return Runtime::Current().clock().time(); }
float Delta() { return Runtime::Current().clock().deltaTime(); }
float Scale() { return Runtime::Current().clock().timeScale(); }
void SetScale(float scale) { Runtime::Current().clock().SetTimeScale(scale); }
float RealNow() { return Runtime::Current().clock().realtimeSinceStartup(); }
std::uint64_t FrameCount() { return Runtime::Current().clock().frameCount(); }
}  // namespace Time

}  // namespace engine

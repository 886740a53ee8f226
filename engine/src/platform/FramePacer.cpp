#include <algorithm>
#include <cmath>

#include "engine/Window.hpp"

namespace engine {

namespace {
// Wall times add up with rounding; a step owed but for a microsecond is due.
constexpr double kSlack = 1e-6;
}  // namespace

int FramePacer::StepsDue(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        owed_ = 0.0;
        return 1;
    }
    owed_ += std::max(0.0, now - last_);
    last_ = now;
    const double due = owed_ + kSlack;
    const int steps = due >= 2.0 * step_ ? 2 : due >= step_ ? 1 : 0;
    owed_ = std::max(0.0, owed_ - steps * step_);
    if (owed_ + kSlack >= step_) owed_ = std::fmod(owed_, step_);
    return steps;
}

double FramePacer::Wait(double now) const {
    if (!started_) return 0.0;
    const double owed = owed_ + std::max(0.0, now - last_);
    return owed + kSlack >= step_ ? 0.0 : step_ - owed;
}

}  // namespace engine

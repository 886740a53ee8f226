/*
 * Interval timers that are polled, not called back: SetTimer starts one, Ready tells whether its
 * interval has passed, and Do restarts the wait, without which Ready stays true.
 */
#include "core/Timer.hpp"

#include "engine/Runtime.hpp"
#include "engine/Time.hpp"

namespace Dreadkin {

namespace {
// Far enough in the past that any interval has passed.
constexpr float kLongAgo = -9999.0f;

bool IntervalPassed(const TimerInfo& info) {
    return engine::Time::Now() - info.lastDoTime > info.interval;
}
}  // namespace

void Timer::SetTimer(float interval, bool doAtStart) {
    // The past time makes Ready true at once for intervals below 9999 seconds.
    info.lastDoTime = doAtStart ? kLongAgo : engine::Time::Now();
    info.interval = interval;
    start = true;
}

bool Timer::Ready() const {
    return start && IntervalPassed(info);
}

void Timer::Do() {
    // Counts from now, not from the moment the interval ran out: with an interval of 2 and a last
    // Do at 10, a Do at 12.5 makes it ready after 14.5.
    info.lastDoTime = engine::Time::Now();
}

TimerManager& TimerManager::GetInstance() {
    return engine::Runtime::Current().Local<TimerManager>();
}

void TimerManager::SetTimer(int index, float interval, bool doAtStart) {
    if (IsSlot(index))
        timerInfos[static_cast<std::size_t>(index)] =
            TimerInfo{doAtStart ? kLongAgo : engine::Time::Now(), interval};
}

bool TimerManager::Ready(int index) const {
    if (!IsSlot(index)) return false;
    const auto& slot = timerInfos[static_cast<std::size_t>(index)];
    return slot && IntervalPassed(*slot);
}

void TimerManager::Do(int index) {
    if (!IsSlot(index)) return;
    auto& slot = timerInfos[static_cast<std::size_t>(index)];
    if (slot) slot->lastDoTime = engine::Time::Now();
}

}  // namespace Dreadkin

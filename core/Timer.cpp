#include "core/Timer.hpp"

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
    info.lastDoTime = doAtStart ? kLongAgo : engine::Time::Now();
    info.interval = interval;
    start = true;
}

bool Timer::Ready() const {
    return start && IntervalPassed(info);
}

void Timer::Do() {
    info.lastDoTime = engine::Time::Now();
}

TimerManager& TimerManager::GetInstance() {
    static TimerManager instance;
    return instance;
}

std::optional<TimerInfo>* TimerManager::Slot(int index) {
    if (index < 0 || index >= kSlotCount) return nullptr;
    return &timerInfos[static_cast<std::size_t>(index)];
}

void TimerManager::SetTimer(int index, float interval, bool doAtStart) {
    if (auto* slot = Slot(index)) *slot = TimerInfo{doAtStart ? kLongAgo : engine::Time::Now(), interval};
}

bool TimerManager::Ready(int index) const {
    auto* slot = const_cast<TimerManager*>(this)->Slot(index);
    return slot && slot->has_value() && IntervalPassed(**slot);
}

void TimerManager::Do(int index) {
    auto* slot = Slot(index);
    if (slot && slot->has_value()) (*slot)->lastDoTime = engine::Time::Now();
}

}  // namespace Dreadkin

#pragma once
#include <array>
#include <optional>
#include <string>

namespace Dreadkin {

// Times are the engine's game clock in seconds, which stops while the game is paused.
struct TimerInfo {
    float lastDoTime = 0.0f;
    float interval = 0.0f;
};

// An interval timer; Name is a free tag (screens store in it which action to run when it fires).
class Timer {
public:
    Timer() = default;
    // doAtStart: the first Ready is true at once.
    void SetTimer(float interval, bool doAtStart);
    // Strictly more than the interval has passed since the last Do; false until SetTimer.
    bool Ready() const;
    void Do();
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

private:
    TimerInfo info;
    bool start = false;
    std::string name;
};

// The 100 global timers by index (see TimerName). A slot that was never set, or an index outside
// 0..99, is never ready and ignores Do. The slots belong to the current runtime; a new one starts unset.
class TimerManager {
public:
    static constexpr int kSlotCount = 100;
    static TimerManager& GetInstance();
    void SetTimer(int index, float interval, bool doAtStart);
    bool Ready(int index) const;
    void Do(int index);

private:
    static bool IsSlot(int index) { return index >= 0 && index < kSlotCount; }
    std::array<std::optional<TimerInfo>, kSlotCount> timerInfos;
};

}  // namespace Dreadkin

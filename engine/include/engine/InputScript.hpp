#pragma once
// Timed touch and key events read from a text file, fed to the input system as game frames pass.
//
// One event per line; '#' starts a comment. Times are seconds of real time since the start.
//   <time> down   <finger> <x> <y>     a finger touches the screen (pixels, origin bottom-left, y up)
//   <time> move   <finger> <x> <y>     the finger moves there
//   <time> drag   <finger> <x> <y> <seconds>   moves there in even steps over the given seconds
//   <time> up     <finger>             the finger lifts
//   <time> cancel <finger>             the system cancels the touch
//   <time> key    <name>               a key goes down  (names as the game's buttons use them)
//   <time> keyup  <name>               a key goes up
//   <time> axis   <name> <value>       a named axis reads this value (held within -1 to 1) until set again
// A UTF-8 byte-order mark at the start is skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

class InputSystem;

class InputScript {
public:
    struct Event {
        float time = 0.0f;
        enum class Kind { Down, Move, Drag, Up, Cancel, Key, KeyUp, Axis } kind = Kind::Down;
        int finger = 0;
        Vec2 position{0, 0};
        float duration = 0.0f;
        std::string name;
        float value = 0.0f;
    };

    // A longer script is refused unread (an hour of a touch every frame takes about 5 MB).
    static constexpr std::size_t kMaxFileBytes = 16 << 20;

    // Null with a message in `error` (file and line) when the text does not parse.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& sourceName,
                                            std::string& error);
    // Also null for a missing file, anything but a regular file, or one of more than kMaxFileBytes.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // Feeds every event due by `realTime` (and the steps of running drags) into `input`.
    void Feed(float realTime, InputSystem& input);
    bool finished() const;
    float endTime() const;
    const std::vector<Event>& events() const { return events_; }

private:
    struct ActiveDrag {
        int finger;
        Vec2 from, to;
        float start, duration;
    };
    std::vector<Event> events_;
    std::size_t next_ = 0;
    std::vector<ActiveDrag> drags_;
    std::unordered_map<int, Vec2> lastPositions_;  // by finger
};

}  // namespace engine

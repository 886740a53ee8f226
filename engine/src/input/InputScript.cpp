/*
 * Plays timed input from a text script into an InputSystem. Load reads the file and hands it to
 * Parse, which turns each line into an event and sorts the events by time. Feed then walks that
 * list with next_, queuing what has come due, and keeps running drags in drags_ so that they send
 * a move on each call. What it queues for touches and keys becomes visible at the InputSystem's
 * next Snapshot. Times passed to Feed must not run backwards, since next_ only advances.
 */
#include "engine/InputScript.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <string_view>

#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/ReadFile.hpp"

namespace engine {

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& sourceName,
                                              std::string& error) {
    InputScript script;
    // What an editor that marks its files as UTF-8 puts first.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int number = 0;
    // Returns nullopt, so a caller can fill in the error and leave Parse in one statement. The
    // first bad line rejects the whole script.
    auto fail = [&](const std::string& why) {
        error = fmt::format("{}:{}: {}", sourceName, number, why);
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Event event;
        std::string verb;
        if (!(words >> event.time)) {
            std::string rest;
            // Reading a number fails both on an empty line and on a word, so a second stream over
            // the line tells them apart.
            if (std::istringstream(line) >> rest) return fail("expected a time in seconds");
            continue;  // blank line
        }
        if (event.time < 0) return fail("a time cannot be negative");
        if (!(words >> verb)) return fail("expected an event after the time");
        bool ok = true;
        if (verb == "down" || verb == "move") {
            event.kind = verb == "down" ? Event::Kind::Down : Event::Kind::Move;
            ok = static_cast<bool>(words >> event.finger >> event.position.x >> event.position.y);
        } else if (verb == "drag") {
            event.kind = Event::Kind::Drag;
            // The position is where the drag ends, and the duration is in seconds: "1 drag 0 100
            // 200 0.5" takes finger 0 to (100, 200) between 1 and 1.5. Zero is allowed and means a
            // jump.
            ok = static_cast<bool>(words >> event.finger >> event.position.x >> event.position.y >>
                                   event.duration) &&
                 event.duration >= 0;
        } else if (verb == "up" || verb == "cancel") {
            event.kind = verb == "up" ? Event::Kind::Up : Event::Kind::Cancel;
            ok = static_cast<bool>(words >> event.finger);
        } else if (verb == "key" || verb == "keyup") {
            event.kind = verb == "key" ? Event::Kind::Key : Event::Kind::KeyUp;
            ok = static_cast<bool>(words >> event.name);
        } else if (verb == "axis") {
            event.kind = Event::Kind::Axis;
            ok = static_cast<bool>(words >> event.name >> event.value);
            // As far as a stick reaches: a script cannot throw the player out of the map.
            event.value = std::clamp(event.value, -1.0f, 1.0f);
        } else {
            return fail(fmt::format("unknown event '{}'", Printable(verb)));
        }
        // The verb is one of the known words by now, so it needs no Printable, unlike text taken
        // freely from the script.
        if (!ok) return fail(fmt::format("bad arguments for '{}'", verb));
        std::string extra;
        if (words >> extra)
            return fail(fmt::format("unexpected '{}' at the end of the line", Printable(extra)));
        script.events_.push_back(event);
    }
    // Feed stops at the first event that is not due, so the list must be in time order. The stable
    // sort keeps events of equal time in the order of the file, so a down written before an up
    // stays before it.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    ReadResult file = ReadFileAtMost(path, kMaxFileBytes);
    if (!file) {
        error = fmt::format("cannot read input script: {}", file.message);
        return std::nullopt;
    }
    return Parse(file.bytes, path, error);
}

void InputScript::Feed(float realTime, InputSystem& input) {
    auto lastPosition = [this](int finger) -> Vec2* {
        auto it = lastPositions_.find(finger);
        return it == lastPositions_.end() ? nullptr : &it->second;
    };
    auto remember = [&](int finger, Vec2 position) { lastPositions_[finger] = position; };
    // Running drags first, so a drag that ends now lands before an event that follows it.
    for (auto& drag : drags_) {
        // A zero duration must not reach the division. A drag from x = 0 to 10 that starts at 1
        // and lasts 2 seconds is at t = 0.5 and x = 5 when realTime is 2.
        float t = drag.duration <= 0 ? 1.0f : std::min(1.0f, (realTime - drag.start) / drag.duration);
        Vec2 position = drag.from + (drag.to - drag.from) * t;
        input.TouchMove(drag.finger, position);
        remember(drag.finger, position);
        // A negative duration marks the drag as done; Parse admits none, so it cannot be mistaken
        // for a real one. Erasing waits until the loop is over, as it would invalidate the
        // iteration.
        if (t >= 1.0f) drag.duration = -1.0f;
    }
    std::erase_if(drags_, [](const ActiveDrag& d) { return d.duration < 0.0f; });

    while (next_ < events_.size() && events_[next_].time <= realTime) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Event::Kind::Down:
                input.TouchDown(e.finger, e.position);
                remember(e.finger, e.position);
                break;
            case Event::Kind::Move:
                input.TouchMove(e.finger, e.position);
                remember(e.finger, e.position);
                break;
            case Event::Kind::Drag: {
                Vec2* from = lastPosition(e.finger);
                // Without an earlier position the finger starts at the target and stays there. The
                // start is the scripted time, not realTime, so a late frame does not stretch the
                // drag. Its first move goes out at the next Feed.
                drags_.push_back({e.finger, from ? *from : e.position, e.position, e.time, e.duration});
                break;
            }
            case Event::Kind::Up:
                // Otherwise the drag would go on sending moves for a finger that has been lifted.
                std::erase_if(drags_, [&](const ActiveDrag& d) { return d.finger == e.finger; });
                input.TouchUp(e.finger);
                break;
            case Event::Kind::Cancel:
                std::erase_if(drags_, [&](const ActiveDrag& d) { return d.finger == e.finger; });
                input.TouchCancel(e.finger);
                break;
            case Event::Kind::Key:
                input.KeyDown(e.name);
                break;
            case Event::Kind::KeyUp:
                input.KeyUp(e.name);
                break;
            case Event::Kind::Axis:
                input.SetAxis(e.name, e.value);
                break;
        }
    }
}

bool InputScript::finished() const {
    // A drag may still be running after the last event has been taken.
    return next_ >= events_.size() && drags_.empty();
}

float InputScript::endTime() const {
    float end = 0.0f;
    // Events are sorted by start, not by end, so the last one need not finish last: a drag at 1
    // for 3 seconds ends at 4, after a key at 2. An empty script gives 0.
    for (const Event& e : events_)
        end = std::max(end, e.time + e.duration);
    return end;
}

}  // namespace engine

// Feeds arbitrary text to the input-script reader and plays what it accepts into the input system, a
// frame at a time, as the executable does.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Input.hpp"
#include "engine/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script =
        engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
    if (!script) {
        // A message names the line and at most the start of a token, escaped.
        if (error.empty() || error.size() > 512) __builtin_trap();
        return 0;
    }
    for (const engine::InputScript::Event& event : script->events())
        if (event.kind == engine::InputScript::Event::Kind::Axis &&
            !(event.value >= -1.0f && event.value <= 1.0f))
            __builtin_trap();
    engine::InputSystem input;
    // At most 64 frames spread over the script, so that a script of 1e30 s still ends.
    const float end = std::min(script->endTime(), 1e6f);
    for (int frame = 0; frame <= 64; ++frame) {
        script->Feed(end * static_cast<float>(frame) / 64.0f, input);
        input.Snapshot(1.0f / 60.0f);
        for (const engine::Touch& touch : input.touches())
            if (touch.phase == engine::TouchPhase::Began && touch.deltaTime < 0.0f) __builtin_trap();
    }
    script->finished();
    return 0;
}

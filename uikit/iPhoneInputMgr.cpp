/*
 * Copies the engine's touches of this frame field by field into toolkit records kept per runtime,
 * choosing an array whose length equals the touch count so that callers can loop over its size.
 */
#include "uikit/iPhoneInputMgr.hpp"

#include "engine/Input.hpp"
#include "engine/Runtime.hpp"

const std::vector<UITouchInner>& iPhoneInputMgr::MockTouches() {
    // The names bind by position, so their order has to match the field order in Records.
    auto& [touches, touches0, touches1, touches2] = engine::Runtime::Current().Local<Records>();
    auto engineTouches = engine::Input::Touches();
    std::vector<UITouchInner>* records = nullptr;
    switch (engineTouches.size()) {
        case 0:
            return touches0;
        case 1:
            records = &touches1;
            break;
        case 2:
            records = &touches2;
            break;
        default:
            touches = std::vector<UITouchInner>(engineTouches.size());
            records = &touches;
            break;
    }
    for (std::size_t i = 0; i < engineTouches.size(); ++i) {
        const engine::Touch& from = engineTouches[i];
        UITouchInner& to = (*records)[i];
        to.fingerId = from.fingerId;
        to.position = from.position;
        to.deltaPosition = from.deltaPosition;
        to.deltaTime = from.deltaTime;
        to.tapCount = from.tapCount;
        to.phase = from.phase;
    }
    return *records;
}

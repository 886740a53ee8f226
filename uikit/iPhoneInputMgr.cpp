#include "uikit/iPhoneInputMgr.hpp"

#include "engine/Input.hpp"

std::vector<UITouchInner> iPhoneInputMgr::touches;
std::vector<UITouchInner> iPhoneInputMgr::touches0;
std::vector<UITouchInner> iPhoneInputMgr::touches1(1);
std::vector<UITouchInner> iPhoneInputMgr::touches2(2);

const std::vector<UITouchInner>& iPhoneInputMgr::MockTouches() {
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

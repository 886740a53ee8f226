#pragma once
#include <vector>

#include "uikit/UIContainer.hpp"

// The frame's touches as toolkit records. For up to two touches the same array is returned every frame and
// overwritten by the next call, so an ordinary frame allocates nothing; three or more get a new array.
// The arrays belong to the current runtime.
class iPhoneInputMgr {
public:
    static const std::vector<UITouchInner>& MockTouches();

private:
    struct Records {
        std::vector<UITouchInner> touches;
        std::vector<UITouchInner> touches0;
        std::vector<UITouchInner> touches1 = std::vector<UITouchInner>(1);
        std::vector<UITouchInner> touches2 = std::vector<UITouchInner>(2);
    };
};

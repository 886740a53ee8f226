#pragma once
#include <vector>

#include "uikit/UIContainer.hpp"

// The frame's touches as toolkit records. For up to two touches the same array is returned every frame and
// overwritten by the next call, so an ordinary frame allocates nothing; three or more get a new array.
class iPhoneInputMgr {
public:
    static const std::vector<UITouchInner>& MockTouches();

private:
    static std::vector<UITouchInner> touches;
    static std::vector<UITouchInner> touches0;
    static std::vector<UITouchInner> touches1;
    static std::vector<UITouchInner> touches2;
};

#pragma once
#include "uikit/UIControl.hpp"

// Uses up every touch inside its rectangle, so that nothing beneath it sees one. Draws nothing.
class UIBlock : public UIControl {
public:
    bool HandleInput(const UITouchInner& touch) override { return PtInRect(touch.position); }
};

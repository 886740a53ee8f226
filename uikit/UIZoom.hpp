#pragma once
#include <array>

#include "uikit/UIControl.hpp"

// A two-finger pinch area; draws nothing. When a second finger goes down inside it sends Begin; each move
// of either finger inside sends Zoom with the change of the distance between them (pixels); the first of
// the two to lift, anywhere, sends End. It never keeps a Began from the controls below.
class UIZoom : public UIControl {
public:
    enum Command { Begin = 0, Zoom = 1, End = 2 };

    struct TouchInfo {
        int FingerId = -1;
        engine::Vec2 TouchPosition{0, 0};
    };

    bool HandleInput(const UITouchInner& touch) override;
    bool IsZooming() const { return m_Zoom; }
    const std::array<TouchInfo, 2>& GetTouchInfo() const { return m_TouchInfo; }

protected:
    bool BothHeld() const { return m_TouchInfo[0].FingerId != -1 && m_TouchInfo[1].FingerId != -1; }
    float FingerDistance() const;

    std::array<TouchInfo, 2> m_TouchInfo{};
    // The slot the next finger goes into; a third finger replaces the one there.
    int m_FingerIndex = 0;
    float m_Distance = 0;
    bool m_Zoom = false;
};

#pragma once
#include <memory>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "gameui/TexturePosInfo.hpp"
#include "gameui/UIPanel.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIMove.hpp"

namespace engine {
class Material;
}

enum class ScrollerDir { Horizontal = 0, Vertical = 1 };

// A chooser: a column (or row) of icons clipped to a window, dragged with a finger, coasting after the
// finger lifts and snapping the icon nearest the centre into the centre slot. Children are the icons (a
// UIImage or a control derived from one; the screen owns them) in the order added, then the drag area,
// added by EnableScroll; overlay and mask i belong to child i. Vertical icons can shrink with their
// distance from the centre. With long press enabled, holding the centre icon for more than 1 s or pulling
// it sideways picks it up so that the screen can drag it elsewhere.
//
// Every rectangle and position here is in screen pixels, origin bottom-left, y up (screens convert their
// 960 x 640 design layout with AutoRect before passing it). Speeds are in hundreds of pixels per second.
// Scrolling runs in Draw, once per frame while the scroller is shown, on the engine clock's frame time.
// Commands go to the parent container with the scroller as the control; icon clicks are swallowed.
class UIImageScroller : public UIPanel, public UIHandler {
public:
    enum Command {
        ScrollSelect = 0,  // wparam: the newly selected icon
        PressSelect = 1,   // wparam: the icon picked up
        PressEnd = 2,      // wparam, lparam: x, y of the lifting finger (only while long press is enabled)
        DragMove = 3,      // wparam, lparam: x, y of the finger while an icon is picked up
    };

    // `eventRect`: the drag area; `clipRect`: the window the icons are clipped to; `iconSize` is truncated
    // to whole pixels and is also the first spacing. `countPerRow` below 1 counts as 1. Hidden, disabled.
    UIImageScroller(const engine::Rect& eventRect, const engine::Rect& clipRect, int countPerRow,
                    const engine::Vec2& iconSize, ScrollerDir dir, bool scalable);

    // Scrolls, places the icons, then draws them (nearer icons over farther ones, the selected icon last).
    // Draws nothing without icons.
    void Draw() override;
    // Also makes this child's overlay (hidden) and mask image.
    void Add(UIControl* control) override;
    // Events of the drag area; anything else is ignored.
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    // After the icons: adds the drag area as the last child and puts icon 0 in the centre.
    void EnableScroll();
    // Removes every child (the drag area too), overlay, overlay texture and mask.
    void Clear();
    // Distance between neighbouring icons: x is used by a horizontal scroller, y by a vertical one.
    void SetImageSpacing(const engine::Vec2& spacing) { m_Spacing = spacing; }
    void EnableLongPress() { m_EnableLongPress = true; }
    // The frame shows `rect` of `material` at its own size; a vertical scroller centres it in the window.
    void SetCenterFrameTexture(engine::Material* material, const engine::Rect& rect);
    // Registers overlay texture number GetOverlayCount() (texture pixels, origin top-left, y down).
    void AddOverlay(engine::Material* material, const engine::Rect& texRect);
    // overlayID -1 hides icon iconID's overlay; another registered overlay is shown at its texture's size.
    void SetOverlay(int iconID, int overlayID);
    int GetOverlayCount() const { return static_cast<int>(m_overlayInfoList.size()); }
    // Every existing mask shows the texture; call it after the icons have been added.
    void SetMaskImage(engine::Material* material, const engine::Rect& texRect);
    // Selection 0, icon 0 in the centre.
    void Reset();
    // Puts icon `index` in the centre without an event; an index outside the icons does nothing.
    void SetSelection(int index);
    int GetSelection() const { return m_SelectionIndex; }
    // The centre slot of a vertical scroller: where the selected icon rests, at full size.
    engine::Rect GetCenterRect() const;
    void SetScrollerClip(const engine::Rect& rect) { UIControl::SetClip(rect); }
    // Icons only: the drag area is not counted.
    int GetIconCount() const;

protected:
    void UpdateImage();
    void UpdateSpeed(float& speed, float frameTime) const;
    void PlaceVertical(int index, UIImage* icon, UIImage& overlay, UIImage& mask);
    void PlaceHorizontal(int index, UIImage* icon, UIImage& overlay, UIImage& mask);
    // The icon, then its overlay if shown, then (when `withMask`) its mask.
    void DrawIcon(int index, bool withMask);
    void DrawCenterFrame();
    void PickUp();
    float& AxisSpeed() { return m_Dir == ScrollerDir::Vertical ? m_Velocity.y : m_Velocity.x; }
    // The scroll position at which icon `index` sits in the centre slot.
    float PositionOf(int index) const;

    // The window is the control's clip rectangle (UIControl::m_ClipRect); the panel's own touches ignore it.
    UIMove m_UIMove;
    UIImage m_CenterFrameImage;
    std::vector<std::unique_ptr<UIImage>> m_overlayImageList;
    std::vector<TexturePosInfo> m_overlayInfoList;
    std::vector<std::unique_ptr<UIImage>> m_MaskList;
    int m_CountPerRow;
    int m_IconWidth;
    int m_IconHeight;
    // The y (vertical) or x (horizontal) of icon 0, in screen pixels.
    float m_ScrollerPos = 0;
    bool m_Scalable;
    ScrollerDir m_Dir;
    engine::Vec2 m_Velocity{0, 0};
    engine::Vec2 m_LastMove{0, 0};
    int m_SelectionIndex = 0;
    float m_CenterPos = 0;
    bool m_fingerOn = false;
    engine::Vec2 m_Spacing;
    int m_LongPressSelectionIndex = -1;
    // Game time in seconds; -1 while no press on the centre slot is being timed.
    float m_lastBeginPressTime = -1;
    bool m_EnableLongPress = false;
    engine::Vec2 m_BeginPos{0, 0};
    bool m_bMoveNotDrag = false;
};

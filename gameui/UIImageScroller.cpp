/*
 * Scrolls a list of icons through a window and keeps one of them selected. HandleEvent turns
 * finger events into a scroll position, a speed and the long-press state; Draw runs UpdateImage,
 * which applies the speed, picks the selection, snaps to it and places the icons before they are
 * painted. The position is the coordinate of icon 0, and the other icons are laid out from it. Add
 * the icons first, then call EnableScroll, because the drag area must be the last child to be left
 * out of the icon count.
 */
#include "gameui/UIImageScroller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AutoRect.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace {

// Below this speed the list glides and snaps instead of coasting.
constexpr float kGlideSpeed = 5.0f;
// From the top speed of 30 down to the glide speed of 5 this takes 25 / 60, about 0.42 s.
constexpr float kSpeedDecayPerSecond = 60.0f;
constexpr float kMaxSpeed = 30.0f;
constexpr float kSnapPixelsPerSecond = 1000.0f;
constexpr float kSnapJump = 20.0f;
constexpr float kLongPressSeconds = 1.0f;
constexpr float kFarIconScale = 0.7f;

// Zero counts as positive, so a caller for which rest matters must test for zero first, as
// UpdateSpeed does.
float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

// Unlike std::clamp, defined when the bounds cross (an empty list, a negative spacing): lo wins.
float ClampTo(float v, float lo, float hi) {
    // With lo 5 and hi 3, a value of 4 becomes 3 and then 5.
    return std::max(lo, std::min(v, hi));
}

}  // namespace

UIImageScroller::UIImageScroller(const engine::Rect& eventRect, const engine::Rect& clipRect, int countPerRow,
                                 const engine::Vec2& iconSize, ScrollerDir dir, bool scalable)
    : m_CountPerRow(std::max(countPerRow, 1)),
      m_IconWidth(static_cast<int>(iconSize.x)),
      m_IconHeight(static_cast<int>(iconSize.y)),
      m_Scalable(scalable),
      m_Dir(dir),
      m_Spacing(iconSize) {
    if (countPerRow < 1)
        engine::Log("UIImageScroller: " + std::to_string(countPerRow) + " icons per row, using 1");
    m_UIMove.SetRect(eventRect);
    m_CenterFrameImage.SetParent(this);
    UIControl::SetClip(clipRect);
    // The low edge of an icon that is centred in the window. A window from y 100, 300 high, with
    // icons 80 high gives 100 + 150 - 40 = 210.
    if (dir == ScrollerDir::Horizontal)
        m_CenterPos = clipRect.x + clipRect.width * 0.5f - static_cast<float>(m_IconWidth) * 0.5f;
    else
        m_CenterPos = clipRect.y + clipRect.height * 0.5f - static_cast<float>(m_IconHeight) * 0.5f;
    SetUIHandler(this);
}

int UIImageScroller::GetIconCount() const {
    int n = static_cast<int>(m_Controls.size());
    // Only the last child is compared, so an icon added after EnableScroll would make the drag
    // area count as an icon.
    if (n > 0 && m_Controls.back() == &m_UIMove) --n;
    return n;
}

void UIImageScroller::Add(UIControl* control) {
    if (!control) return;
    // Child, overlay and mask are appended together, so that one index serves all three lists. The
    // drag area gets a pair too when EnableScroll adds it.
    UIPanel::Add(control);
    auto overlay = std::make_unique<UIImage>();
    overlay->SetVisible(false);
    overlay->SetParent(this);
    m_overlayImageList.push_back(std::move(overlay));
    auto mask = std::make_unique<UIImage>();
    mask->SetParent(this);
    m_MaskList.push_back(std::move(mask));
}

void UIImageScroller::EnableScroll() {
    Add(&m_UIMove);
    m_SelectionIndex = 0;
    m_ScrollerPos = m_CenterPos;
}

void UIImageScroller::Clear() {
    // The scroll position is left as it was; EnableScroll, needed again after a refill, sets it
    // back to the centre.
    m_Controls.clear();
    m_overlayImageList.clear();
    m_overlayInfoList.clear();
    m_MaskList.clear();
    m_SelectionIndex = 0;
}

void UIImageScroller::SetCenterFrameTexture(engine::Material* material, const engine::Rect& rect) {
    m_CenterFrameImage.SetTexture(material, rect);
    if (m_Dir != ScrollerDir::Vertical) return;
    m_CenterFrameImage.SetRect({m_ClipRect.x + m_ClipRect.width * 0.5f - rect.width * 0.5f,
                                m_ClipRect.y + m_ClipRect.height * 0.5f - rect.height * 0.5f, rect.width,
                                rect.height});
}

void UIImageScroller::AddOverlay(engine::Material* material, const engine::Rect& texRect) {
    m_overlayInfoList.emplace_back(material, texRect, engine::Vec2{texRect.width, texRect.height});
}

void UIImageScroller::SetOverlay(int iconID, int overlayID) {
    const int overlays = static_cast<int>(m_overlayImageList.size());
    if (iconID < 0 || iconID >= overlays || overlayID < -1 || overlayID >= GetOverlayCount()) {
        engine::Log("UIImageScroller: no overlay " + std::to_string(overlayID) + " for icon " +
                    std::to_string(iconID));
        return;
    }
    UIImage& overlay = *m_overlayImageList[static_cast<std::size_t>(iconID)];
    if (overlayID == -1) {
        overlay.SetVisible(false);
        return;
    }
    const TexturePosInfo& info = m_overlayInfoList[static_cast<std::size_t>(overlayID)];
    overlay.SetTexture(info.m_Material, info.m_TexRect);
    overlay.SetVisible(true);
}

void UIImageScroller::SetMaskImage(engine::Material* material, const engine::Rect& texRect) {
    for (auto& mask : m_MaskList)
        mask->SetTexture(material, texRect);
}

float UIImageScroller::PositionOf(int index) const {
    const float i = static_cast<float>(index);
    // Undoes the icon's distance from icon 0. Vertical icons run downwards, so the position must
    // rise to bring a later one to the centre; horizontal icons run to the right, so it must fall.
    // With centre 210 and spacing 90, icon 2 needs 390 vertically and 30 horizontally.
    return m_Dir == ScrollerDir::Vertical ? m_CenterPos + m_Spacing.y * i : m_CenterPos - m_Spacing.x * i;
}

void UIImageScroller::Reset() {
    m_SelectionIndex = 0;
    m_ScrollerPos = m_CenterPos;
}

void UIImageScroller::SetSelection(int index) {
    if (index < 0 || index >= GetIconCount()) return;
    m_SelectionIndex = index;
    m_ScrollerPos = PositionOf(index);
}

engine::Rect UIImageScroller::GetCenterRect() const {
    const float width = static_cast<float>(m_IconWidth);
    const float x = std::trunc(m_ClipRect.x + (m_ClipRect.width - width) * 0.5f);
    return {x, m_CenterPos, width, static_cast<float>(m_IconHeight)};
}

void UIImageScroller::PickUp() {
    // An index other than -1 marks an icon as picked up. Until the finger lifts, Move no longer
    // scrolls the list and MovePos is passed on to the parent.
    m_LongPressSelectionIndex = m_SelectionIndex;
    SendEventToParent(PressSelect, static_cast<float>(m_SelectionIndex), 0);
}

void UIImageScroller::HandleEvent(UIControl* control, int command, float wparam, float lparam) {
    if (control != &m_UIMove) return;
    const bool pickedUp = m_LongPressSelectionIndex != -1;
    switch (command) {
        case UIMove::Begin:
            if (!m_EnableLongPress) break;
            m_BeginPos = {wparam, lparam};
            if (GetCenterRect().Contains(m_BeginPos) && m_lastBeginPressTime == -1)
                m_lastBeginPressTime = engine::Time::Now();
            break;
        case UIMove::Move:
            if (pickedUp) break;
            // Scrolling cancels the long press, so that a slow drag of the list does not pick up
            // an icon.
            m_lastBeginPressTime = -1;
            m_ScrollerPos += m_Dir == ScrollerDir::Vertical ? lparam : wparam;
            m_LastMove = {wparam, lparam};
            m_fingerOn = true;
            break;
        case UIMove::End:
            // The last movement step becomes the coasting speed, limited to 30 either way, which
            // is 3000 pixels per second.
            m_Velocity = {ClampTo(m_LastMove.x, -kMaxSpeed, kMaxSpeed),
                          ClampTo(m_LastMove.y, -kMaxSpeed, kMaxSpeed)};
            m_fingerOn = false;
            // Cleared once used, or a later tap without movement would launch the list again with
            // the old speed.
            m_LastMove = {0, 0};
            if (!m_EnableLongPress) break;
            m_LongPressSelectionIndex = -1;
            m_lastBeginPressTime = -1;
            // Sent for every lift while long press is enabled, whether or not an icon was picked
            // up.
            SendEventToParent(PressEnd, wparam, lparam);
            break;
        case UIMove::MovePos: {
            if (pickedUp) {
                SendEventToParent(DragMove, wparam, lparam);
                break;
            }
            if (!m_EnableLongPress || GetIconCount() == 0) break;
            const engine::Vec2 d = engine::Vec2{wparam, lparam} - m_BeginPos;
            const float reach = Dreadkin::AutoRect::AutoValue(10);
            // Squares are compared to spare a square root. With a reach of 10, a pull of (9, 6)
            // gives 117 against 100 and counts; being wider than it is high, it picks up the icon.
            if (d.x * d.x + d.y * d.y <= reach * reach) break;
            if (std::fabs(d.x) > std::fabs(d.y))
                PickUp();
            else
                m_bMoveNotDrag = true;
            break;
        }
        default:
            break;
    }
}

void UIImageScroller::UpdateSpeed(float& speed, float frameTime) const {
    // A fast list slows down evenly. Once below the glide speed with the finger off, it is put
    // back to 5 in its own direction, so it keeps moving until UpdateImage stops it at an icon. A
    // speed of exactly 0 stays 0.
    if (std::fabs(speed) >= kGlideSpeed)
        speed -= kSpeedDecayPerSecond * frameTime * Sign(speed);
    else if (!m_fingerOn && speed != 0.0f)
        speed = Sign(speed) * kGlideSpeed;
}

void UIImageScroller::UpdateImage() {
    const int count = GetIconCount();
    const int last = std::max(count - 1, 0);
    m_SelectionIndex = std::clamp(m_SelectionIndex, 0, last);
    const float frameTime = engine::Time::Delta();
    const bool vertical = m_Dir == ScrollerDir::Vertical;

    // Timed here, once per drawn frame, so it needs no finger event. PickUp sets the index tested
    // here, so one press fires once.
    if (m_EnableLongPress && count > 0 && m_LongPressSelectionIndex == -1 && m_lastBeginPressTime != -1 &&
        engine::Time::Now() - m_lastBeginPressTime > kLongPressSeconds)
        PickUp();

    UpdateSpeed(m_Velocity.x, frameTime);
    UpdateSpeed(m_Velocity.y, frameTime);

    if (vertical) {
        // The factor 100 turns the speed into pixels: 12 for 1/60 s moves the list 20 pixels.
        m_ScrollerPos += m_Velocity.y * frameTime * 100.0f;
        m_ScrollerPos = ClampTo(m_ScrollerPos, m_CenterPos, PositionOf(last));
    } else {
        m_ScrollerPos += std::trunc(m_Velocity.x * frameTime * 100.0f);
        // The bounds are the other way round from the vertical case because horizontal positions
        // fall as the index grows. An empty list has both bounds at the centre.
        m_ScrollerPos = ClampTo(m_ScrollerPos, PositionOf(last), m_CenterPos);
    }

    // The selection follows whichever icon is at the centre, finger on or off; but the list is only stopped
    // there while the finger holds it or once it has slowed to the glide, so that it can coast past icons.
    float& speed = AxisSpeed();
    const bool stoppable = m_fingerOn || std::fabs(speed) <= kGlideSpeed;
    // Counted afresh: the parent may refill the list when told of a new selection.
    for (int i = 0; i < GetIconCount(); ++i) {
        const float fi = static_cast<float>(i);
        float offset, halfSpacing;
        if (vertical) {
            // The distance from the icon's centre to the window's centre. With the list 40 above
            // its centre position and spacing 90, icon 0 is at 40 and icon 1 at -50; only icon 0
            // is within the half spacing of 45.
            offset = m_ScrollerPos - m_Spacing.y * fi + static_cast<float>(m_IconHeight) * 0.5f -
                     (m_ClipRect.height * 0.5f + m_ClipRect.y);
            halfSpacing = m_Spacing.y * 0.5f;
        } else {
            offset = m_ScrollerPos + m_Spacing.x * fi + static_cast<float>(m_IconWidth) * 0.5f -
                     (m_ClipRect.width * 0.5f + m_ClipRect.x);
            halfSpacing = m_Spacing.x * 0.5f;
        }
        // An icon exactly half a spacing away does not qualify, so midway between two icons the
        // old selection stays.
        if (std::fabs(offset) >= halfSpacing) continue;
        if (stoppable) speed = 0.0f;
        if (i != m_SelectionIndex) {
            // Stored before the event goes out, so that a handler calling GetSelection gets the
            // new icon.
            m_SelectionIndex = i;
            SendEventToParent(ScrollSelect, fi, 0);
        }
    }

    if (!m_fingerOn && std::fabs(speed) <= kGlideSpeed) {
        const float target = PositionOf(m_SelectionIndex);
        const float distance = target - m_ScrollerPos;
        // At 1/60 s a step is about 16.7 pixels, less than the 20 at which the list jumps home, so
        // at that rate it does not run past the target.
        if (std::fabs(distance) > kSnapJump)
            m_ScrollerPos += kSnapPixelsPerSecond * frameTime * Sign(distance);
        else
            m_ScrollerPos = target;
    }

    // The parent may have shortened or emptied the list while handling an event, so the selection
    // is brought back into range before it is used as an index.
    m_SelectionIndex = std::clamp(m_SelectionIndex, 0, std::max(GetIconCount() - 1, 0));
    for (int i = 0; i < GetIconCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Null for a child that is not a UIImage; its overlay and mask are still placed, but the
        // child itself is not.
        UIImage* icon = dynamic_cast<UIImage*>(m_Controls[k]);
        if (vertical)
            PlaceVertical(i, icon, *m_overlayImageList[k], *m_MaskList[k]);
        else
            PlaceHorizontal(i, icon, *m_overlayImageList[k], *m_MaskList[k]);
    }
}

void UIImageScroller::PlaceVertical(int index, UIImage* icon, UIImage& overlay, UIImage& mask) {
    const float w = static_cast<float>(m_IconWidth), h = static_cast<float>(m_IconHeight);
    const int row = index / m_CountPerRow, column = index % m_CountPerRow;
    const float x = w * static_cast<float>(column) + std::trunc(m_ClipRect.x + (m_ClipRect.width - w) * 0.5f);
    // Icons further than one and a half spacings stack at the edges, outside the window.
    const float reach = 1.5f * m_Spacing.y;
    // With centre 210 and spacing 90 the limits are 75 and 345: while icon 0 is centred, row 3
    // would be at -60 and is held at 75.
    const float y = ClampTo(m_ScrollerPos - m_Spacing.y * static_cast<float>(row), m_CenterPos - reach,
                            m_CenterPos + reach);
    const engine::Rect rect{x, y, w, h};
    if (icon) icon->SetRect(rect);
    overlay.SetRect(rect);
    mask.SetRect(rect);
    if (m_Scalable && m_ClipRect.height > 0.0f) {
        // Full size at the window's centre, shrinking with distance: 90 pixels away in a window
        // 300 high gives 0.7. The height test above keeps this from dividing by zero.
        const float s =
            1.0f - std::fabs(m_ClipRect.y + m_ClipRect.height * 0.5f - (y + h * 0.5f)) / m_ClipRect.height;
        if (icon) icon->SetTextureSize({s * w, s * h});
        mask.SetTextureSize({s * w, s * h});
        // The size comes from the first registered overlay, whichever one this icon shows.
        if (!m_overlayInfoList.empty()) overlay.SetTextureSize(s * m_overlayInfoList.front().m_Size);
    }
    if (icon) icon->SetClip(m_ClipRect);
    overlay.SetClip(m_ClipRect);
    mask.SetClip(m_ClipRect);
}

void UIImageScroller::PlaceHorizontal(int index, UIImage* icon, UIImage& overlay, UIImage& mask) {
    const float w = static_cast<float>(m_IconWidth), h = static_cast<float>(m_IconHeight);
    const int column = index / m_CountPerRow, row = index % m_CountPerRow;
    const float x = m_ScrollerPos + m_Spacing.x * static_cast<float>(column);
    const float y = h * static_cast<float>(row) + std::trunc(m_ClipRect.y + (m_ClipRect.height - h) * 0.5f);
    const engine::Rect rect{x, y, w, h};
    if (icon) icon->SetRect(rect);
    overlay.SetRect(rect);
    mask.SetRect(rect);
    // Two sizes only, chosen by the selection and not by distance; m_Scalable plays no part here.
    const float s = index == m_SelectionIndex ? 1.0f : kFarIconScale;
    if (icon) icon->SetTextureSize({s * w, s * h});
    if (!m_overlayInfoList.empty()) overlay.SetTextureSize(s * m_overlayInfoList.front().m_Size);
    if (icon) icon->SetClip(m_ClipRect);
    overlay.SetClip(m_ClipRect);
}

void UIImageScroller::DrawIcon(int index, bool withMask) {
    const auto k = static_cast<std::size_t>(index);
    if (m_Controls[k]->GetVisible()) m_Controls[k]->Draw();
    if (m_overlayImageList[k]->GetVisible()) m_overlayImageList[k]->Draw();
    if (withMask && m_MaskList[k]->GetVisible()) m_MaskList[k]->Draw();
}

void UIImageScroller::DrawCenterFrame() {
    if (m_CenterFrameImage.GetVisible()) m_CenterFrameImage.Draw();
}

void UIImageScroller::Draw() {
    if (!m_Visible) return;
    // Runs only while the scroller is visible, so coasting, snapping and the long-press check wait
    // while it is hidden. The icons are counted afterwards because a handler may have changed the
    // list.
    UpdateImage();
    const int count = GetIconCount();
    // Without this, the last DrawIcon call would use index 0 of a list that has no icon.
    if (count == 0) return;
    if (m_fingerOn) DrawCenterFrame();
    // Both loops run from an end of the list towards the selection, so each icon overlaps its
    // neighbour on the far side.
    for (int i = 0; i < m_SelectionIndex; ++i)
        DrawIcon(i, true);
    for (int i = count - 1; i > m_SelectionIndex; --i)
        DrawIcon(i, true);
    // With the finger on, the frame lies beneath all the icons; with it off, it covers the
    // neighbours but not the selected icon, which is drawn last and without its mask.
    if (!m_fingerOn) DrawCenterFrame();
    DrawIcon(m_SelectionIndex, false);
}

/*
 * Lets the player drag an icon from slot to slot with a finger. Only a slot's drag area is added
 * to the panel as a child; its events reach HandleEvent, which finds the slot by the control's
 * address and moves that slot's icon. When the drag ends, Drop puts the icon on the slot under the
 * finger, or off the screen, and then tells the parent. The slots themselves stay in place, and
 * Draw paints their pictures, which are not children.
 */
#include "gameui/UIDragGrid.hpp"

namespace {
// Off the screen, until the screen gives the slot its picture back.
constexpr engine::Rect kParked{-1000, -1000, 200, 200};
}  // namespace

UIDragGrid::UIDragGrid(int gridCount) : m_GridCount(gridCount) {
    SetUIHandler(this);
}

UIDragGrid::UIDragIcon* UIDragGrid::GetGrid(int gridID) {
    if (gridID < 0 || gridID >= GetSlotCount()) return nullptr;
    return m_dragIcons[static_cast<std::size_t>(gridID)].get();
}

void UIDragGrid::AddGrid(const engine::Rect& gridRect, engine::Material* backMaterial,
                         const engine::Rect& backTexPos) {
    auto slot = std::make_unique<UIDragIcon>();
    slot->m_Background.SetTexture(backMaterial, backTexPos);
    slot->m_Background.SetRect(gridRect);
    slot->m_Background.SetEnable(false);
    slot->m_Background.SetParent(this);
    slot->m_Image.SetRect(gridRect);
    slot->m_Image.SetEnable(false);
    slot->m_Image.SetParent(this);
    slot->m_UIMove.SetRect(gridRect);
    slot->m_UIMove.SetEnable(true);
    // The panel is given the drag area's address. Each slot is a separate heap object, so the
    // address stays good when the vector grows and moves its pointers.
    Add(&slot->m_UIMove);
    m_dragIcons.push_back(std::move(slot));
    m_IconRect = gridRect;
}

void UIDragGrid::SetGridTexture(int gridID, engine::Material* material, const engine::Rect& textRect) {
    UIDragIcon* slot = GetGrid(gridID);
    if (!slot) return;
    slot->m_Image.SetTexture(material, textRect);
    slot->m_Image.SetVisible(true);
}

void UIDragGrid::HideGridTexture(int gridID) {
    if (UIDragIcon* slot = GetGrid(gridID)) slot->m_Image.SetVisible(false);
}

void UIDragGrid::SetGridTexturePosition(int fromID, int toID) {
    UIDragIcon* from = GetGrid(fromID);
    UIDragIcon* to = GetGrid(toID);
    // The target is the drag area's rectangle, which a drag leaves alone, not the icon's. With
    // equal ids this brings a moved icon home.
    if (from && to) from->m_Image.SetRect(to->m_UIMove.GetRect());
}

int UIDragGrid::SlotOf(const UIControl* control) const {
    for (std::size_t i = 0; i < m_dragIcons.size(); ++i)
        if (&m_dragIcons[i]->m_UIMove == control) return static_cast<int>(i);
    return -1;
}

void UIDragGrid::HandleEvent(UIControl* control, int command, float wparam, float lparam) {
    const int slot = SlotOf(control);
    if (slot < 0) return;
    if (command == UIMove::MovePos) {
        const float w = m_IconRect.width, h = m_IconRect.height;
        // Centres the icon on the finger: at (200, 300) an 80 x 80 icon gets the rectangle (160,
        // 260, 80, 80).
        m_dragIcons[static_cast<std::size_t>(slot)]->m_Image.SetRect(
            {wparam - w * 0.5f, lparam - h * 0.5f, w, h});
    } else if (command == UIMove::End) {
        Drop(slot, {wparam, lparam});
    }
}

void UIDragGrid::Drop(int from, const engine::Vec2& point) {
    UIImage& icon = m_dragIcons[static_cast<std::size_t>(from)]->m_Image;
    icon.SetRect(m_dragIcons[static_cast<std::size_t>(from)]->m_UIMove.GetRect());
    // Where slots overlap the later one wins.
    int target = -1;
    for (std::size_t i = 0; i < m_dragIcons.size(); ++i)
        if (m_dragIcons[i]->m_UIMove.GetRect().Contains(point)) target = static_cast<int>(i);
    if (target >= 0) {
        icon.SetRect(m_dragIcons[static_cast<std::size_t>(target)]->m_UIMove.GetRect());
        // Sent after the icon is placed, so that a handler which moves the icons has the last
        // word.
        SendEventToParent(DragExchange, static_cast<float>(from), static_cast<float>(target));
    } else {
        icon.SetRect(kParked);
        SendEventToParent(DragOutSide, static_cast<float>(from), 0);
    }
}

void UIDragGrid::Draw() {
    UIPanel::Draw();
    if (!m_Visible) return;
    // Backgrounds go in a pass of their own, or a later slot's background would cover an icon
    // dragged over it.
    for (auto& slot : m_dragIcons)
        if (slot->m_Background.GetVisible()) slot->m_Background.Draw();
    for (auto& slot : m_dragIcons)
        if (slot->m_Image.GetVisible()) slot->m_Image.Draw();
}

#pragma once
#include <memory>
#include <vector>

#include "engine/Rect.hpp"
#include "gameui/UIPanel.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIMove.hpp"

namespace engine {
class Material;
}

// A row of drop slots, each with a background, an icon and a drag area. The player drags a slot's icon with
// a finger; on release the grid reports a drop on a slot (DragExchange, possibly onto its own slot) or
// outside every slot (DragOutSide, the icon parked off the screen), and the screen then sets the icons to
// match its data. Rectangles are in screen pixels, origin bottom-left, y up; textures in texture pixels,
// origin top-left, y down. Commands go to the parent container with the grid as the control. A slot id
// outside the grid does nothing.
class UIDragGrid : public UIPanel, public UIHandler {
public:
    enum Command {
        DragBegin = 0,     // declared, never sent
        DragMove = 1,      // declared, never sent
        DragEnd = 2,       // declared, never sent
        DragExchange = 3,  // wparam: the slot dragged from; lparam: the slot dropped on
        DragOutSide = 4,   // wparam: the slot dragged from; lparam: 0
    };

    struct UIDragIcon {
        UIMove m_UIMove;
        UIImage m_Image;
        UIImage m_Background;
    };

    // Empty and hidden; `gridCount` is kept but not used.
    explicit UIDragGrid(int gridCount);

    // The panel's own drawing, then every visible background, then every visible icon, each in slot order.
    void Draw() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    // Appends a slot over `gridRect` whose background shows `backTexPos` at the texture's size; its icon is
    // empty. The last slot's size is the size of a dragged icon.
    void AddGrid(const engine::Rect& gridRect, engine::Material* backMaterial,
                 const engine::Rect& backTexPos);
    // The slot's icon shows `textRect` at its own size and is made visible.
    void SetGridTexture(int gridID, engine::Material* material, const engine::Rect& textRect);
    void HideGridTexture(int gridID);
    // Slot fromID's icon moves onto slot toID's rectangle.
    void SetGridTexturePosition(int fromID, int toID);

    int GetSlotCount() const { return static_cast<int>(m_dragIcons.size()); }
    // Null for an id outside the grid.
    UIDragIcon* GetGrid(int gridID);

protected:
    // -1 when `control` is no slot's drag area.
    int SlotOf(const UIControl* control) const;
    void Drop(int from, const engine::Vec2& point);

    std::vector<std::unique_ptr<UIDragIcon>> m_dragIcons;
    int m_GridCount;
    engine::Rect m_IconRect;
};

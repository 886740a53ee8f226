#pragma once
#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "uikit/UIContainer.hpp"

// Base of all controls: a rectangle in screen pixels that draws through its container and takes touches
// one record at a time. Controls are owned by the screen or panel that made them.
class UIControl {
public:
    UIControl() = default;
    virtual ~UIControl() = default;
    UIControl(const UIControl&) = delete;
    UIControl& operator=(const UIControl&) = delete;

    // Half-open: the left and bottom edges are inside, the right and top edges outside; while clipping,
    // the point must also lie in the clip rectangle.
    virtual bool PtInRect(const engine::Vec2& point) const;
    // Queues the control's sprites; called only while the control is visible.
    virtual void Draw() {}
    // Called every frame before drawing, whatever the flags.
    virtual void Update() {}
    // True when the touch is used up and no control below may see it.
    virtual bool HandleInput(const UITouchInner& /*touch*/) { return false; }

    UIContainer* GetParent() const { return m_Parent; }
    void SetParent(UIContainer* parent) { m_Parent = parent; }
    int GetId() const { return m_Id; }
    void SetId(int id) { m_Id = id; }
    bool GetVisible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    bool GetEnable() const { return m_Enable; }
    void SetEnable(bool enable) { m_Enable = enable; }
    const engine::Rect& GetRect() const { return m_Rect; }
    // The controls with sprites also move them; a plain UIControl only stores the rectangle.
    virtual void SetRect(const engine::Rect& rect) { m_Rect = rect; }
    // The turn in radians of the controls that turn (buttons and images); the others ignore it.
    virtual void SetRotate(float /*rotate*/) {}
    virtual float GetRotate() const { return 0.0f; }
    bool GetClip() const { return m_Clip; }
    const engine::Rect& GetClipRect() const { return m_ClipRect; }
    void SetClip(const engine::Rect& rect);
    void ClearClip() { m_Clip = false; }

protected:
    // To the parent with this control as the sender; nothing without a parent.
    void SendEventToParent(int command, float wparam = 0, float lparam = 0);

    UIContainer* m_Parent = nullptr;
    int m_Id = 0;
    engine::Rect m_Rect;
    bool m_Visible = true;
    bool m_Enable = true;
    bool m_Clip = false;
    engine::Rect m_ClipRect;
};

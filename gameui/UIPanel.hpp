#pragma once
#include <vector>

#include "uikit/UIContainer.hpp"
#include "uikit/UIControl.hpp"

// A control that holds child controls in drawing order and is shown and hidden as one screen or
// sub-screen. It starts hidden and disabled. Its children's events go to its handler, or, without one, to
// its parent in the panel's name. The manager's per-frame Update does not reach the children: the owner
// calls UpdateLogic.
class UIPanel : public UIControl, public UIContainer {
public:
    UIPanel();

    // The visible children in list order, while the panel is visible.
    void Draw() override;
    // The enabled children from the last to the first; the panel's own rectangle is not tested.
    bool HandleInput(const UITouchInner& touch) override;
    void DrawSprite(UISprite& sprite) override;
    void SendEvent(UIControl* control, int command, float wparam, float lparam) override;
    void Add(UIControl* control) override;
    virtual void UpdateLogic() {}
    virtual void Hide();
    virtual void Show();

    void SetUIHandler(UIHandler* handler) { m_UIHandler = handler; }
    const std::vector<UIControl*>& GetControls() const { return m_Controls; }

protected:
    std::vector<UIControl*> m_Controls;
    UIHandler* m_UIHandler = nullptr;
};

#pragma once
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "uikit/UIContainer.hpp"

class UIMesh;
class SpriteCamera;

// The root of one screen's controls. Configure it (SetParameter, handler, controls) in the frame it is
// added; it starts at the next frame, and after every frame it updates and draws its controls into one
// batched mesh seen by its own camera. Controls added later are drawn on top and offered touches first.
// The screen keeps ownership of its controls and handler and must outlive the manager's use of them.
class UIManager : public engine::Behaviour, public UIContainer {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void LateUpdate() override;

    // Render layer, camera depth and clearing; only before the manager starts.
    void SetParameter(int layer, int depth, bool clear);
    void SetUIHandler(UIHandler* handler) { m_UIHandler = handler; }
    void Add(UIControl* control) override;
    void Remove(UIControl* control);
    void RemoveAll() { m_Controls.clear(); }
    // Offers one touch to the enabled controls, the last added first; true when one used it up.
    bool HandleInput(const UITouchInner& touch);
    void DrawSprite(UISprite& sprite) override;
    // To the handler; dropped without one.
    void SendEvent(UIControl* control, int command, float wparam, float lparam) override;

    const std::vector<UIControl*>& GetControls() const { return m_Controls; }
    // Null before the manager starts.
    UIMesh* GetUIMesh() const { return m_UIMesh.get(); }
    SpriteCamera* GetSpriteCamera() const { return m_SpriteCamera.get(); }

    int LAYER = 0;
    int DEPTH = 0;
    bool CLEAR = false;

private:
    engine::Handle<UIMesh> m_UIMesh;
    engine::Handle<SpriteCamera> m_SpriteCamera;
    UIHandler* m_UIHandler = nullptr;
    std::vector<UIControl*> m_Controls;
};

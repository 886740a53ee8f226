#pragma once
#include "engine/Handle.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "gameui/UIPanel.hpp"
#include "uikit/UIMove.hpp"

namespace engine {
class Object;
}

// Shows a 3D model object at a fixed world position behind a screen area and turns it about its own up
// axis while the player drags across the area: one screen pixel to the right turns it one degree the other
// way (-1 degree). The frame owns the model from SetModel until ClearModels destroys it.
class UI3DFrame : public UIPanel, public UIHandler {
public:
    // `rect`: the drag area in screen pixels, origin bottom-left, y up; `pos`: the model's world position.
    // Hidden.
    UI3DFrame(const engine::Rect& rect, const engine::Vec3& pos);

    // Turns the model on the drag area's Move; everything else is ignored.
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;
    // Shows and enables the frame and its drag area and activates the model with its children; nothing
    // without a model.
    void Show() override;
    // Hides and disables the frame and deactivates the model with its children; nothing without a model.
    void Hide() override;

    // Keeps `obj` (null forgets the model) and moves it to the frame's world position.
    void SetModel(engine::Object* obj);
    // Null without a model, or once it has been destroyed.
    engine::Object* GetModel() const { return m_Model.get(); }
    // Destroys the model (at the end of the frame) and forgets it.
    void ClearModels();

protected:
    engine::Handle<engine::Object> m_Model;
    UIMove m_UIMove;
    engine::Vec3 m_Pos;
};

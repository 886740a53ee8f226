/*
 * Links a drag area to a model held by handle: the area reports its moves to the frame, which
 * turns the model.
 */
#include "gameui/UI3DFrame.hpp"

#include "engine/Object.hpp"

UI3DFrame::UI3DFrame(const engine::Rect& rect, const engine::Vec3& pos) : m_Pos(pos) {
    m_UIMove.SetRect(rect);
    Add(&m_UIMove);
    SetUIHandler(this);
}

void UI3DFrame::HandleEvent(UIControl* control, int command, float wparam, float /*lparam*/) {
    if (control != &m_UIMove || command != UIMove::Move) return;
    // A drag of 10 pixels to the right gives wparam 10 and a turn of -10 degrees.
    if (engine::Object* model = m_Model.get())
        model->transform().Rotate(engine::Vector3::Up, -wparam, engine::Space::Self);
}

void UI3DFrame::Show() {
    engine::Object* model = m_Model.get();
    if (!model) return;
    UIPanel::Show();
    m_UIMove.SetEnable(true);
    model->SetActiveRecursively(true);
}

void UI3DFrame::Hide() {
    engine::Object* model = m_Model.get();
    // The handle gives null once the model is destroyed, and the panel's state then stays as it
    // was.
    if (!model) return;
    UIPanel::Hide();
    model->SetActiveRecursively(false);
}

void UI3DFrame::SetModel(engine::Object* obj) {
    // A model held before is forgotten, not destroyed; ClearModels does that.
    m_Model = obj;
    if (obj) obj->transform().SetPosition(m_Pos);
}

void UI3DFrame::ClearModels() {
    if (engine::Object* model = m_Model.get()) engine::Object::Destroy(model);
    m_Model.reset();
}

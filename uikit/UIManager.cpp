/*
 * Joins a list of controls to a mesh, a camera and an event handler. Start creates the mesh and
 * camera as child objects on the same layer. Each LateUpdate empties the mesh's queue, lets the
 * controls refill it through DrawSprite, and then has the mesh built. The order of m_Controls
 * decides both drawing and, reversed, who is offered a touch first.
 */
#include "uikit/UIManager.hpp"

#include <algorithm>

#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "uikit/SpriteCamera.hpp"
#include "uikit/UIControl.hpp"
#include "uikit/UIMesh.hpp"

void UIManager::SetParameter(int layer, int depth, bool clear) {
    LAYER = layer;
    DEPTH = depth;
    CLEAR = clear;
}

void UIManager::Start() {
    engine::Transform& t = transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion::Identity);
    t.SetLocalScale({1, 1, 1});

    engine::Object* meshObject = engine::Object::Create("UIMesh");
    meshObject->transform().SetParent(&t, false);
    UIMesh* mesh = meshObject->AddComponent<UIMesh>();
    mesh->Initialize(LAYER);
    m_UIMesh = mesh;

    engine::Object* cameraObject = engine::Object::Create("SpriteCamera");
    cameraObject->transform().SetParent(&t, false);
    SpriteCamera* camera = cameraObject->AddComponent<SpriteCamera>();
    camera->Initialize(LAYER);
    camera->SetClear(CLEAR);
    camera->SetDepth(DEPTH);
    m_SpriteCamera = camera;
    camera->SetViewport(
        {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
}

void UIManager::Add(UIControl* control) {
    if (!control) return;
    m_Controls.push_back(control);
    control->SetParent(this);
}

// A control that is not listed is ignored; one added twice keeps its later entry.
void UIManager::Remove(UIControl* control) {
    auto it = std::find(m_Controls.begin(), m_Controls.end(), control);
    if (it != m_Controls.end()) m_Controls.erase(it);
}

bool UIManager::HandleInput(const UITouchInner& touch) {
    // A copy, so that a handler reached from here may add or remove controls.
    std::vector<UIControl*> controls = m_Controls;
    // The copy holds plain pointers, so a control that a handler removes must stay alive until
    // this loop ends.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        UIControl* control = *it;
        if (!control->GetEnable()) continue;
        if (control->HandleInput(touch)) return true;
    }
    return false;
}

void UIManager::DrawSprite(UISprite& sprite) {
    if (UIMesh* mesh = m_UIMesh.get()) mesh->Add(sprite);
}

void UIManager::SendEvent(UIControl* control, int command, float wparam, float lparam) {
    if (m_UIHandler) m_UIHandler->HandleEvent(control, command, wparam, lparam);
}

void UIManager::LateUpdate() {
    UIMesh* mesh = m_UIMesh.get();
    if (!mesh) return;
    mesh->RemoveAll();
    std::vector<UIControl*> controls = m_Controls;
    for (UIControl* control : controls) {
        // Runs for hidden controls too, and before the visibility test, so a control can show or
        // hide itself in time for this frame.
        control->Update();
        if (control->GetVisible()) control->Draw();
    }
    // Must follow the loop, since it builds the mesh from what the controls have just queued.
    mesh->DoLateUpdate();
}

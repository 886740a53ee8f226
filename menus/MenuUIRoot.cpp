/*
 * Creates the two kinds of UI root from one helper and feeds them the frame's touches. The kinds
 * differ only in layer, depth and clearing. A screen's behaviour makes its root once, then calls
 * PassFrameTouches every frame, as MapUI does.
 */
#include "menus/MenuUIRoot.hpp"

#include "engine/Object.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/iPhoneInputMgr.hpp"

namespace {
constexpr int kScreenLayer = 8;
constexpr int kScreenDepth = 1;
// Both overlay values are higher than the screen's, which keeps the two roots apart.
constexpr int kOverlayLayer = 9;
constexpr int kOverlayDepth = 3;

engine::Handle<UIManager> AddUIManager(engine::Object& holder, int layer, int depth, bool clear,
                                       UIHandler* handler) {
    UIManager* manager = holder.AddComponent<UIManager>();
    manager->SetParameter(layer, depth, false);
    manager->SetUIHandler(handler);
    manager->CLEAR = clear;
    return manager;
}
}  // namespace

engine::Handle<UIManager> AddScreenUIManager(engine::Object& holder, UIHandler* handler) {
    return AddUIManager(holder, kScreenLayer, kScreenDepth, true, handler);
}

engine::Handle<UIManager> AddOverlayUIManager(engine::Object& holder, UIHandler* handler) {
    return AddUIManager(holder, kOverlayLayer, kOverlayDepth, false, handler);
}

void PassFrameTouches(const engine::Handle<UIManager>& manager) {
    UIManager* root = manager.get();
    // The handle yields null once the manager is gone, so the frame's touches are then dropped.
    if (!root) return;
    for (const UITouchInner& touch : iPhoneInputMgr::MockTouches())
        root->HandleInput(touch);
}

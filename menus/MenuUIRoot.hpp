#pragma once
#include "engine/Handle.hpp"

namespace engine {
class Object;
}
class UIHandler;
class UIManager;

// The UI root of a menu screen, added to `holder`: drawn on render layer 8 by a camera of depth 1 that
// first clears the screen to black. `handler` may be null.
engine::Handle<UIManager> AddScreenUIManager(engine::Object& holder, UIHandler* handler);
// The UI root of an overlay dialog's host: layer 9, depth 3 and no clear, so that the screen below stays
// visible behind the dialog.
engine::Handle<UIManager> AddOverlayUIManager(engine::Object& holder, UIHandler* handler);
// Offers each touch of this frame, in order, to `manager`; nothing once it is gone.
void PassFrameTouches(const engine::Handle<UIManager>& manager);

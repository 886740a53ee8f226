#pragma once
#include "engine/Color.hpp"
#include "engine/Rect.hpp"

namespace engine {

class Texture;

// Immediate drawing during OnGUI. Rectangles are screen pixels with the origin at the top-left, y down.
namespace Gui {
void DrawTexture(const Rect& pixelsYDown, Texture* texture, const Color& tint = Color::White());
}  // namespace Gui

}  // namespace engine

#pragma once
#include <optional>

#include "engine/Math.hpp"
#include "engine/Rect.hpp"

namespace engine {
class Material;
}
class UITextButton;

// A battle panel's labelled button: the "Buttons" atlas's normal and pressed pictures, at `size` or at the
// pictures' own size, on the design rectangle `layout`, with a white label in `font`.
void PlacePanelButton(UITextButton& button, engine::Material* buttonsMaterial, const engine::Rect& layout,
                      const char* font, const char* label, std::optional<engine::Vec2> size = std::nullopt);

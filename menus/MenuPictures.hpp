#pragma once
#include "engine/Math.hpp"
#include "engine/Rect.hpp"

namespace engine {
class Material;
}
class UIButtonBase;
class UIClickButton;
class UIImage;
class UITextButton;

// The menus draw each atlas picture at the size of its atlas rectangle unless told otherwise. Layout
// rectangles are in the design space.

// The image shows `picture` of the atlas, placed on the design rectangle `layout`.
void PlacePicture(UIImage& image, engine::Material* material, const engine::Rect& picture,
                  const engine::Rect& layout);
// The button's Normal and Pressed pictures, each at its own size.
void SetButtonPictures(UIButtonBase& button, engine::Material* material, const engine::Rect& normal,
                       const engine::Rect& pressed);
// The same, both drawn at `size`.
void SetButtonPictures(UIButtonBase& button, engine::Material* material, const engine::Rect& normal,
                       const engine::Rect& pressed, const engine::Vec2& size);
// The "Buttons" atlas's button drawn at `size`, placed on the design rectangle `layout`, with a white label.
void SetUpTextButton(UITextButton& button, engine::Material* buttons, const engine::Vec2& size,
                     const engine::Rect& layout, const char* font, const char* label);
// The full-screen background of the "ArenaMenu" atlas.
void PlaceArmouryBackground(UIImage& image, const engine::Rect& layout);
// The return button of the "ArenaMenu" atlas, each picture at its own size.
void PlaceReturnButton(UIClickButton& button, const engine::Rect& layout);

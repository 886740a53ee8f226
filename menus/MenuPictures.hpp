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

// How the menus put their pictures up. Layout rectangles are in the design space, atlas rectangles as
// their tables give them.

// The picture at its atlas rectangle's own size, on the layout rectangle.
void PlacePicture(UIImage& image, engine::Material* material, const engine::Rect& texture,
                  const engine::Rect& layout);
// The Normal and Pressed pictures of a button, each at its own size.
void SetButtonPictures(UIButtonBase& button, engine::Material* material, const engine::Rect& normal,
                       const engine::Rect& pressed);
// The Normal and Pressed pictures of a button, both drawn at `size`.
void SetButtonPictures(UIButtonBase& button, engine::Material* material, const engine::Rect& normal,
                       const engine::Rect& pressed, const engine::Vec2& size);
// A button with both pictures drawn at `size`, on the layout rectangle, with a white label.
void PlaceTextButton(UITextButton& button, engine::Material* material, const engine::Rect& normal,
                     const engine::Rect& pressed, const engine::Vec2& size, const engine::Rect& layout,
                     const char* font, const char* label);
// The "Buttons" atlas's button drawn at `size`, on the layout rectangle, with a white label.
void SetUpTextButton(UITextButton& button, engine::Material* buttons, const engine::Vec2& size,
                     const engine::Rect& layout, const char* font, const char* label);
// The full-screen background of the "ArenaMenu" atlas.
void PlaceArmouryBackground(UIImage& image, const engine::Rect& layout);
// The return button of the "ArenaMenu" atlas, each picture at its own size.
void PlaceReturnButton(UIClickButton& button, const engine::Rect& layout);
// The options button of the "ArenaMenu" atlas, each picture at its own size.
void PlaceOptionsButton(UIClickButton& button, const engine::Rect& layout);

/*
 * Shared helpers that join atlas pictures to controls. Sizes go through AutoSize and layout
 * rectangles through AutoPos, so callers pass design-space layouts and must not convert them
 * first. The specific helpers choose an atlas and its rectangles, then delegate to PlacePicture or
 * SetButtonPictures.
 */
#include "menus/MenuPictures.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "gameui/UITextButton.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "uikit/UIButtonBase.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"

using Dreadkin::AutoRect;

void PlacePicture(UIImage& image, engine::Material* material, const engine::Rect& picture,
                  const engine::Rect& layout) {
    // The drawn size comes from the atlas rectangle, not from the layout: changing the layout's
    // width or height does not resize the picture.
    image.SetTexture(material, picture, AutoRect::AutoSize(picture));
    image.SetRect(AutoRect::AutoPos(layout));
}

void SetButtonPictures(UIButtonBase& button, engine::Material* material, const engine::Rect& normal,
                       const engine::Rect& pressed) {
    // Each state is sized from its own rectangle, so pictures of different sizes also draw at
    // different sizes.
    button.SetTexture(UIButtonBase::Normal, material, normal, AutoRect::AutoSize(normal));
    button.SetTexture(UIButtonBase::Pressed, material, pressed, AutoRect::AutoSize(pressed));
}

// The size is passed on as given, without AutoSize, so the caller must supply it already scaled.
// Sharing it keeps the button from changing size when pressed.
void SetButtonPictures(UIButtonBase& button, engine::Material* material, const engine::Rect& normal,
                       const engine::Rect& pressed, const engine::Vec2& size) {
    button.SetTexture(UIButtonBase::Normal, material, normal, size);
    button.SetTexture(UIButtonBase::Pressed, material, pressed, size);
}

void PlaceTextButton(UITextButton& button, engine::Material* material, const engine::Rect& normal,
                     const engine::Rect& pressed, const engine::Vec2& size, const engine::Rect& layout,
                     const char* font, const char* label) {
    SetButtonPictures(button, material, normal, pressed, size);
    button.SetRect(AutoRect::AutoPos(layout));
    button.SetText(font, label, engine::Color::White());
}

// The rectangles come from ButtonsTexturePosition, so the material passed in has to be that
// atlas's; another would show the wrong part of a picture.
void SetUpTextButton(UITextButton& button, engine::Material* buttons, const engine::Vec2& size,
                     const engine::Rect& layout, const char* font, const char* label) {
    const ButtonsTexturePosition& tex = ButtonsTexturePosition::Get();
    PlaceTextButton(button, buttons, tex.ButtonNormal, tex.ButtonPressed, size, layout, font, label);
}

void PlaceArmouryBackground(UIImage& image, const engine::Rect& layout) {
    PlacePicture(image, UIResourceMgr::GetInstance().GetMaterial("ArenaMenu"),
                 ArenaMenuTexturePosition::Get().Background, layout);
}

// Sets only the pictures and the place: the caller still has to Add the button to its panel, as
// MapUIPanel::Init does.
void PlaceReturnButton(UIClickButton& button, const engine::Rect& layout) {
    const ArenaMenuTexturePosition& tex = ArenaMenuTexturePosition::Get();
    SetButtonPictures(button, UIResourceMgr::GetInstance().GetMaterial("ArenaMenu"), tex.ReturnButtonNormal,
                      tex.ReturnButtonPressed);
    button.SetRect(AutoRect::AutoPos(layout));
}

// Like PlaceReturnButton, but with the options pictures; adding the button is again left to the
// caller.
void PlaceOptionsButton(UIClickButton& button, const engine::Rect& layout) {
    const ArenaMenuTexturePosition& tex = ArenaMenuTexturePosition::Get();
    SetButtonPictures(button, UIResourceMgr::GetInstance().GetMaterial("ArenaMenu"), tex.OptionsButton,
                      tex.OptionsButtonPressed);
    button.SetRect(AutoRect::AutoPos(layout));
}

#include "menus/MenuPictures.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UITextButton.hpp"
#include "uikit/UIButtonBase.hpp"
#include "uikit/UIImage.hpp"

void PlacePicture(UIImage& image, engine::Material* material, const engine::Rect& picture,
                  const engine::Rect& layout) {
    image.SetTexture(material, picture, Dreadkin::AutoRect::AutoSize(picture));
    image.SetRect(Dreadkin::AutoRect::AutoPos(layout));
}

void SetButtonPictures(UIButtonBase& button, engine::Material* material, const engine::Rect& normal,
                       const engine::Rect& pressed) {
    button.SetTexture(UIButtonBase::Normal, material, normal, Dreadkin::AutoRect::AutoSize(normal));
    button.SetTexture(UIButtonBase::Pressed, material, pressed, Dreadkin::AutoRect::AutoSize(pressed));
}

void SetUpTextButton(UITextButton& button, engine::Material* buttons, const engine::Vec2& size,
                     const engine::Rect& layout, const char* font, const char* label) {
    const ButtonsTexturePosition& tex = ButtonsTexturePosition::Get();
    button.SetTexture(UIButtonBase::Normal, buttons, tex.ButtonNormal, size);
    button.SetTexture(UIButtonBase::Pressed, buttons, tex.ButtonPressed, size);
    button.SetRect(Dreadkin::AutoRect::AutoPos(layout));
    button.SetText(font, label, engine::Color::White());
}

#include "menus/MenuPictures.hpp"

#include "core/AutoRect.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"

using Dreadkin::AutoRect;

void PlacePicture(UIImage& image, engine::Material* material, const engine::Rect& texture,
                  const engine::Rect& layout) {
    image.SetTexture(material, texture, AutoRect::AutoSize(texture));
    image.SetRect(AutoRect::AutoPos(layout));
}

void SetButtonPictures(UIButtonBase& button, engine::Material* material, const engine::Rect& normal,
                       const engine::Rect& pressed, const engine::Vec2& size) {
    button.SetTexture(UIButtonBase::Normal, material, normal, size);
    button.SetTexture(UIButtonBase::Pressed, material, pressed, size);
}

void PlaceArmouryBackground(UIImage& image, const engine::Rect& layout) {
    PlacePicture(image, UIResourceMgr::GetInstance().GetMaterial("ArenaMenu"),
                 ArenaMenuTexturePosition::Get().Background, layout);
}

void PlaceReturnButton(UIClickButton& button, const engine::Rect& layout) {
    const ArenaMenuTexturePosition& tex = ArenaMenuTexturePosition::Get();
    engine::Material* arenaMenu = UIResourceMgr::GetInstance().GetMaterial("ArenaMenu");
    button.SetTexture(UIButtonBase::Normal, arenaMenu, tex.ReturnButtonNormal,
                      AutoRect::AutoSize(tex.ReturnButtonNormal));
    button.SetTexture(UIButtonBase::Pressed, arenaMenu, tex.ReturnButtonPressed,
                      AutoRect::AutoSize(tex.ReturnButtonPressed));
    button.SetRect(AutoRect::AutoPos(layout));
}

/*
 * Dresses a text button in the shared "Buttons" pictures, so that panels need to give only a
 * place, a font, a label and perhaps a size.
 */
#include "hud/PanelButton.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UITextButton.hpp"

void PlacePanelButton(UITextButton& button, engine::Material* buttonsMaterial, const engine::Rect& layout,
                      const char* font, const char* label, std::optional<engine::Vec2> size) {
    const ButtonsTexturePosition& buttons = ButtonsTexturePosition::Get();
    button.SetRect(Dreadkin::AutoRect::AutoPos(layout));
    // Without a size each state follows its own picture, so the two may differ; a given size
    // applies to both and keeps the button from changing size when pressed.
    const engine::Vec2 normal =
        size.value_or(engine::Vec2{buttons.ButtonNormal.width, buttons.ButtonNormal.height});
    const engine::Vec2 pressed =
        size.value_or(engine::Vec2{buttons.ButtonPressed.width, buttons.ButtonPressed.height});
    button.SetTexture(UIButtonBase::Normal, buttonsMaterial, buttons.ButtonNormal, normal);
    button.SetTexture(UIButtonBase::Pressed, buttonsMaterial, buttons.ButtonPressed, pressed);
    button.SetText(font, label, engine::Color::White());
}

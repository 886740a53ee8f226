/*
 * Recomputes both button colours from the engine clock before each draw.
 */
#include "gameui/UIColoredButton.hpp"

#include "engine/Math.hpp"
#include "engine/Time.hpp"

void UIColoredButton::Draw() {
    // At 0.125 s the alpha is 0.5 and rising, at 0.375 s it is 0.5 and falling.
    alpha = engine::Mathf::PingPong(engine::Time::Now() * 4.0f, 1.0f);
    engine::Color normal = animatedColor;
    normal.a = alpha;
    engine::Color pressed = animatedColor;
    pressed.a = 1.0f;
    SetColor(Normal, normal);
    SetColor(Pressed, pressed);
    UIClickButton::Draw();
}

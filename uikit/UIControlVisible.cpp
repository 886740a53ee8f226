/*
 * Keeps a control's sprites in a vector and passes settings on to them by index. Each setter goes
 * through GetSprite, whose null for a bad index turns the call into a no-op. Clipping and placing
 * instead run over all the sprites, so that they stay in step with the control's own rectangles.
 */
#include "uikit/UIControlVisible.hpp"

void UIControlVisible::CreateSprite(int number) {
    // resize alone would keep the existing sprites with their old settings.
    m_Sprite.clear();
    m_Sprite.resize(static_cast<std::size_t>(number < 0 ? 0 : number));
}

UISprite* UIControlVisible::GetSprite(int index) {
    if (index < 0 || index >= SpriteCount()) return nullptr;
    // Points into the vector, so it must not be kept across CreateSprite.
    return &m_Sprite[static_cast<std::size_t>(index)];
}

void UIControlVisible::SetSpriteTexture(int index, engine::Material* material,
                                        const engine::Rect& textureRect) {
    SetSpriteTexture(index, material, textureRect, {textureRect.width, textureRect.height});
}

void UIControlVisible::SetSpriteTexture(int index, engine::Material* material,
                                        const engine::Rect& textureRect, const engine::Vec2& size) {
    if (UISprite* sprite = GetSprite(index)) {
        sprite->SetMaterial(material);
        sprite->SetTextureRect(textureRect);
        sprite->SetSize(size);
    }
}

void UIControlVisible::SetSpriteSize(int index, const engine::Vec2& size) {
    if (UISprite* sprite = GetSprite(index)) sprite->SetSize(size);
}

void UIControlVisible::SetSpriteColor(int index, const engine::Color& color) {
    if (UISprite* sprite = GetSprite(index)) sprite->SetColor(color);
}

void UIControlVisible::SetSpritePosition(int index, const engine::Vec2& position) {
    if (UISprite* sprite = GetSprite(index)) sprite->SetPosition(position);
}

void UIControlVisible::SetSpriteRotation(int index, float rotation) {
    if (UISprite* sprite = GetSprite(index)) sprite->SetRotation(rotation);
}

float UIControlVisible::GetSpriteRotation(int index) const {
    // Checks the range itself because GetSprite is not const; a bad index reads as no turn.
    if (index < 0 || index >= SpriteCount()) return 0.0f;
    return m_Sprite[static_cast<std::size_t>(index)].GetRotation();
}

void UIControlVisible::SetClip(const engine::Rect& rect) {
    // The base stores the rectangle for hit testing, so touches and drawing are cut off at the
    // same edges.
    UIControl::SetClip(rect);
    for (UISprite& sprite : m_Sprite)
        sprite.SetClip(rect);
}

void UIControlVisible::ClearClip() {
    UIControl::ClearClip();
    for (UISprite& sprite : m_Sprite)
        sprite.ClearClip();
}

void UIControlVisible::PlaceSprites(const engine::Rect& rect) {
    m_Rect = rect;
    // Only positions change. Sprite sizes stay as they were set, so a larger rectangle widens the
    // touch area without stretching the picture.
    for (UISprite& sprite : m_Sprite)
        sprite.SetPosition(rect.center());
}

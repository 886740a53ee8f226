#pragma once
#include <vector>

#include "uikit/UIControl.hpp"
#include "uikit/UISprite.hpp"

// A control that owns sprites, addressed by index. An index past the sprites is ignored.
class UIControlVisible : public UIControl {
public:
    // Replaces the sprites with `number` new ones.
    void CreateSprite(int number);
    int SpriteCount() const { return static_cast<int>(m_Sprite.size()); }
    UISprite* GetSprite(int index);

    // The sprite's size becomes the rectangle's size.
    void SetSpriteTexture(int index, engine::Material* material, const engine::Rect& textureRect);
    void SetSpriteTexture(int index, engine::Material* material, const engine::Rect& textureRect,
                          const engine::Vec2& size);
    void SetSpriteSize(int index, const engine::Vec2& size);
    void SetSpriteColor(int index, const engine::Color& color);
    void SetSpritePosition(int index, const engine::Vec2& position);
    void SetSpriteRotation(int index, float rotation);
    float GetSpriteRotation(int index) const;

    // Also clips every sprite.
    void SetClip(const engine::Rect& rect);
    void ClearClip();

protected:
    // Stores the rectangle and moves every sprite to its centre.
    void PlaceSprites(const engine::Rect& rect);

    std::vector<UISprite> m_Sprite;
};

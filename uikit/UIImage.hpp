#pragma once
#include "uikit/UIControlVisible.hpp"

// One picture. It sends Click when the last finger that went down anywhere lifts on it, and it never keeps
// a Began from the controls below.
class UIImage : public UIControlVisible {
public:
    enum Command { Click = 0 };

    UIImage();

    // Drawn whatever the enable flag.
    void Draw() override;
    bool HandleInput(const UITouchInner& touch) override;
    void SetRect(const engine::Rect& rect) override { PlaceSprites(rect); }

    // The on-screen size becomes the rectangle's size.
    void SetTexture(engine::Material* material, const engine::Rect& textureRect);
    void SetTexture(engine::Material* material, const engine::Rect& textureRect, const engine::Vec2& size);
    void SetTextureSize(const engine::Vec2& size) { SetSpriteSize(0, size); }
    // Radians.
    void SetRotation(float rotation) { SetSpriteRotation(0, rotation); }
    float GetRotation() const { return GetSpriteRotation(0); }
    void SetRotate(float rotate) override { SetRotation(rotate); }
    float GetRotate() const override { return GetRotation(); }
    void SetColor(const engine::Color& color) { SetSpriteColor(0, color); }

protected:
    int m_TouchFingerId = -1;
};

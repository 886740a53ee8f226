#pragma once
#include <optional>

#include "uikit/UIControlVisible.hpp"

// A button with one sprite per state and an optional hover sprite drawn over the pressed state.
class UIButtonBase : public UIControlVisible {
public:
    enum State { Normal = 0, Pressed = 1, Disabled = 2 };

    UIButtonBase();

    // A disabled button shows its Disabled sprite whatever its state.
    void Draw() override;

    State GetState() const { return m_State; }
    void SetTexture(State state, engine::Material* material, const engine::Rect& textureRect);
    void SetTexture(State state, engine::Material* material, const engine::Rect& textureRect,
                    const engine::Vec2& size);
    void SetTextureSize(State state, const engine::Vec2& size);
    void SetColor(State state, const engine::Color& color);
    // Radians, all three state sprites.
    void SetRotate(float rotate) override;
    float GetRotate() const override;
    void SetHoverSprite(engine::Material* material, const engine::Rect& textureRect);
    // Sized as the rectangle, kept at the control's centre plus `centerDelta`.
    void SetHoverSprite(engine::Material* material, const engine::Rect& textureRect,
                        const engine::Vec2& centerDelta);
    const UISprite* GetHoverSprite() const { return m_HoverSprite ? &*m_HoverSprite : nullptr; }
    // Clips the hover sprite too.
    void SetClip(const engine::Rect& rect);

protected:
    // For buttons that hold one finger from its Began to its Ended. A Began inside takes the finger, turns
    // Pressed and sends `downCommand`; true when taken.
    bool CaptureFinger(const UITouchInner& touch, int& fingerId, int downCommand);
    // Lets the finger go, turns Normal and sends `upCommand`.
    void ReleaseFinger(int& fingerId, int upCommand);

    State m_State = Normal;
    std::optional<UISprite> m_HoverSprite;
    engine::Vec2 m_HoverCenterDelta{0, 0};
};

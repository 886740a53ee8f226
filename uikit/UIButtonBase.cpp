/*
 * Draws the sprite that matches the button's state and holds the press and release steps that
 * buttons with one held finger share. The state value doubles as the sprite index, so setters,
 * drawing and rotation all address sprites by State. Nothing is drawn without a parent container.
 */
#include "uikit/UIButtonBase.hpp"

UIButtonBase::UIButtonBase() {
    // One sprite for each State value, 0 to 2; a new state needs a larger count here and a wider
    // loop in SetRotate.
    CreateSprite(3);
}

void UIButtonBase::Draw() {
    if (!m_Parent) return;
    auto queue = [this](int index) {
        if (UISprite* sprite = GetSprite(index)) m_Parent->DrawSprite(*sprite);
    };
    // Tested before the state, because disabling a button leaves m_State as it was.
    if (!m_Enable) {
        queue(Disabled);
        return;
    }
    if (m_State == Pressed) {
        queue(Pressed);
        if (m_HoverSprite) {
            // Placed anew at each draw, since the rectangle may have moved after SetHoverSprite,
            // for instance through an animation.
            m_HoverSprite->SetPosition(m_Rect.center() + m_HoverCenterDelta);
            m_Parent->DrawSprite(*m_HoverSprite);
        }
    } else if (m_State == Normal) {
        queue(Normal);
    }
}

void UIButtonBase::SetTexture(State state, engine::Material* material, const engine::Rect& textureRect) {
    SetSpriteTexture(state, material, textureRect);
}

void UIButtonBase::SetTexture(State state, engine::Material* material, const engine::Rect& textureRect,
                              const engine::Vec2& size) {
    SetSpriteTexture(state, material, textureRect, size);
}

void UIButtonBase::SetTextureSize(State state, const engine::Vec2& size) {
    SetSpriteSize(state, size);
}

void UIButtonBase::SetColor(State state, const engine::Color& color) {
    SetSpriteColor(state, color);
}

void UIButtonBase::SetRotate(float rotate) {
    for (int state = Normal; state <= Disabled; ++state)
        SetSpriteRotation(state, rotate);
}

float UIButtonBase::GetRotate() const {
    // SetRotate gives the three sprites the same turn, so the current state's sprite can answer
    // for all.
    return GetSpriteRotation(m_State);
}

void UIButtonBase::SetHoverSprite(engine::Material* material, const engine::Rect& textureRect) {
    SetHoverSprite(material, textureRect, {0, 0});
}

void UIButtonBase::SetHoverSprite(engine::Material* material, const engine::Rect& textureRect,
                                  const engine::Vec2& centerDelta) {
    // Replaces an earlier hover sprite with a fresh one, so none of its settings carry over.
    m_HoverSprite.emplace();
    m_HoverSprite->SetMaterial(material);
    m_HoverSprite->SetTextureRect(textureRect);
    m_HoverSprite->SetSize({textureRect.width, textureRect.height});
    m_HoverSprite->SetPosition(m_Rect.center() + centerDelta);
    m_HoverCenterDelta = centerDelta;
}

void UIButtonBase::SetClip(const engine::Rect& rect) {
    UIControlVisible::SetClip(rect);
    if (m_HoverSprite) m_HoverSprite->SetClip(rect);
}

bool UIButtonBase::CaptureFinger(const UITouchInner& touch, int& fingerId, int downCommand) {
    // The phase is not looked at here; the caller must pass only a Began.
    if (!PtInRect(touch.position)) return false;
    fingerId = touch.fingerId;
    m_State = Pressed;
    SendEventToParent(downCommand);
    return true;
}

void UIButtonBase::ReleaseFinger(int& fingerId, int upCommand) {
    // -1 stands for no finger. Finger and state are updated before the event goes out, so a
    // handler already sees the button released.
    fingerId = -1;
    m_State = Normal;
    SendEventToParent(upCommand);
}

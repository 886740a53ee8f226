/*
 * Each draw shows the current frame first and then decides whether to advance, so a change appears
 * at the next draw.
 */
#include "gameui/UIAnimatedImage.hpp"

#include "engine/Time.hpp"

void UIAnimatedImage::AddAnimation(engine::Material* material, const engine::Rect& textureRect,
                                   const engine::Vec2& size) {
    animationTexturesList.emplace_back(material, textureRect, size);
}

void UIAnimatedImage::Draw() {
    m_Enable = false;
    if (animationTexturesList.empty()) return;
    if (currentFrame < 0 || currentFrame >= static_cast<int>(animationTexturesList.size())) currentFrame = 0;
    const TexturePosInfo& frame = animationTexturesList[static_cast<std::size_t>(currentFrame)];
    SetTexture(frame.m_Material, frame.m_TexRect, frame.m_Size);
    UIImage::Draw();
    if (frameRate <= 0) return;
    float now = engine::Time::Now();
    // At rate 10 the frame changes once more than 0.1 s has passed. A long pause still advances
    // one frame, not several.
    if (now - lastFrameChangeTime > 1.0f / static_cast<float>(frameRate)) {
        currentFrame = (currentFrame + 1) % static_cast<int>(animationTexturesList.size());
        lastFrameChangeTime = now;
    }
}

#pragma once
#include <vector>

#include "gameui/TexturePosInfo.hpp"
#include "uikit/UIImage.hpp"

// An image that cycles through its frames at `frameRate` frames per second of the engine clock. It never
// takes touches. Without frames it draws nothing; a rate of 0 or less holds the first frame.
class UIAnimatedImage : public UIImage {
public:
    void Draw() override;
    void AddAnimation(engine::Material* material, const engine::Rect& textureRect, const engine::Vec2& size);
    void SetAnimationFrameRate(int rate) { frameRate = rate; }
    int GetCurrentFrame() const { return currentFrame; }

protected:
    std::vector<TexturePosInfo> animationTexturesList;
    int currentFrame = 0;
    int frameRate = 10;
    float lastFrameChangeTime = 0;
};

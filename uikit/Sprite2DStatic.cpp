/*
 * Shows an atlas picture by setting the sprite's material and texture rectangle together.
 */
#include "uikit/Sprite2DStatic.hpp"

void Sprite2DStatic::SetImageFrame(const Frame& frame) {
    SetMaterial(frame.Material);
    SetTextureRect(frame.TextureRect);
}

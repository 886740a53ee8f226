#pragma once
#include "uikit/Sprite2D.hpp"

// A sprite of the 2D scene that shows one picture of an atlas.
class Sprite2DStatic : public Sprite2D {
public:
    // A picture: the atlas (shared, not owned) and a rectangle of it in texture pixels from the top-left.
    struct Frame {
        engine::Material* Material = nullptr;
        engine::Rect TextureRect;
    };

    void SetImageFrame(const Frame& frame);
};

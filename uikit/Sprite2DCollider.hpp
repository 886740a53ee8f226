#pragma once
#include "engine/Math.hpp"

class Sprite2D;

// Collision between two sprites' global shapes. Only the bounding boxes are tested: the shape pair tests
// report no contact, so Collide is always false and never writes collide_position.
class Sprite2DCollider {
public:
    static bool Collide(Sprite2D& sprite1, Sprite2D& sprite2, engine::Vec2& collide_position);

    static bool Circle2Circle(Sprite2D& sprite1, Sprite2D& sprite2, engine::Vec2& collide_position);
    static bool Circle2Rectangle(Sprite2D& sprite1, Sprite2D& sprite2, engine::Vec2& collide_position);
    static bool Circle2Polygon(Sprite2D& sprite1, Sprite2D& sprite2, engine::Vec2& collide_position);
    static bool Rectangle2Rectangle(Sprite2D& sprite1, Sprite2D& sprite2, engine::Vec2& collide_position);
    static bool Rectangle2Polygon(Sprite2D& sprite1, Sprite2D& sprite2, engine::Vec2& collide_position);
    static bool Polygon2Polygon(Sprite2D& sprite1, Sprite2D& sprite2, engine::Vec2& collide_position);

    // The box a sprite's shape is first tested with: its quad, or for a rotated sprite a square of
    // 0.75 times its larger side about its centre. Minimum and maximum corners.
    static void Bounds(const Sprite2D& sprite, engine::Vec2& min, engine::Vec2& max);
};

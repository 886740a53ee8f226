/*
 * Sorts out pairs of sprites before their shapes are compared. Collide turns away sprites without
 * a shape and pairs whose bounding boxes are apart, then orders the rest by shape kind and hands
 * them to one function per pair of kinds. Asking for the global types first also brings each
 * sprite's cached shape up to date.
 */
#include "uikit/Sprite2DCollider.hpp"

#include <algorithm>
#include <utility>

#include "uikit/Sprite2D.hpp"

void Sprite2DCollider::Bounds(const Sprite2D& sprite, engine::Vec2& min, engine::Vec2& max) {
    const engine::Vec2 w = sprite.WorldPosition();
    engine::Vec2 half = sprite.GetSize() * 0.5f;
    if (sprite.WorldRotation() != 0.0f) {
        // Half the diagonal is at most about 0.707 times the larger side, so 0.75 covers the quad
        // at any angle: a 40 by 20 sprite gets a half extent of 30 both ways.
        float reach = 0.75f * std::max(sprite.GetSize().x, sprite.GetSize().y);
        half = {reach, reach};
    }
    min = w - half;
    max = w + half;
}

bool Sprite2DCollider::Collide(Sprite2D& sprite1, Sprite2D& sprite2, engine::Vec2& collide_position) {
    Sprite2D::CollideType type1 = sprite1.GetGlobalCollideType();
    Sprite2D::CollideType type2 = sprite2.GetGlobalCollideType();
    if (type1 == Sprite2D::Null || type2 == Sprite2D::Null) return false;

    engine::Vec2 min1, max1, min2, max2;
    Bounds(sprite1, min1, max1);
    Bounds(sprite2, min2, max2);
    // The overlap on an axis runs from the larger minimum to the smaller maximum. Boxes that only
    // touch, such as 0 to 10 and 10 to 20, compare 10 with 10 and go on.
    if (std::max(min1.x, min2.x) > std::min(max1.x, max2.x)) return false;
    if (std::max(min1.y, min2.y) > std::min(max1.y, max2.y)) return false;

    // Each pair test takes the simpler shape first.
    Sprite2D* a = &sprite1;
    Sprite2D* b = &sprite2;
    // The pointers are swapped along with the types, so that a still belongs to type1 and b to
    // type2.
    if (type1 > type2) {
        std::swap(a, b);
        std::swap(type1, type2);
    }
    // Types stay below 4, so each ordered pair has its own number: Circle with Polygon is 1 * 4 +
    // 3 = 7. Two polygons give 15 and take the default.
    switch (type1 * 4 + type2) {
        case Sprite2D::Circle * 4 + Sprite2D::Circle:
            return Circle2Circle(*a, *b, collide_position);
        case Sprite2D::Circle * 4 + Sprite2D::Rectangle:
            return Circle2Rectangle(*a, *b, collide_position);
        case Sprite2D::Circle * 4 + Sprite2D::Polygon:
            return Circle2Polygon(*a, *b, collide_position);
        case Sprite2D::Rectangle * 4 + Sprite2D::Rectangle:
            return Rectangle2Rectangle(*a, *b, collide_position);
        case Sprite2D::Rectangle * 4 + Sprite2D::Polygon:
            return Rectangle2Polygon(*a, *b, collide_position);
        default:
            return Polygon2Polygon(*a, *b, collide_position);
    }
}

bool Sprite2DCollider::Circle2Circle(Sprite2D&, Sprite2D&, engine::Vec2&) {
    return false;
}

bool Sprite2DCollider::Circle2Rectangle(Sprite2D&, Sprite2D&, engine::Vec2&) {
    return false;
}

bool Sprite2DCollider::Circle2Polygon(Sprite2D&, Sprite2D&, engine::Vec2&) {
    return false;
}

bool Sprite2DCollider::Rectangle2Rectangle(Sprite2D&, Sprite2D&, engine::Vec2&) {
    return false;
}

bool Sprite2DCollider::Rectangle2Polygon(Sprite2D&, Sprite2D&, engine::Vec2&) {
    return false;
}

bool Sprite2DCollider::Polygon2Polygon(Sprite2D&, Sprite2D&, engine::Vec2&) {
    return false;
}

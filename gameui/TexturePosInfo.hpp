#pragma once
#include "engine/Math.hpp"
#include "engine/Rect.hpp"

namespace engine {
class Material;
}

// A picture handed between widgets: an atlas, a rectangle of it in texture pixels and an on-screen size.
struct TexturePosInfo {
    TexturePosInfo() = default;
    TexturePosInfo(engine::Material* material, const engine::Rect& texRect)
        : m_Material(material), m_TexRect(texRect) {}
    TexturePosInfo(engine::Material* material, const engine::Rect& texRect, const engine::Vec2& size)
        : m_Material(material), m_TexRect(texRect), m_Size(size) {}

    engine::Material* m_Material = nullptr;
    engine::Rect m_TexRect;
    engine::Vec2 m_Size{0, 0};
};

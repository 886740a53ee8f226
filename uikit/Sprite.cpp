/*
 * Holds a quad's placement and texture rectangle and derives four corners and four texture
 * coordinates from them. Setters store the value and raise one of two dirty flags; Vertices and UV
 * rebuild when their flag is up and return the cached array. The virtual UpdateVertices and
 * UpdateUV do the rebuilding, and each clears its own flag, so an override must do so too or every
 * read rebuilds.
 */
#include "uikit/Sprite.hpp"

#include <cmath>
#include <utility>

#include "engine/Material.hpp"
#include "engine/Texture.hpp"

void Sprite::SetSize(const engine::Vec2& size) {
    m_Size = size;
    m_UpdateVertices = true;
    // Called after the new value and the flag are set, so an override sees the current geometry.
    // Rotation and layer changes do not call it.
    GeometryChanged();
}

void Sprite::SetPosition(const engine::Vec2& position) {
    m_Position = position;
    m_UpdateVertices = true;
    GeometryChanged();
}

void Sprite::SetRotation(float rotation) {
    m_Rotation = rotation;
    m_UpdateVertices = true;
}

void Sprite::SetLayer(int layer) {
    if (layer < MinLayer || layer > MaxLayer) return;
    m_Layer = layer;
    m_UpdateVertices = true;
}

void Sprite::SetMaterial(engine::Material* material) {
    m_Material = material;
    // The texture's size is read only during a rebuild, so a texture changed inside the same
    // material shows up once a setter raises this flag again.
    m_UpdateUV = true;
}

void Sprite::SetTextureRect(const engine::Rect& rect) {
    m_TextureRect = rect;
    m_UpdateUV = true;
}

void Sprite::SetFlipX(bool flip) {
    m_FlipX = flip;
    m_UpdateUV = true;
}

void Sprite::SetFlipY(bool flip) {
    m_FlipY = flip;
    m_UpdateUV = true;
}

const std::array<engine::Vec3, 4>& Sprite::Vertices() {
    if (m_UpdateVertices) UpdateVertices();
    return m_Vertices;
}

const std::array<engine::Vec3, 4>& Sprite::UV() {
    if (m_UpdateUV) UpdateUV();
    return m_UV;
}

const std::array<int, 6>& Sprite::Triangles() {
    // Both triangles run counter-clockwise with y up and share the edge from corner 3 to corner 1.
    static const std::array<int, 6> kTriangles{0, 3, 1, 3, 2, 1};
    return kTriangles;
}

engine::Rect Sprite::QuadRect() const {
    // A centre x of 10 and a width of 5 give 7.5, cut to 7, so the quad spans 7 to 12: it shifts
    // but keeps its size.
    float left = std::trunc(m_Position.x - m_Size.x * 0.5f);
    float bottom = std::trunc(m_Position.y - m_Size.y * 0.5f);
    return {left, bottom, m_Size.x, m_Size.y};
}

void Sprite::BuildVertices(const engine::Rect& quad) {
    // Zero is compared exactly: a full turn in radians takes the path below.
    if (m_Rotation == 0.0f) {
        m_Vertices[0] = {quad.xMin(), quad.yMax(), 0};
        m_Vertices[1] = {quad.xMax(), quad.yMax(), 0};
        m_Vertices[2] = {quad.xMax(), quad.yMin(), 0};
        m_Vertices[3] = {quad.xMin(), quad.yMin(), 0};
        return;
    }
    float c = std::cos(m_Rotation);
    float s = std::sin(m_Rotation);
    const engine::Vec2 corners[4] = {{quad.xMin(), quad.yMax()},
                                     {quad.xMax(), quad.yMax()},
                                     {quad.xMax(), quad.yMin()},
                                     {quad.xMin(), quad.yMin()}};
    for (int i = 0; i < 4; ++i) {
        engine::Vec2 d = corners[i] - m_Position;
        // Turns about m_Position, not the middle of `quad`; the two differ when the rectangle is
        // off centre. A quarter turn takes the offset (2, 0) to (0, 2).
        m_Vertices[i] = {m_Position.x + d.x * c - d.y * s, m_Position.y + d.x * s + d.y * c, 0};
    }
}

void Sprite::UpdateVertices() {
    if (m_Rotation == 0.0f) {
        BuildVertices(QuadRect());
    } else {
        // A rotated quad is not snapped to whole pixels.
        float hw = m_Size.x * 0.5f;
        float hh = m_Size.y * 0.5f;
        BuildVertices({m_Position.x - hw, m_Position.y - hh, m_Size.x, m_Size.y});
    }
    m_UpdateVertices = false;
}

void Sprite::BuildUV(const engine::Rect& textureRect) {
    engine::Texture* texture = m_Material ? m_Material->mainTexture() : nullptr;
    // Without a usable texture all coordinates become zero, which also avoids dividing by a zero
    // size.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        m_UV.fill({0, 0, 0});
        return;
    }
    float w = static_cast<float>(texture->width());
    float h = static_cast<float>(texture->height());
    float left = textureRect.xMin() / w;
    float right = textureRect.xMax() / w;
    // Texture rectangles count y down from the top; texture coordinates count v up from the bottom.
    float top = 1.0f - textureRect.yMin() / h;
    // In a texture 256 high, a rectangle from y 64 to 128 gives top 0.75 and bottom 0.5.
    float bottom = 1.0f - textureRect.yMax() / h;
    // Flipping swaps texture edges only; the corners and their winding stay the same.
    if (m_FlipX) std::swap(left, right);
    if (m_FlipY) std::swap(top, bottom);
    m_UV[0] = {left, top, 0};
    m_UV[1] = {right, top, 0};
    m_UV[2] = {right, bottom, 0};
    m_UV[3] = {left, bottom, 0};
}

void Sprite::UpdateUV() {
    BuildUV(m_TextureRect);
    m_UpdateUV = false;
}

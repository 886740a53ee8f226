#pragma once
#include <array>

#include "engine/Color.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"

namespace engine {
class Material;
}

// One textured, coloured quad: a centre and a size in screen pixels (origin bottom-left, y up), a rotation,
// and a rectangle of its material's main texture in texture pixels (origin top-left, y down). Vertices
// and texture coordinates are rebuilt lazily, at most once per change, when they are read.
// Corners, for both: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
class Sprite {
public:
    static constexpr int MinLayer = 0;
    static constexpr int MaxLayer = 15;

    Sprite() = default;
    virtual ~Sprite() = default;
    Sprite(const Sprite&) = default;
    Sprite& operator=(const Sprite&) = default;

    const engine::Vec2& GetSize() const { return m_Size; }
    void SetSize(const engine::Vec2& size);
    const engine::Vec2& GetPosition() const { return m_Position; }
    void SetPosition(const engine::Vec2& position);
    // Radians about the centre, counter-clockwise positive.
    float GetRotation() const { return m_Rotation; }
    void SetRotation(float rotation);
    int GetLayer() const { return m_Layer; }
    // A layer outside MinLayer..MaxLayer is ignored.
    void SetLayer(int layer);
    // The atlas; shared, owned by a resource cache.
    engine::Material* GetMaterial() const { return m_Material; }
    void SetMaterial(engine::Material* material);
    const engine::Rect& GetTextureRect() const { return m_TextureRect; }
    void SetTextureRect(const engine::Rect& rect);
    bool GetFlipX() const { return m_FlipX; }
    void SetFlipX(bool flip);
    bool GetFlipY() const { return m_FlipY; }
    void SetFlipY(bool flip);
    // Read directly when the mesh is built: changing it costs no rebuild.
    const engine::Color& GetColor() const { return m_Color; }
    void SetColor(const engine::Color& color) { m_Color = color; }

    const std::array<engine::Vec3, 4>& Vertices();
    const std::array<engine::Vec3, 4>& UV();
    // The index list every quad shares: triangles (0, 3, 1) and (3, 2, 1).
    static const std::array<int, 6>& Triangles();

protected:
    virtual void UpdateVertices();
    virtual void UpdateUV();
    // Called after the size or the position changed.
    virtual void GeometryChanged() {}

    // The quad's corners without clipping; the unrotated corners are the rectangle `quad`.
    void BuildVertices(const engine::Rect& quad);
    void BuildUV(const engine::Rect& textureRect);
    // The unrotated quad: left and bottom truncated toward zero, width and height as they are.
    engine::Rect QuadRect() const;

    engine::Vec2 m_Size{0, 0};
    engine::Vec2 m_Position{0, 0};
    float m_Rotation = 0;
    int m_Layer = 0;
    engine::Material* m_Material = nullptr;
    engine::Rect m_TextureRect;
    bool m_FlipX = false;
    bool m_FlipY = false;
    engine::Color m_Color = engine::Color::White();
    std::array<engine::Vec3, 4> m_Vertices{};
    bool m_UpdateVertices = true;
    std::array<engine::Vec3, 4> m_UV{};
    bool m_UpdateUV = true;
};

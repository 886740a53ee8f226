#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Math.hpp"

// Builds a low-poly, vertex-coloured mesh out of boxes, prisms and balls. Every face has vertices of its
// own, so that the renderers' flat shading and the colours stay face by face. Shapes are placed in the
// builder's current frame (Push/Pop), in metres, y up, z forward.
class MeshBuilder {
public:
    void Push(const glm::mat4& frame);
    void Pop();

    void Triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, engine::Color32 color);
    // A triangle whose corners have colours of their own, which the renderers blend across it (a glow
    // that thins out toward its rim).
    void Triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, engine::Color32 ca,
                  engine::Color32 cb, engine::Color32 cc);
    void Quad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
              engine::Color32 color);
    // A box around `centre` with half sizes `half`.
    void Box(const engine::Vec3& centre, const engine::Vec3& half, engine::Color32 color);
    // A box from a bottom rectangle (half sizes x, z at height y0) to a top one (at y1), both centred on
    // the y axis through `centre` x, z, the top shifted forward by `lean`.
    void Taper(const engine::Vec3& base, float y1, engine::Vec2 bottomHalf, engine::Vec2 topHalf,
               engine::Color32 color, float lean = 0.0f);
    // A prism of `sides` faces around the segment a..b, radius ra at a and rb at b, with its ends closed.
    void Segment(const engine::Vec3& a, const engine::Vec3& b, float ra, float rb, int sides,
                 engine::Color32 color);
    // An ellipsoid of radii `radii` around `centre`.
    void Ball(const engine::Vec3& centre, const engine::Vec3& radii, engine::Color32 color, int segments = 8,
              int rings = 6);
    // Only the part of an ellipsoid above the height `cutY` relative to its centre (a cap, a dome).
    void Dome(const engine::Vec3& centre, const engine::Vec3& radii, engine::Color32 color, float fromAngle,
              int segments = 8, int rings = 4);

    // Adds the faces of `other`, moved by `offset`, in this builder's current frame.
    void Append(const MeshBuilder& other, const engine::Vec3& offset);

    bool empty() const { return vertices_.empty(); }
    // The corners placed so far, in the builder's space.
    const std::vector<engine::Vec3>& vertices() const { return vertices_; }
    // The mesh file the engine reads (meshes/<name>.json), numbers rounded to 0.1 mm.
    std::string Json() const;

private:
    engine::Vec3 Place(const engine::Vec3& p) const;
    std::vector<glm::mat4> frames_;
    std::vector<engine::Vec3> vertices_;
    std::vector<engine::Color32> colors_;
};

// Writes `mesh` as the mesh file `name` under the asset folder `out` (out/meshes/<name>.json, the folder
// made when missing); false, with a message on stderr, when it cannot.
bool WriteMesh(const std::filesystem::path& out, const std::string& name, const MeshBuilder& mesh);

// 0xRRGGBB with an alpha of its own (0 clear, 255 opaque).
constexpr engine::Color32 Rgba32(std::uint32_t rgb, std::uint8_t alpha) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), alpha};
}
// 0xRRGGBB as an opaque vertex colour.
constexpr engine::Color32 Rgb32(std::uint32_t rgb) {
    return Rgba32(rgb, 255);
}
// The colour scaled by `f` (darker below 1).
engine::Color32 Scale(engine::Color32 c, float f);

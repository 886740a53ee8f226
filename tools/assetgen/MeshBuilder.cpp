/*
 * Collects low-poly geometry as coloured corners and writes it out as JSON. The larger shapes
 * break down into quads and triangles, and each corner goes through Place, which applies the
 * matrix on top of the frame stack. A frame must therefore be pushed before the shapes it should
 * move; later pushes and pops leave earlier corners where they are. Positions and colours sit in
 * two arrays that grow together, one colour per corner.
 */
#include "MeshBuilder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

using engine::Vec3;

namespace {
// Up to 4 decimals, without trailing zeros, the same on every machine.
std::string Number(float v) {
    // tenths holds ten-thousandths: -0.05 becomes -500, prints as -0.0500 and is trimmed to -0.05.
    // The sign is written separately because -500 / 10000 is 0 and would lose it.
    long long tenths = std::llround(static_cast<double>(v) * 10000.0);
    if (tenths == 0) return "0";
    std::string text = fmt::format("{}{}.{:04d}", tenths < 0 ? "-" : "", std::llabs(tenths) / 10000,
                                   static_cast<int>(std::llabs(tenths) % 10000));
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

engine::Color32 Scale(engine::Color32 c, float f) {
    auto s = [f](std::uint8_t v) {
        // Clamped before narrowing to a byte: 200 scaled by 1.5 is 300 and becomes 255, where a
        // bare cast would wrap to 44.
        return static_cast<std::uint8_t>(std::clamp(std::lround(static_cast<float>(v) * f), 0L, 255L));
    };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

void MeshBuilder::Push(const glm::mat4& frame) {
    // The stack stores finished products, so its top alone carries a point through all the nested
    // frames, innermost first.
    frames_.push_back(frames_.empty() ? frame : frames_.back() * frame);
}

void MeshBuilder::Pop() {
    if (!frames_.empty()) frames_.pop_back();
}

Vec3 MeshBuilder::Place(const Vec3& p) const {
    return frames_.empty() ? p : Vec3(frames_.back() * engine::Vec4(p, 1.0f));
}

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, engine::Color32 color) {
    for (const Vec3* p : {&a, &b, &c}) {
        vertices_.push_back(Place(*p));
        colors_.push_back(color);
    }
}

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, engine::Color32 ca,
                           engine::Color32 cb, engine::Color32 cc) {
    vertices_.insert(vertices_.end(), {Place(a), Place(b), Place(c)});
    colors_.insert(colors_.end(), {ca, cb, cc});
}

void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, engine::Color32 color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void MeshBuilder::Box(const Vec3& centre, const Vec3& half, engine::Color32 color) {
    Taper({centre.x, centre.y - half.y, centre.z}, centre.y + half.y, {half.x, half.z}, {half.x, half.z},
          color);
}

void MeshBuilder::Taper(const Vec3& base, float y1, engine::Vec2 bottomHalf, engine::Vec2 topHalf,
                        engine::Color32 color, float lean) {
    const float y0 = base.y;
    auto corner = [&](int i, bool top) {
        const engine::Vec2 h = top ? topHalf : bottomHalf;
        // Corners 0 to 3 go round as (-x, -z), (+x, -z), (+x, +z), (-x, +z); the y of a half size
        // is its extent along z.
        const float sx = (i == 1 || i == 2) ? 1.0f : -1.0f, sz = i >= 2 ? 1.0f : -1.0f;
        return Vec3(base.x + sx * h.x, top ? y1 : y0, base.z + sz * h.y + (top ? lean : 0.0f));
    };
    Vec3 b[4], t[4];
    for (int i = 0; i < 4; ++i) {
        b[i] = corner(i, false);
        t[i] = corner(i, true);
    }
    // Sides in order -z, +x, +z, -x, then the top and the bottom; the sides shade a little apart.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        Quad(b[i], t[i], t[j], b[j], color);
    }
    // The top runs round the opposite way to the bottom, so that one faces up and the other down.
    Quad(t[0], t[3], t[2], t[1], color);
    Quad(b[0], b[1], b[2], b[3], color);
}

void MeshBuilder::Segment(const Vec3& a, const Vec3& b, float ra, float rb, int sides,
                          engine::Color32 color) {
    const Vec3 axis = b - a;
    const float length = glm::length(axis);
    if (length <= 0.0f || sides < 3) return;
    const Vec3 w = axis / length;
    // The helper must not lie near the axis, or the cross product shrinks toward zero and cannot
    // be normalized; steep axes use x instead.
    const Vec3 helper = std::fabs(w.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(helper, w));
    const Vec3 v = glm::cross(w, u);
    auto ring = [&](const Vec3& centre, float r, int k) {
        // The half step centres a flat side on u: with 4 sides the corners lie at 45, 135, 225 and
        // 315 degrees.
        const float angle = 6.2831853f * (static_cast<float>(k) + 0.5f) / static_cast<float>(sides);
        return centre + (u * std::cos(angle) + v * std::sin(angle)) * r;
    };
    // Sides and ends both face outward. The last corner is the first one again, not one round further:
    // at the same place to the last bit, the faces close the prism.
    for (int k = 0; k < sides; ++k) {
        const int next = (k + 1) % sides;
        const Vec3 a0 = ring(a, ra, k), a1 = ring(a, ra, next), b0 = ring(b, rb, k), b1 = ring(b, rb, next);
        Quad(a0, a1, b1, b0, color);
        Triangle(a, a1, a0, color);
        Triangle(b, b0, b1, color);
    }
}

void MeshBuilder::Ball(const Vec3& centre, const Vec3& radii, engine::Color32 color, int segments,
                       int rings) {
    Dome(centre, radii, color, -90.0f, segments, rings);
}

void MeshBuilder::Dome(const Vec3& centre, const Vec3& radii, engine::Color32 color, float fromAngle,
                       int segments, int rings) {
    auto at = [&](int ring, int k) {
        // fromAngle is a latitude in degrees, 0 at the equator and 90 at the top, and the rings
        // divide the rest evenly: from 0 with 4 rings they lie at 0, 22.5, 45, 67.5 and 90.
        const float lat =
            (fromAngle + (90.0f - fromAngle) * static_cast<float>(ring) / static_cast<float>(rings)) *
            0.017453292f;
        const float lon = 6.2831853f * static_cast<float>(k % segments) / static_cast<float>(segments);
        return centre + Vec3(std::cos(lat) * std::sin(lon) * radii.x, std::sin(lat) * radii.y,
                             std::cos(lat) * std::cos(lon) * radii.z);
    };
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < segments; ++k) {
            const Vec3 a = at(r, k), b = at(r, k + 1), c = at(r + 1, k + 1), d = at(r + 1, k);
            // In the top ring c and d meet at the pole, so one triangle fills the gap.
            if (r == rings - 1)
                Triangle(a, b, d, color);
            else
                Quad(a, b, c, d, color);
        }
    // Close a cut dome with a flat base.
    if (fromAngle > -90.0f)
        for (int k = 0; k < segments; ++k)
            Triangle(Vec3(centre.x, at(0, 0).y, centre.z), at(0, k + 1), at(0, k), color);
}

// The corners of other already carry its own frames; offset moves them first, then this builder's
// frame acts. other must be a different builder, since appending to itself would lengthen the list
// being walked.
void MeshBuilder::Append(const MeshBuilder& other, const Vec3& offset) {
    for (std::size_t i = 0; i < other.vertices_.size(); ++i) {
        vertices_.push_back(Place(other.vertices_[i] + offset));
        colors_.push_back(other.colors_[i]);
    }
}

std::string MeshBuilder::Json() const {
    std::string text = "{\"vertices\": [";
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        text += fmt::format("{}{},{},{}", i ? "," : "", Number(vertices_[i].x), Number(vertices_[i].y),
                            Number(vertices_[i].z));
    text += "],\n\"colors\": [";
    for (std::size_t i = 0; i < colors_.size(); ++i)
        text += fmt::format("{}{},{},{},{}", i ? "," : "", colors_[i].r, colors_[i].g, colors_[i].b,
                            colors_[i].a);
    // No corner is shared, so the single submesh just counts them in order, three to a triangle.
    text += "],\n\"submeshes\": [[";
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        text += fmt::format("{}{}", i ? "," : "", i);
    text += "]]}\n";
    return text;
}

bool WriteMesh(const std::filesystem::path& out, const std::string& name, const MeshBuilder& mesh) {
    // An error here is not reported by itself: without the folder the file fails to open, and the
    // stream test below catches that.
    std::error_code error;
    std::filesystem::create_directories(out / "meshes", error);
    std::ofstream file(out / "meshes" / (name + ".json"), std::ios::binary);
    file << mesh.Json();
    if (!file) std::fprintf(stderr, "assetgen: cannot write the mesh %s\n", name.c_str());
    return static_cast<bool>(file);
}

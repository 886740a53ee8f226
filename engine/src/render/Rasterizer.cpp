/*
 * Fills triangles and screen rectangles into an RGB image on the CPU. SetMesh transforms a mesh's
 * vertices once and keeps pointers to the camera and mesh, so both must stay alive through the
 * DrawSubmesh calls that follow. DrawSubmesh gathers each triangle, works out its face tint, clips
 * it to the view and passes the polygon to Fill, which finds the covered pixels and calls a
 * shading lambda that ends in Blend. Only perspective draws use the depth buffer; orthographic and
 * GUI draws simply cover what was drawn before them.
 */
#include "render/Rasterizer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Texture.hpp"
#include "render/CameraView.hpp"

namespace engine {

namespace {

// Corners are rounded to whole 1/256 pixels, so the edge tests in Fill are exact integer
// arithmetic.
constexpr std::int64_t kSubpixels = 256;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Samples of a UI quad drawn one texel per pixel land exactly on texel edges; this nudge makes them all
// take the texel past the edge instead of whichever side the rounding of the moment picks.
constexpr float kTexelNudge = 1e-3f;
// A polygon clipped by six planes has at most 3 + 6 corners.
constexpr int kMaxPolygon = 9;

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Vec4 ToVec4(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Values outside 0 to 1
// saturate.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// Repeats a texel coordinate over the texture: with size 4, -1 becomes -1 + 4 = 3. The first test
// spares most lookups inside the texture the floor. The clamp is needed because a tiny negative
// coordinate can round up to exactly size, one past the last texel.
int WrapIndex(float coordinate, int size) {
    if (coordinate >= 0.0f && coordinate < static_cast<float>(size)) return static_cast<int>(coordinate);
    float wrapped = coordinate - static_cast<float>(size) * std::floor(coordinate / static_cast<float>(size));
    return std::clamp(static_cast<int>(wrapped), 0, size - 1);
}

// Texture coordinates have v = 0 at the bottom of the picture; its rows start at the top.
// Inlined into both kinds of fill: a call per pixel costs the UI capture a tenth of its time.
[[gnu::always_inline]] inline Vec4 Sample(const Texture& texture, const Vec2& uv) {
    int x = WrapIndex(uv.x * static_cast<float>(texture.width()) + kTexelNudge, texture.width());
    int y = WrapIndex((1.0f - uv.y) * static_cast<float>(texture.height()) + kTexelNudge, texture.height());
    return ToVec4(texture.pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width()) +
                                   static_cast<std::size_t>(x)]);
}

// Signed distance-like value of a view-space point to one of the six planes of the view; >= 0 inside.
float PlaneValue(const CameraView& view, int plane, const Vec3& p) {
    // The floor of 1e-4 keeps the depth of clipped perspective corners above 0, as the shading
    // later divides by it.
    float nearPlane = view.orthographic ? view.nearPlane : std::max(view.nearPlane, 1e-4f);
    // A perspective view widens with depth: with halfWidth 0.5, a point at z = 4 is inside while x
    // lies from -2 to 2.
    float w = view.orthographic ? view.halfWidth : p.z * view.halfWidth;
    float h = view.orthographic ? view.halfHeight : p.z * view.halfHeight;
    switch (plane) {
        case 0:
            return p.z - nearPlane;
        case 1:
            return view.farPlane - p.z;
        case 2:
            return w - p.x;
        case 3:
            return w + p.x;
        case 4:
            return h - p.y;
        default:
            return h + p.y;
    }
}

// A polygon corner after projection. Its z stays a float, since only the perspective shading uses
// it, as depth.
struct Projected {
    std::int64_t x, y;  // screen position in 1/256 pixel, y up
    float z;
};

bool IsTopLeft(const Projected& a, const Projected& b) {
    // Counter-clockwise with y up: left edges run downward, top edges run leftward.
    std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0 || (dy == 0 && dx < 0);
}

}  // namespace

// The image is held by reference and the depth buffer is sized here once, so the image must
// outlive the rasterizer and keep its size.
Rasterizer::Rasterizer(Image& image)
    : image_(image),
      depth_(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), kInfinity) {}

// Converts the colour once, then writes it over the image three bytes at a time; alpha plays no
// part.
void Rasterizer::Clear(const Color& color) {
    std::uint8_t rgb[3] = {ToByte(color.r), ToByte(color.g), ToByte(color.b)};
    for (std::size_t i = 0; i < image_.rgb.size(); i += 3) {
        image_.rgb[i] = rgb[0];
        image_.rgb[i + 1] = rgb[1];
        image_.rgb[i + 2] = rgb[2];
    }
    ClearDepth();
}

// Infinity is farther than any finite depth, so the first face to reach a pixel passes the test.
// Colours stay, which lets a later camera draw over an earlier one's picture.
void Rasterizer::ClearDepth() {
    std::fill(depth_.begin(), depth_.end(), kInfinity);
}

// Mixes a colour into the pixel by its alpha: 1.0 at alpha 0.25 over a byte of 0 gives 64. The
// index counts pixels from the top left, row by row. An opaque colour skips reading the old bytes.
void Rasterizer::Blend(std::size_t pixel, const Vec4& color) {
    std::uint8_t* out = &image_.rgb[pixel * 3];
    if (color.a >= 1.0f) {
        out[0] = ToByte(color.r);
        out[1] = ToByte(color.g);
        out[2] = ToByte(color.b);
        return;
    }
    float a = color.a, keep = 1.0f - color.a;
    out[0] = ToByte(color.r * a + out[0] / 255.0f * keep);
    out[1] = ToByte(color.g * a + out[1] / 255.0f * keep);
    out[2] = ToByte(color.b * a + out[2] / 255.0f * keep);
}

// Splits a convex polygon into a fan around corner 0, so four corners give triangles 0, 1, 2 and
// 0, 2, 3. For each covered pixel centre it calls shade with the pixel's index, the three corner
// weights, the corners and their depths. It reads the camera set by SetMesh and takes at most
// kMaxPolygon corners.
template <class Shade>
void Rasterizer::Fill(const Vertex* polygon, int count, Shade&& shade) {
    const CameraView& view = *view_;
    std::array<Projected, kMaxPolygon> points;
    for (int i = 0; i < count; ++i) {
        Vec3 s = view.ViewToScreen(polygon[i].view);
        points[static_cast<std::size_t>(i)] = {std::llround(static_cast<double>(s.x) * kSubpixels),
                                               std::llround(static_cast<double>(s.y) * kSubpixels), s.z};
    }
    const int width = image_.width, height = image_.height;
    for (int k = 1; k + 1 < count; ++k) {
        int order[3] = {0, k, k + 1};
        const Projected* p[3] = {&points[0], &points[static_cast<std::size_t>(k)],
                                 &points[static_cast<std::size_t>(k + 1)]};
        // Twice the signed area in subpixel units: a right triangle with sides of one pixel gives
        // 256 x 256 = 65536.
        std::int64_t area =
            (p[1]->x - p[0]->x) * (p[2]->y - p[0]->y) - (p[1]->y - p[0]->y) * (p[2]->x - p[0]->x);
        // A triangle squeezed to a line covers nothing, and its area is divided by below.
        if (area == 0) continue;
        // Both windings are drawn: a clockwise triangle is turned round so that inside is positive
        // for the edge tests. The order array is swapped too, to keep colours and texture
        // coordinates with their corners.
        if (area < 0) {
            std::swap(p[1], p[2]);
            std::swap(order[1], order[2]);
            area = -area;
        }
        std::int64_t minX = std::min({p[0]->x, p[1]->x, p[2]->x}),
                     maxX = std::max({p[0]->x, p[1]->x, p[2]->x});
        std::int64_t minY = std::min({p[0]->y, p[1]->y, p[2]->y}),
                     maxY = std::max({p[0]->y, p[1]->y, p[2]->y});
        // Columns and rows whose centre, i * 256 + 128, lies within the box.
        auto first = [](std::int64_t lo) {
            // A box starting at 128 includes column 0; one starting at 129 gives ceil(1 / 256) = 1
            // and leaves it out.
            return static_cast<int>(std::ceil((lo - kSubpixels / 2) / double(kSubpixels)));
        };
        auto last = [](std::int64_t hi) {
            return static_cast<int>(std::floor((hi - kSubpixels / 2) / double(kSubpixels)));
        };
        // Clamping to the image keeps every pixel index passed to shade within the buffers.
        int i0 = std::max(0, first(minX)), i1 = std::min(width - 1, last(maxX));
        int j0 = std::max(0, first(minY)), j1 = std::min(height - 1, last(maxY));
        if (i0 > i1 || j0 > j1) continue;

        // Edge e runs between the two corners other than corner e; its value weighs corner e.
        struct Edge {
            std::int64_t dx, dy, bias;
        } edges[3];
        const Projected* from[3] = {p[1], p[2], p[0]};
        const Projected* to[3] = {p[2], p[0], p[1]};
        std::int64_t rowStart[3];
        std::int64_t cx = static_cast<std::int64_t>(i0) * kSubpixels + kSubpixels / 2;
        std::int64_t cy = static_cast<std::int64_t>(j0) * kSubpixels + kSubpixels / 2;
        for (int e = 0; e < 3; ++e) {
            // On a top or left edge the bias lets a value of exactly 0 pass the test for more than
            // 0. A neighbour runs the shared edge the other way and gets no bias, so just one of
            // them fills the pixel.
            edges[e] = {to[e]->x - from[e]->x, to[e]->y - from[e]->y, IsTopLeft(*from[e], *to[e]) ? 1 : 0};
            // The edge's cross product at the first pixel centre, positive on the inner side. The
            // loops below only add steps to it.
            rowStart[e] = edges[e].dx * (cy - from[e]->y) - edges[e].dy * (cx - from[e]->x);
        }
        const Vertex* v[3] = {&polygon[order[0]], &polygon[order[1]], &polygon[order[2]]};
        const float z[3] = {p[0]->z, p[1]->z, p[2]->z};
        // The three edge values at a point sum to the area, so dividing by it gives weights that
        // sum to 1.
        const float inverseArea = 1.0f / static_cast<float>(area);
        for (int j = j0; j <= j1; ++j) {
            std::int64_t value[3] = {rowStart[0], rowStart[1], rowStart[2]};
            // Screen y runs up while image rows run down, so j = 0 lands on the last row.
            std::size_t rowBase = static_cast<std::size_t>(height - 1 - j) * static_cast<std::size_t>(width);
            for (int i = i0; i <= i1; ++i) {
                if (value[0] + edges[0].bias > 0 && value[1] + edges[1].bias > 0 &&
                    value[2] + edges[2].bias > 0) {
                    float w0 = static_cast<float>(value[0]) * inverseArea;
                    float w1 = static_cast<float>(value[1]) * inverseArea;
                    // The weights sum to exactly 1, so a triangle of one colour comes out in that colour.
                    float weights[3] = {w0, w1, 1.0f - w0 - w1};
                    shade(rowBase + static_cast<std::size_t>(i), weights, v, z);
                }
                // One pixel to the right moves the centre by 256 in x, which changes the cross
                // product by -dy x 256. Being whole numbers, the steps gather no error.
                for (int e = 0; e < 3; ++e)
                    value[e] -= edges[e].dy * kSubpixels;
            }
            // One row up changes it by dx x 256 in the same way.
            for (int e = 0; e < 3; ++e)
                rowStart[e] += edges[e].dx * kSubpixels;
        }
    }
}

// Later changes to the mesh's vertices or to the transform show only after another call, since
// DrawSubmesh reads the positions stored here.
void Rasterizer::SetMesh(const CameraView& view, const glm::mat4& toWorld, const Mesh& mesh) {
    view_ = &view;
    mesh_ = &mesh;
    const auto& vertices = mesh.vertices();
    viewPositions_.resize(vertices.size());
    worldPositions_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // World positions are kept as well because DrawSubmesh takes face normals and world-tiled
        // texture coordinates from them.
        worldPositions_[i] = Vec3(toWorld * Vec4(vertices[i], 1.0f));
        viewPositions_[i] = view.ToView(worldPositions_[i]);
    }
}

// Needs a SetMesh call first, as the camera and mesh pointers start out null. Clipping has to come
// before Fill, because it bounds the corners and keeps perspective depths positive.
void Rasterizer::DrawSubmesh(int submesh, const Material& material, bool lit) {
    const CameraView& view = *view_;
    // A camera squeezed to nothing (a size, aspect or field of view of 0 or less) shows nothing.
    if (!(view.halfWidth > 0.0f) || !(view.halfHeight > 0.0f) || !std::isfinite(view.halfWidth) ||
        !std::isfinite(view.halfHeight))
        return;
    const auto& uvs = mesh_->uv();
    const auto& colors = mesh_->colors();
    const auto& indices = mesh_->GetTriangles(submesh);
    const std::size_t vertexCount = viewPositions_.size();

    const Texture* texture = material.mainTexture();
    // A texture without pixels is treated as none, leaving the plain colour.
    if (texture && !texture->hasPixels()) texture = nullptr;
    const Vec2 scale = material.GetTextureScale("_MainTex");
    const Vec2 offset = material.GetTextureOffset("_MainTex");
    const Vec4 tint = ToVec4(material.drawnColor());
    const float worldTile = material.GetFloat("_WorldTile");
    // The tint's alpha multiplies that of each pixel, so at 0 nothing would show.
    if (!view.orthographic && tint.a <= 0.0f) return;

    std::array<Vertex, kMaxPolygon> bufferA, bufferB;
    // One or two indices left over at the end form no triangle and are ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vertex* polygon = bufferA.data();
        Vertex* spare = bufferB.data();
        bool valid = true;
        Vec3 world[3];
        for (int c = 0; c < 3; ++c) {
            std::uint32_t index = indices[t + static_cast<std::size_t>(c)];
            // One index beyond the vertices drops the whole triangle; the others are still drawn.
            if (index >= vertexCount) {
                valid = false;
                break;
            }
            world[c] = worldPositions_[index];
            // Vertices without their own texture coordinates get (0, 0), those without a colour
            // get white.
            polygon[c] = {viewPositions_[index], index < uvs.size() ? uvs[index] : Vec2(0, 0),
                          index < colors.size() ? ToVec4(colors[index]) : Vec4(1, 1, 1, 1)};
        }
        if (!valid) continue;

        Vec4 faceTint = tint;
        if (!view.orthographic) {
            // The face's normal, turned toward the eye: either side of a face can be the one seen.
            Vec3 normal = Vector3::Normalize(Vector3::Cross(world[1] - world[0], world[2] - world[0]));
            if (Vector3::Dot(normal, view.position - world[0]) < 0.0f) normal = -normal;
            const float light = lit ? Mathf::Clamp01(light_.Intensity(normal)) : 1.0f;
            // Light scales the colour only, so shading never makes a face more transparent.
            faceTint = {tint.r * light, tint.g * light, tint.b * light, tint.a};
            if (texture && worldTile > 0.0f) {
                const Vec3 n = glm::abs(normal);
                for (int c = 0; c < 3; ++c) {
                    const Vec3& p = world[c];
                    // Drops the axis the normal leans on most: a floor with normal (0, 1, 0) uses
                    // x and z. Ties favour y, then x.
                    const Vec2 planar = n.y >= n.x && n.y >= n.z ? Vec2(p.x, p.z)
                                        : n.x >= n.z             ? Vec2(p.z, p.y)
                                                                 : Vec2(p.x, p.y);
                    // With a tile of 2, a floor corner at x = 5 gets u = 2.5. The material's scale
                    // and offset still apply when sampling.
                    polygon[c].uv = planar / worldTile;
                }
            }
        }

        int count = 3;
        // Cuts the polygon by one plane at a time, reading from one buffer and writing to the
        // other. Corners inside are kept, and a new corner is added wherever a side crosses the
        // plane.
        for (int plane = 0; plane < 6 && count >= 3; ++plane) {
            float value[kMaxPolygon];
            bool allInside = true;
            for (int a = 0; a < count; ++a) {
                value[a] = PlaneValue(view, plane, polygon[a].view);
                allInside = allInside && value[a] >= 0.0f;
            }
            // Nothing to cut, so the polygon stays in its buffer and no swap is made.
            if (allInside) continue;
            int out = 0;
            for (int a = 0; a < count; ++a) {
                int b = (a + 1) % count;
                if (value[a] >= 0.0f) spare[out++] = polygon[a];
                if ((value[a] >= 0.0f) != (value[b] >= 0.0f)) {
                    // Values of 3 and -1 put the crossing at 3 / 4 of the way from a to b. Only
                    // one of the two is negative, so the divisor cannot be 0.
                    float s = value[a] / (value[a] - value[b]);
                    spare[out++] = {glm::mix(polygon[a].view, polygon[b].view, s),
                                    glm::mix(polygon[a].uv, polygon[b].uv, s),
                                    glm::mix(polygon[a].color, polygon[b].color, s)};
                }
            }
            count = out;
            // The cut polygon becomes the input for the next plane.
            std::swap(polygon, spare);
        }
        // A triangle wholly outside some plane ends up with no corners.
        if (count < 3) continue;

        if (view.orthographic) {
            // Without perspective, colours and texture coordinates vary linearly across the
            // screen, so the weights are used as they are.
            Fill(polygon, count,
                 [&](std::size_t pixel, const float* w, const Vertex* const* v, const float*) {
                     Vec4 color = (v[0]->color * w[0] + v[1]->color * w[1] + v[2]->color * w[2]) * tint;
                     if (texture) {
                         Vec2 uv = v[0]->uv * w[0] + v[1]->uv * w[1] + v[2]->uv * w[2];
                         color *= Sample(*texture, uv * scale + offset);
                     }
                     if (color.a > 0.0f) Blend(pixel, color);
                 });
        } else {
            Fill(polygon, count,
                 [&](std::size_t pixel, const float* w, const Vertex* const* v, const float* z) {
                     // 1 / depth is what varies linearly across the screen, and so do the attributes
                     // divided by depth.
                     const float p0 = w[0] / z[0], p1 = w[1] / z[1], p2 = w[2] / z[2];
                     // Halfway on screen between depths 1 and 3 this gives 1 / (0.5 + 0.1667) =
                     // 1.5, not 2.
                     const float depth = 1.0f / (p0 + p1 + p2);
                     // At equal depth the face drawn first stays. Written as a negation, the test
                     // also rejects a depth that is not a number.
                     if (!(depth < depth_[pixel])) return;
                     Vec4 color = (v[0]->color * p0 + v[1]->color * p1 + v[2]->color * p2) * depth;
                     // Divided back by the sum of the weights, an alpha of 1 can come out a hair below 1,
                     // and the face would neither hide what lies behind it nor write its depth.
                     if (v[0]->color.a >= 1.0f && v[1]->color.a >= 1.0f && v[2]->color.a >= 1.0f)
                         color.a = 1.0f;
                     // Applied after the alpha is set to 1, so a translucent tint still makes the
                     // face translucent.
                     color *= faceTint;
                     if (texture) {
                         const Vec2 uv = (v[0]->uv * p0 + v[1]->uv * p1 + v[2]->uv * p2) * depth;
                         color *= Sample(*texture, uv * scale + offset);
                     }
                     if (color.a <= 0.0f) return;
                     // Translucent pixels are tested against depth but leave it unchanged, so
                     // something farther away drawn later would cover them. Blended faces
                     // therefore have to come after opaque ones, from far to near.
                     if (color.a >= 1.0f) depth_[pixel] = depth;
                     Blend(pixel, color);
                 });
        }
    }
}

// Draws a rectangle given in pixels with y down, the same direction as the image's rows, so k
// needs no flip. Without a usable texture it fills with the tint alone.
void Rasterizer::DrawGuiTexture(const Rect& r, const Texture* texture, const Color& tint) {
    bool finite =
        std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
    // Converting an infinite or undefined float to int has no defined result, so such rectangles
    // stop here.
    if (!finite || r.width <= 0.0f || r.height <= 0.0f) return;
    const Vec4 tintColor = ToVec4(tint);
    const bool sampled = texture && texture->hasPixels();
    // Pixels whose centre lies in the half-open rectangle.
    int i0 = std::max(0, static_cast<int>(std::ceil(r.x - 0.5f)));
    // The end is exclusive: x = 1 and width 2 give columns from ceil(0.5) = 1 up to ceil(2.5) = 3,
    // so 1 and 2. A rectangle starting at x = 3 begins at column 3, without overlap.
    int i1 = std::min(image_.width, static_cast<int>(std::ceil(r.xMax() - 0.5f)));
    int k0 = std::max(0, static_cast<int>(std::ceil(r.y - 0.5f)));
    int k1 = std::min(image_.height, static_cast<int>(std::ceil(r.yMax() - 0.5f)));
    for (int k = k0; k < k1; ++k) {
        for (int i = i0; i < i1; ++i) {
            Vec4 color = tintColor;
            if (sampled) {
                // Taken at the pixel's centre: in that rectangle column 1 gives 0.5 / 2 = 0.25,
                // which is texel 1 of a texture 4 wide.
                float u = (static_cast<float>(i) + 0.5f - r.x) / r.width;
                float fromTop = (static_cast<float>(k) + 0.5f - r.y) / r.height;
                int tx = std::clamp(static_cast<int>(u * static_cast<float>(texture->width())), 0,
                                    texture->width() - 1);
                int ty = std::clamp(static_cast<int>(fromTop * static_cast<float>(texture->height())), 0,
                                    texture->height() - 1);
                color *= ToVec4(texture->GetPixel(tx, ty));
            }
            // Fully transparent texels leave the image as it is.
            if (color.a > 0.0f)
                Blend(static_cast<std::size_t>(k) * static_cast<std::size_t>(image_.width) +
                          static_cast<std::size_t>(i),
                      color);
        }
    }
}

}  // namespace engine

/*
 * Holds mesh geometry and builds the named primitive shapes. The changes made here take a new
 * content revision, so a holder of an older number can tell that the mesh differs. Primitives are
 * gathered in a Builder, face by face, and then moved into a new Mesh through the same setters
 * other callers use. The bounds follow the vertices alone, not the triangles.
 */
#include "engine/Mesh.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/Revision.hpp"

namespace engine {

std::uint64_t Mesh::NextRevision() {
    return NextContentRevision();
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    normals_.clear();
    submeshes_.clear();
    boundsMin_ = boundsMax_ = Vec3(0, 0, 0);
    revision_ = NextRevision();
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    // Taken before the early return, so emptying the mesh counts as a change too.
    revision_ = NextRevision();
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = Vec3(0, 0, 0);
        return;
    }
    // Started from a real vertex rather than the origin, which would stretch the box of a mesh
    // lying away from it.
    boundsMin_ = boundsMax_ = vertices_[0];
    for (const Vec3& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v);
        boundsMax_ = glm::max(boundsMax_, v);
    }
}

// Shrinking drops the last submeshes with their indices, growing adds empty ones, and a negative
// count is taken as 0.
void Mesh::SetSubMeshCount(int count) {
    submeshes_.resize(static_cast<std::size_t>(std::max(count, 0)));
    revision_ = NextRevision();
}

// Grows the list as needed: setting submesh 2 of a mesh with one leaves submesh 1 empty. A
// negative submesh is ignored.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    submeshes_[static_cast<std::size_t>(submesh)] = std::move(indices);
    revision_ = NextRevision();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    // Static, so that the reference returned for a submesh out of range stays valid after the
    // call.
    static const std::vector<std::uint32_t> kNone;
    if (submesh < 0 || submesh >= subMeshCount()) return kNone;
    return submeshes_[static_cast<std::size_t>(submesh)];
}

namespace {
// Faces never share vertices, even where corners coincide, because each vertex carries its face's
// flat normal. The four lists grow together, with one uv and one normal per vertex.
struct Builder {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;

    // Corners in order bottom-left, top-left, top-right, bottom-right as seen from the front.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        AddQuad(a, b, c, d, {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
    }
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const std::array<Vec2, 4>& st) {
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        uv.insert(uv.end(), st.begin(), st.end());
        // The order of the corners decides the facing: the "Quad" primitive goes up first, then
        // right, and (0,1,0) x (1,1,0) gives (0,0,-1), so it faces -z.
        Vec3 normal = Vector3::Normalize(Vector3::Cross(b - a, c - a));
        normals.insert(normals.end(), 4, normal);
        // Two triangles sharing the diagonal from a to c: with 4 vertices already present, the
        // indices are 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const std::array<Vec2, 3>& st) {
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        uv.insert(uv.end(), st.begin(), st.end());
        normals.insert(normals.end(), 3, Vector3::Normalize(Vector3::Cross(b - a, c - a)));
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }

    // Turns a profile of (radius, height) points, bottom to top, about the y axis in flat faces.
    void Revolve(const std::vector<Vec2>& profile, int segments) {
        // Step 0 lies on +z and the turn goes toward +x: step 3 of 12 is 90 degrees, at (radius,
        // height, 0).
        auto at = [segments](const Vec2& p, int k) {
            const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(segments);
            return Vec3(p.x * std::sin(angle), p.y, p.x * std::cos(angle));
        };
        const float rows = static_cast<float>(profile.size() - 1);
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vec2& lower = profile[i];
            const Vec2& upper = profile[i + 1];
            // Each row gets an equal share of v whatever its length, so each of a cylinder's three
            // rows, caps included, takes a third of the texture.
            const float v0 = static_cast<float>(i) / rows, v1 = static_cast<float>(i + 1) / rows;
            for (int k = 0; k < segments; ++k) {
                const float u0 = static_cast<float>(k) / static_cast<float>(segments);
                const float u1 = static_cast<float>(k + 1) / static_cast<float>(segments);
                const Vec3 a = at(lower, k), b = at(lower, k + 1), c = at(upper, k + 1), d = at(upper, k);
                // On the axis both corners of an edge fall on one point, so a triangle is enough.
                // At the top, a quad's first two edges would be equal and their cross product
                // zero, leaving no normal.
                if (lower.x <= 0.0f)
                    AddTriangle(a, d, c, {Vec2(u0, v0), Vec2(u0, v1), Vec2(u1, v1)});
                else if (upper.x <= 0.0f)
                    AddTriangle(a, d, b, {Vec2(u0, v0), Vec2(u0, v1), Vec2(u1, v0)});
                else
                    AddQuad(a, d, c, b, {Vec2(u0, v0), Vec2(u0, v1), Vec2(u1, v1), Vec2(u1, v0)});
            }
        }
    }
};

// Points of a circle of `radius` about (0, centreY), from `from` to `to` degrees in `steps` steps.
void Arc(std::vector<Vec2>& profile, float radius, float centreY, float from, float to, int steps) {
    // Both ends are included, so `steps` steps add steps + 1 points; `steps` must not be 0.
    for (int i = 0; i <= steps; ++i) {
        const float degrees = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float a = degrees * 0.017453292f;
        profile.emplace_back(radius * std::cos(a), centreY + radius * std::sin(a));
    }
}
}  // namespace

// Builds a new mesh on each call, so changing one leaves others of the same name alone. An unknown
// name, matched by exact case, gives null.
std::shared_ptr<Mesh> Mesh::Primitive(const std::string& name) {
    // Round shapes are low-poly, flat-faced: the renderers shade them face by face.
    constexpr int kSegments = 12;
    Builder b;
    if (name == "Quad") {
        b.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    } else if (name == "Cube") {
        Vec3 h(0.5f);
        Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
        b.AddQuad(p[0], p[3], p[2], p[1]);  // -z
        b.AddQuad(p[5], p[6], p[7], p[4]);  // +z
        b.AddQuad(p[4], p[7], p[3], p[0]);  // -x
        b.AddQuad(p[1], p[2], p[6], p[5]);  // +x
        b.AddQuad(p[3], p[7], p[6], p[2]);  // +y
        b.AddQuad(p[4], p[0], p[1], p[5]);  // -y
    } else if (name == "Sphere") {
        std::vector<Vec2> profile;
        Arc(profile, 0.5f, 0.0f, -90.0f, 90.0f, 8);
        // The cosine of 90 degrees rounds to nearly 0, not exactly 0. Setting it puts the poles on
        // the axis, where Revolve picks triangles: 6 rows of 12 quads and 2 of 12 triangles make
        // 360 vertices.
        profile.front().x = profile.back().x = 0.0f;
        b.Revolve(profile, kSegments);
    } else if (name == "Capsule") {
        std::vector<Vec2> profile;
        Arc(profile, 0.5f, -0.5f, -90.0f, 0.0f, 3);
        // The first arc ends at (0.5, -0.5) and this one starts at (0.5, 0.5); the row between
        // them is the straight wall.
        Arc(profile, 0.5f, 0.5f, 0.0f, 90.0f, 3);
        profile.front().x = profile.back().x = 0.0f;
        b.Revolve(profile, kSegments);
    } else if (name == "Cylinder") {
        // The first and last rows run between axis and rim at one height, which makes them the
        // flat caps.
        b.Revolve({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, kSegments);
    } else {
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetUV(std::move(b.uv));
    mesh->SetNormals(std::move(b.normals));
    mesh->SetTriangles(std::move(b.indices), 0);
    return mesh;
}

// Creates an empty mesh on first use; later calls return the same one while the filter holds it.
Mesh& MeshFilter::EnsureMesh() {
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    return *mesh_;
}

}  // namespace engine

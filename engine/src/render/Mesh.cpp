#include "engine/Mesh.hpp"

#include <algorithm>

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
    revision_ = NextRevision();
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = Vec3(0, 0, 0);
        return;
    }
    boundsMin_ = boundsMax_ = vertices_[0];
    for (const Vec3& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v);
        boundsMax_ = glm::max(boundsMax_, v);
    }
}

void Mesh::SetSubMeshCount(int count) {
    submeshes_.resize(static_cast<std::size_t>(std::max(count, 0)));
    revision_ = NextRevision();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    submeshes_[static_cast<std::size_t>(submesh)] = std::move(indices);
    revision_ = NextRevision();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    static const std::vector<std::uint32_t> kNone;
    if (submesh < 0 || submesh >= subMeshCount()) return kNone;
    return submeshes_[static_cast<std::size_t>(submesh)];
}

namespace {
struct Builder {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;

    // Corners in order bottom-left, top-left, top-right, bottom-right as seen from the front.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        uv.insert(uv.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
        Vec3 normal = Vector3::Normalize(Vector3::Cross(b - a, c - a));
        normals.insert(normals.end(), 4, normal);
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};
}  // namespace

std::shared_ptr<Mesh> Mesh::Primitive(const std::string& name) {
    Builder b;
    if (name == "Quad") {
        b.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    } else if (name == "Cube" || name == "Sphere" || name == "Capsule") {
        // Stand-in models are boxes of the primitive's bounds: the software renderer shades them flat.
        Vec3 h = name == "Capsule" ? Vec3(0.5f, 1.0f, 0.5f) : Vec3(0.5f);
        Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
        b.AddQuad(p[0], p[3], p[2], p[1]);  // -z
        b.AddQuad(p[5], p[6], p[7], p[4]);  // +z
        b.AddQuad(p[4], p[7], p[3], p[0]);  // -x
        b.AddQuad(p[1], p[2], p[6], p[5]);  // +x
        b.AddQuad(p[3], p[7], p[6], p[2]);  // +y
        b.AddQuad(p[4], p[0], p[1], p[5]);  // -y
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

Mesh& MeshFilter::EnsureMesh() {
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    return *mesh_;
}

}  // namespace engine

#include "engine/Mesh.hpp"

namespace engine {

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    normals_.clear();
    submeshes_.clear();
}

void Mesh::SetSubMeshCount(int count) { submeshes_.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    submeshes_[static_cast<std::size_t>(submesh)] = std::move(indices);
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    static const std::vector<std::uint32_t> kNone;
    if (submesh < 0 || submesh >= subMeshCount()) return kNone;
    return submeshes_[static_cast<std::size_t>(submesh)];
}

namespace {
void AddQuad(Mesh& mesh, std::vector<Vec3>& v, std::vector<std::uint32_t>& indices, const Vec3& a, const Vec3& b,
             const Vec3& c, const Vec3& d) {
    auto base = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    (void)mesh;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Primitive(const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    std::vector<Vec3> v;
    std::vector<std::uint32_t> indices;
    if (name == "Quad") {
        AddQuad(*mesh, v, indices, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    } else if (name == "Cube" || name == "Sphere" || name == "Capsule") {
        // Stand-in models are boxes of the primitive's bounds: the headless renderer shades them flat.
        Vec3 h = name == "Capsule" ? Vec3(0.5f, 1.0f, 0.5f) : Vec3(0.5f);
        Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
        AddQuad(*mesh, v, indices, p[0], p[3], p[2], p[1]);  // -z
        AddQuad(*mesh, v, indices, p[5], p[6], p[7], p[4]);  // +z
        AddQuad(*mesh, v, indices, p[4], p[7], p[3], p[0]);  // -x
        AddQuad(*mesh, v, indices, p[1], p[2], p[6], p[5]);  // +x
        AddQuad(*mesh, v, indices, p[3], p[7], p[6], p[2]);  // +y
        AddQuad(*mesh, v, indices, p[4], p[0], p[1], p[5]);  // -y
    } else {
        return nullptr;
    }
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(indices), 0);
    return mesh;
}

Mesh& MeshFilter::EnsureMesh() {
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    return *mesh_;
}

}  // namespace engine

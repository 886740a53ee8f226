#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

// Vertices with texture coordinates and colours, and submeshes of triangle indices. Indices count
// over the whole mesh, not per submesh. Missing colours draw white, missing coordinates (0, 0);
// triangles with an index past the vertices are skipped when drawn.
class Mesh {
public:
    explicit Mesh(std::string name = {}) : name_(std::move(name)), revision_(NextRevision()) {}

    const std::string& name() const { return name_; }
    // Empties vertices, coordinates, colours, normals and submeshes.
    void Clear();
    void SetVertices(std::vector<Vec3> vertices);
    void SetUV(std::vector<Vec2> uv) {
        uv_ = std::move(uv);
        revision_ = NextRevision();
    }
    void SetColors(std::vector<Color32> colors) {
        colors_ = std::move(colors);
        revision_ = NextRevision();
    }
    void SetNormals(std::vector<Vec3> normals) {
        normals_ = std::move(normals);
        revision_ = NextRevision();
    }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Color32>& colors() const { return colors_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    // The box around the vertices in the mesh's own space; both corners are zero without vertices.
    const Vec3& boundsMin() const { return boundsMin_; }
    const Vec3& boundsMax() const { return boundsMax_; }

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    // Keeps the first `count` submeshes' indices and adds empty ones.
    void SetSubMeshCount(int count);
    // Grows the submesh count when `submesh` is past it; a negative submesh changes nothing.
    void SetTriangles(std::vector<std::uint32_t> indices, int submesh);
    // Empty for a submesh that does not exist.
    const std::vector<std::uint32_t>& GetTriangles(int submesh) const;

    // Changes with every change of the mesh and is never the same for two meshes made apart, so that a
    // device that keeps a copy of the mesh (a GPU buffer) can tell when the copy is stale.
    std::uint64_t revision() const { return revision_; }

    // Primitives for stand-in models, centred on the origin, with texture coordinates: "Cube" (1 unit),
    // "Quad" (1 unit in the xy plane, facing -z), "Sphere" (diameter 1), "Capsule" (radius 0.5, height 2),
    // "Cylinder" (radius 0.5, height 2), the round ones upright and low-poly (12 faces around). A fresh
    // mesh each call; null for another name.
    static std::shared_ptr<Mesh> Primitive(const std::string& name);

private:
    static std::uint64_t NextRevision();

    std::string name_;
    std::uint64_t revision_;
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uv_;
    std::vector<Color32> colors_;
    std::vector<Vec3> normals_;
    std::vector<std::vector<std::uint32_t>> submeshes_;
    Vec3 boundsMin_{0, 0, 0};
    Vec3 boundsMax_{0, 0, 0};
};

// Holds the mesh that a MeshRenderer on the same object draws; filters may share one mesh.
class MeshFilter : public Component {
public:
    using Component::Component;
    Mesh* mesh() const { return mesh_.get(); }
    // The filter's mesh, made empty on first use.
    Mesh& EnsureMesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine

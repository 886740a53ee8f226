#pragma once
#include <memory>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"

namespace engine {

class Material;
class MeshFilter;

// Draws something of its object with materials in submesh order. The shared materials are resources;
// `material()` and `materials()` give the renderer its own copies, as an editor would: changing one
// changes nothing else. A copy lives as long as the renderer, or until a new copy is made while no
// slot uses it any more.
class Renderer : public Component {
public:
    using Component::Component;
    ~Renderer() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(Material* material);
    const std::vector<Material*>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Material*> materials);
    // This renderer's own copy of its first material (made on first use); null without a material.
    Material* material();
    // This renderer's own copies of all its materials (made on first use); null slots stay null.
    const std::vector<Material*>& materials();
    // The first material becomes a copy of `material` owned by this renderer.
    void SetMaterial(const Material& material);

private:
    bool IsOwnCopy(const Material* material) const;
    Material* OwnCopyOf(std::size_t slot);
    void DropUnusedCopies();

    bool enabled_ = true;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    std::vector<Material*> materials_;
    std::vector<std::unique_ptr<Material>> ownCopies_;
};

// Draws the MeshFilter's mesh of the same object: submesh i with material i. A submesh without a
// material, or without indices, is not drawn.
class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(Object& owner);
    ~MeshRenderer() override;
    // The MeshFilter of the same object, null without one.
    MeshFilter* filter() const;

private:
    mutable Handle<MeshFilter> filter_;
};

}  // namespace engine

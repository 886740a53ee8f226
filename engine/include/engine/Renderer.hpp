#pragma once
#include <memory>
#include <vector>

#include "engine/Component.hpp"

namespace engine {

class Material;

// Draws something of its object with materials in submesh order. The shared materials are resources;
// `material()` gives the renderer its own copy of the first one on first use, as an editor would.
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
    // Replaces the first material with a copy owned by this renderer.
    void SetMaterial(const Material& material);

private:
    bool enabled_ = true;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    std::vector<Material*> materials_;
    std::vector<std::unique_ptr<Material>> ownCopies_;
};

// Draws the MeshFilter's mesh of the same object: submesh i with material i.
class MeshRenderer : public Renderer {
public:
    using Renderer::Renderer;
};

}  // namespace engine

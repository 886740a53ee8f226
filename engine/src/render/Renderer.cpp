#include "engine/Renderer.hpp"

#include "engine/Material.hpp"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(Material* material) {
    if (materials_.empty())
        materials_.push_back(material);
    else
        materials_[0] = material;
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) { materials_ = std::move(materials); }

Material* Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    for (const auto& own : ownCopies_)
        if (own.get() == materials_[0]) return own.get();
    ownCopies_.push_back(std::make_unique<Material>(*materials_[0]));
    materials_[0] = ownCopies_.back().get();
    return materials_[0];
}

void Renderer::SetMaterial(const Material& material) {
    ownCopies_.push_back(std::make_unique<Material>(material));
    SetSharedMaterial(ownCopies_.back().get());
}

}  // namespace engine

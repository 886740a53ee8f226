/*
 * Holds a renderer's material slots and makes private copies of shared materials on demand.
 * materials_ lists plain pointers; ownCopies_ owns the copies among them, and other entries belong
 * to someone else. Asking for material() or materials() swaps shared entries for copies, so that a
 * change made through them stays with this renderer, while the SetShared calls only put pointers
 * in place. MeshRenderer also keeps itself registered with the render device for as long as it
 * lives.
 */
#include "engine/Renderer.hpp"

#include <algorithm>

#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Runtime.hpp"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(Material* material) {
    if (materials_.empty())
        materials_.push_back(material);
    else
        materials_[0] = material;
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) {
    materials_ = std::move(materials);
}

bool Renderer::IsOwnCopy(const Material* material) const {
    return std::any_of(ownCopies_.begin(), ownCopies_.end(),
                       [material](const std::unique_ptr<Material>& own) { return own.get() == material; });
}

// Must run after the slots are updated, since a copy that no slot points to yet would be freed.
// The SetShared calls do not come here, so a copy they push out lives on until a later call does.
void Renderer::DropUnusedCopies() {
    // Copies that no slot uses any more would pile up when a script swaps materials every frame.
    std::erase_if(ownCopies_, [this](const std::unique_ptr<Material>& own) {
        return std::find(materials_.begin(), materials_.end(), own.get()) == materials_.end();
    });
}

Material* Renderer::OwnCopyOf(std::size_t slot) {
    Material* current = materials_[slot];
    // An own copy is returned as it is, so repeated calls give the same pointer.
    if (!current || IsOwnCopy(current)) return current;
    ownCopies_.push_back(std::make_unique<Material>(*current));
    materials_[slot] = ownCopies_.back().get();
    return materials_[slot];
}

Material* Renderer::material() {
    if (materials_.empty()) return nullptr;
    Material* copy = OwnCopyOf(0);
    DropUnusedCopies();
    return copy;
}

const std::vector<Material*>& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        OwnCopyOf(i);
    DropUnusedCopies();
    return materials_;
}

void Renderer::SetMaterial(const Material& material) {
    if (Material* own = sharedMaterial(); own && IsOwnCopy(own)) {
        // Reusing the copy keeps the pointer that the slot already hands out.
        if (own != &material) *own = material;
        return;
    }
    ownCopies_.push_back(std::make_unique<Material>(material));
    SetSharedMaterial(ownCopies_.back().get());
    DropUnusedCopies();
}

MeshRenderer::MeshRenderer(Object& owner) : Renderer(owner) {
    owner.runtime().render().Register(this);
}

MeshRenderer::~MeshRenderer() {
    object().runtime().render().Unregister(this);
}

MeshFilter* MeshRenderer::filter() const {
    if (MeshFilter* cached = filter_.get()) return cached;
    MeshFilter* found = object().GetComponent<MeshFilter>();
    // Only a hit is remembered; after a miss the next call searches again and finds a filter added
    // meanwhile.
    if (found) filter_ = found;
    return found;
}

}  // namespace engine

/*
 * Registers the component kinds MeshFilter, MeshRenderer and Camera and ties each content field
 * name to a member or to a reader function. A reader converts the value a FieldReader holds,
 * applies it to the component and answers false when the value does not fit. Plain camera members
 * are bound directly with Field; Setter serves where a value needs a lookup, a table of names or a
 * call of a member function.
 */
#include <string>

#include "content/EngineKinds.hpp"
#include "content/LoadContext.hpp"
#include "engine/Camera.hpp"
#include "engine/Content.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace engine {

namespace {

// The lambda keeps its own copy of the member pointer, so it outlives this call. When the read
// fails the setter is not called and the component keeps its state.
template <class T>
auto Flag(void (T::*set)(bool)) {
    return [set](T& target, FieldReader& reader) {
        bool value = false;
        if (!reader.Read(value)) return false;
        (target.*set)(value);
        return true;
    };
}

bool ReadMesh(MeshFilter& filter, FieldReader& reader) {
    // An explicit null clears the mesh and counts as success; a name found nowhere fails and
    // leaves the filter's mesh as it was.
    if (reader.IsNull()) {
        filter.SetMesh(nullptr);
        return true;
    }
    std::string name;
    if (!reader.Read(name)) return false;
    // A primitive by its name, else a mesh of the assets.
    auto mesh = Mesh::Primitive(name);
    if (!mesh) mesh = reader.context().runtime().resources().GetMesh(name);
    if (!mesh) return false;
    filter.SetMesh(std::move(mesh));
    return true;
}

// Materials by name in submesh order; a name that is not found leaves its slot empty.
bool ReadMaterials(MeshRenderer& renderer, FieldReader& reader) {
    if (!reader.IsArray()) return false;
    std::vector<Material*> materials(reader.ElementCount(), nullptr);
    bool allFound = true;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        FieldReader element = reader.Element(i);
        // Read stands left of && so that it runs for every element; the other way round, the first
        // miss would leave all later slots null.
        allFound = element.Read(materials[i]) && allFound;
    }
    // Set even after a miss: with three names and the second unknown, slots 0 and 2 still get
    // their materials while the answer is false.
    renderer.SetSharedMaterials(std::move(materials));
    return allFound;
}

bool ReadClearFlags(Camera& camera, FieldReader& reader) {
    std::string name;
    if (!reader.Read(name)) return false;
    static const std::pair<const char*, CameraClearFlags> kNames[] = {
        {"Skybox", CameraClearFlags::Skybox},
        {"SolidColor", CameraClearFlags::SolidColor},
        {"Depth", CameraClearFlags::Depth},
        {"Nothing", CameraClearFlags::Nothing}};
    for (const auto& [text, flags] : kNames) {
        if (name != text) continue;
        camera.clearFlags = flags;
        return true;
    }
    return false;
}

}  // namespace

void RegisterRenderKinds(ComponentKinds& kinds) {
    kinds.Register<MeshFilter>("MeshFilter").Setter("mesh", ReadMesh);
    kinds.Register<MeshRenderer>("MeshRenderer")
        .Setter("materials", ReadMaterials)
        .Setter("castShadows", Flag<Renderer>(&Renderer::SetCastShadows))
        .Setter("receiveShadows", Flag<Renderer>(&Renderer::SetReceiveShadows))
        .Setter("enabled", Flag<Renderer>(&Renderer::SetEnabled));
    kinds.Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("aspect", &Camera::aspect)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Setter("clearFlags", ReadClearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("layerCullDistances", &Camera::layerCullDistances)
        .Setter("enabled", Flag<Camera>(&Camera::SetEnabled));
}

}  // namespace engine

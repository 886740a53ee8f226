#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Lighting.hpp"
#include "engine/Rect.hpp"

namespace engine {

class Runtime;
class Camera;
class Transform;
class Renderer;
class MeshRenderer;
class Mesh;
class Material;
class Texture;

// Draws the frame: the enabled cameras on active objects by depth (the order they were made among
// equal depths), each drawing, in the order the renderers were made, the enabled MeshRenderers on
// active objects whose layer it draws and which its layer's cull distance keeps; then the immediate GUI
// pass. A perspective camera draws the submeshes whose material blends after all the others, the
// farthest first (by the centre of the renderer's box along the view), so that what shows through a
// see-through wall or the screen blood is drawn before it; an orthographic camera (the UI, whose order
// is its layering) keeps the order of the renderers. A camera or renderer whose destruction (or its
// object's) is pending is not drawn. Headless: it records what was drawn, for tests and for
// CaptureScreen.
class RenderDevice {
public:
    struct Draw {
        const Camera* camera;
        const Renderer* renderer;
        const Mesh* mesh;
        int submesh;
        const Material* material;
        std::size_t indexCount;
        bool lit;  // shaded by the light: the material's lit() when it was recorded
    };
    struct GuiDraw {
        Rect pixelsYDown;
        const Texture* texture;
        Color tint;
    };

    explicit RenderDevice(Runtime& runtime);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Step 9 of the frame, before OnGUI: replaces the record of cameras and draws.
    void Render();
    void BeginGui();
    void EndGui();
    // Only inside OnGUI (otherwise one log line and nothing); a null texture draws nothing.
    void DrawGuiTexture(const Rect& pixelsYDown, const Texture* texture, const Color& tint);

    // What the last frame drew, in drawing order. The pointers are valid until the end of that frame.
    const std::vector<const Camera*>& cameras() const { return cameras_; }
    const std::vector<Draw>& draws() const { return draws_; }
    const std::vector<GuiDraw>& guiDraws() const { return guiDraws_; }
    // The scene's light; the default one until it is set.
    const DirectionalLight& light() const { return light_; }
    void SetLight(const DirectionalLight& light) { light_ = light; }
    // What Render would record now, without touching the record.
    void Collect(std::vector<const Camera*>& cameras, std::vector<Draw>& draws) const;

    // --- used by Camera and MeshRenderer ---
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(MeshRenderer* renderer);
    void Unregister(MeshRenderer* renderer);
    // Every live camera, enabled or not, in the order they were made.
    const std::vector<Camera*>& registeredCameras() const { return allCameras_; }

private:
    struct Candidate;
    struct Place;
    const Place& PlaceOf(const Transform& transform) const;

    Runtime& runtime_;
    std::vector<Camera*> allCameras_;
    std::vector<MeshRenderer*> allRenderers_;
    std::vector<const Camera*> cameras_;
    std::vector<Draw> draws_;
    std::vector<GuiDraw> guiDraws_;
    mutable std::vector<Candidate> candidates_;            // scratch of Collect
    mutable std::vector<std::pair<float, Draw>> blended_;  // scratch of Collect: by depth along the view
    // Scratch of Collect too: each transform's world matrix once, though the parts of a model share
    // their ancestors (an open-addressed table of 2^n slots, valid for the Collect of their stamp, kept
    // at most half full).
    mutable std::vector<Place> places_;
    mutable std::uint32_t placeStamp_ = 0;
    mutable std::size_t placeCount_ = 0;
    mutable std::vector<Place> spillPlaces_;  // what did not fit, for this Collect
    DirectionalLight light_;
    bool inGui_ = false;
};

}  // namespace engine

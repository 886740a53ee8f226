#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Rect.hpp"

namespace engine {

class Runtime;
class Camera;
class Renderer;
class Mesh;
class Material;
class Texture;

// Draws the frame: cameras by depth, each drawing the renderers on its layers, then the immediate GUI
// pass. Headless by default: it records what was drawn, for tests and screenshots.
class RenderDevice {
public:
    struct Draw {
        const Camera* camera;
        const Renderer* renderer;
        const Mesh* mesh;
        int submesh;
        const Material* material;
        std::size_t indexCount;
    };
    struct GuiDraw {
        Rect pixelsYDown;
        const Texture* texture;
        Color tint;
    };

    explicit RenderDevice(Runtime& runtime);
    ~RenderDevice();
    // Step 9 of the frame, before OnGUI.
    void Render();
    void BeginGui();
    void EndGui();
    void DrawGuiTexture(const Rect& pixelsYDown, const Texture* texture, const Color& tint);

    // What the last frame drew, in drawing order.
    const std::vector<Draw>& draws() const { return draws_; }
    const std::vector<GuiDraw>& guiDraws() const { return guiDraws_; }

private:
    Runtime& runtime_;
    std::vector<Draw> draws_;
    std::vector<GuiDraw> guiDraws_;
    bool inGui_ = false;
};

}  // namespace engine

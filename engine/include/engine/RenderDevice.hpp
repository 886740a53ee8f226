#pragma once

namespace engine {

class Runtime;

// Draws the frame: cameras by depth, then the immediate GUI pass. Headless by default.
class RenderDevice {
public:
    explicit RenderDevice(Runtime& runtime);
    ~RenderDevice();
    // Step 9 of the frame, before OnGUI.
    void Render();
    void BeginGui();
    void EndGui();

private:
    Runtime& runtime_;
};

}  // namespace engine

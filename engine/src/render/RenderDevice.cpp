#include "engine/RenderDevice.hpp"

#include "engine/Gui.hpp"
#include "engine/Log.hpp"
#include "engine/Runtime.hpp"

namespace engine {

RenderDevice::RenderDevice(Runtime& runtime) : runtime_(runtime) {}
RenderDevice::~RenderDevice() = default;

void RenderDevice::Render() { draws_.clear(); }

void RenderDevice::BeginGui() {
    guiDraws_.clear();
    inGui_ = true;
}

void RenderDevice::EndGui() { inGui_ = false; }

void RenderDevice::DrawGuiTexture(const Rect& pixelsYDown, const Texture* texture, const Color& tint) {
    if (!inGui_) {
        Log("Gui.DrawTexture outside OnGUI is ignored");
        return;
    }
    if (texture) guiDraws_.push_back({pixelsYDown, texture, tint});
}

namespace Gui {
void DrawTexture(const Rect& pixelsYDown, Texture* texture, const Color& tint) {
    Runtime::Current().render().DrawGuiTexture(pixelsYDown, texture, tint);
}
}  // namespace Gui

}  // namespace engine

#include "engine/RenderDevice.hpp"

namespace engine {

RenderDevice::RenderDevice(Runtime& runtime) : runtime_(runtime) {}
RenderDevice::~RenderDevice() = default;
void RenderDevice::Render() {}
void RenderDevice::BeginGui() {}
void RenderDevice::EndGui() {}

}  // namespace engine

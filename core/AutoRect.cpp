/*
 * Converts layout coordinates to screen pixels, choosing between two ways by the screen width.
 * Listed widths multiply by the shared ResolutionConstant::R, while other widths shift positions
 * by a fixed offset. Sizes, offsets and texture rectangles are never shifted, so they go through
 * the Value and Tex methods.
 */
#include "core/AutoRect.hpp"

#include "uikit/ResolutionConstant.hpp"
#include "engine/Platform.hpp"

namespace Dreadkin {

namespace {

// The same four widths that GetPlatform assigns to the two iPhones.
bool IsListedWidth(int width) {
    return width == 960 || width == 640 || width == 480 || width == 320;
}

engine::Rect Scaled(const engine::Rect& r) {
    const float k = ResolutionConstant::R;
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

engine::Vec2 Scaled(const engine::Vec2& p) {
    return p * ResolutionConstant::R;
}

// The design space centred in a 1024 x 768 screen.
float CentredX(float x) {
    // The middle of the design, 480, lands on 512, the middle of a screen 1024 wide.
    return x - 480.0f + 512.0f;
}
float CentredY(float y) {
    return y - 320.0f + 384.0f;
}

}  // namespace

void AutoRect::ResetResolution() {
    const int width = engine::Screen::Width();
    ResolutionConstant::R = (width == 480 || width == 320) ? 0.5f : 1.0f;
}

// On a 480-wide screen a rectangle at (100, 200) moves to (50, 100) and its size is halved; on a
// 1024-wide one it moves to (132, 264) and keeps its size, as R is 1 there.
engine::Rect AutoRect::AutoPos(const engine::Rect& rect) {
    ResetResolution();
    if (IsListedWidth(engine::Screen::Width())) return Scaled(rect);
    const float k = ResolutionConstant::R;
    return {CentredX(rect.x), CentredY(rect.y), rect.width * k, rect.height * k};
}

engine::Vec2 AutoRect::AutoPos(const engine::Vec2& point) {
    if (!IsListedWidth(engine::Screen::Width())) return {CentredX(point.x), CentredY(point.y)};
    ResetResolution();
    return Scaled(point);
}

// For distances and sizes: no centring offset is added, whatever the width.
engine::Rect AutoRect::AutoValuePos(const engine::Rect& rect) {
    ResetResolution();
    return Scaled(rect);
}

engine::Vec2 AutoRect::AutoValuePos(const engine::Vec2& point) {
    ResetResolution();
    return Scaled(point);
}

engine::Vec2 AutoRect::AutoSize(const engine::Rect& rect) {
    ResetResolution();
    return {rect.width, rect.height};
}

engine::Vec2 AutoRect::AutoSize(const engine::Vec2& size) {
    ResetResolution();
    return size;
}

engine::Rect AutoRect::AutoTex(const engine::Rect& rect) {
    ResetResolution();
    return Scaled(rect);
}

engine::Vec2 AutoRect::AutoTex(const engine::Vec2& size) {
    ResetResolution();
    return Scaled(size);
}

float AutoRect::AutoX(float x) {
    ResetResolution();
    return IsListedWidth(engine::Screen::Width()) ? x * ResolutionConstant::R : CentredX(x);
}

float AutoRect::AutoY(float y) {
    ResetResolution();
    return IsListedWidth(engine::Screen::Width()) ? y * ResolutionConstant::R : CentredY(y);
}

// Relies on an earlier call having set R for the current screen.
float AutoRect::AutoValue(float x) {
    return x * ResolutionConstant::R;
}

// Any width outside the two iPhone pairs counts as an iPad, matching the centred layout.
Platform AutoRect::GetPlatform() {
    ResetResolution();
    const int width = engine::Screen::Width();
    if (width == 960 || width == 640) return Platform::iPhone4;
    if (width == 480 || width == 320) return Platform::iPhone3GS;
    return Platform::IPad;
}

}  // namespace Dreadkin

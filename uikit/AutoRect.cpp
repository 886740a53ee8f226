/*
 * Coordinates are mapped by screen width alone: listed widths multiply by R, while positions on
 * other widths move with the design centre, from (480, 320) to (512, 384). R is static state
 * shared by all calls. AutoValue uses whatever the last reset left there, so one of the resetting
 * methods has to run before it.
 */
#include "uikit/AutoRect.hpp"

#include "engine/Platform.hpp"
#include "uikit/ResolutionConstant.hpp"

namespace {
bool IsListedWidth(int width) {
    return width == 960 || width == 640 || width == 480 || width == 320;
}
bool IsListedWidth() {
    return IsListedWidth(engine::Screen::Width());
}
}  // namespace

void AutoRect::ResetResolution() {
    int width = engine::Screen::Width();
    // 480 and 320 halve the design size; 640, 960 and every unlisted width give 1, which is why
    // the shifted points need no factor.
    ResolutionConstant::R = (width == 480 || width == 320) ? 0.5f : 1.0f;
}

engine::Rect AutoRect::AutoPos(const engine::Rect& rect) {
    ResetResolution();
    float r = ResolutionConstant::R;
    if (IsListedWidth()) return {rect.x * r, rect.y * r, rect.width * r, rect.height * r};
    // On a 1024 wide screen x 100 becomes 132 and y 100 becomes 164; r is 1 here, so the size
    // stays.
    return {512.0f + (rect.x - 480.0f), 384.0f + (rect.y - 320.0f), rect.width * r, rect.height * r};
}

engine::Vec2 AutoRect::AutoPos(const engine::Vec2& point) {
    if (IsListedWidth()) {
        ResetResolution();
        return point * ResolutionConstant::R;
    }
    return {512.0f + (point.x - 480.0f), 384.0f + (point.y - 320.0f)};
}

engine::Rect AutoRect::AutoValuePos(const engine::Rect& rect) {
    ResetResolution();
    float r = ResolutionConstant::R;
    return {rect.x * r, rect.y * r, rect.width * r, rect.height * r};
}

engine::Vec2 AutoRect::AutoValuePos(const engine::Vec2& point) {
    ResetResolution();
    return point * ResolutionConstant::R;
}

engine::Vec2 AutoRect::AutoSize(const engine::Rect& rect) {
    ResetResolution();
    return {rect.width, rect.height};
}

engine::Vec2 AutoRect::AutoSize(const engine::Vec2& size) {
    // The result does not use R; the reset leaves it current for a later AutoValue.
    ResetResolution();
    return size;
}

engine::Rect AutoRect::AutoTex(const engine::Rect& rect) {
    return AutoValuePos(rect);
}

engine::Vec2 AutoRect::AutoTex(const engine::Vec2& size) {
    return AutoValuePos(size);
}

float AutoRect::AutoX(float x) {
    ResetResolution();
    return IsListedWidth() ? x * ResolutionConstant::R : x - 480.0f + 512.0f;
}

float AutoRect::AutoY(float y) {
    ResetResolution();
    return IsListedWidth() ? y * ResolutionConstant::R : y - 320.0f + 384.0f;
}

float AutoRect::AutoValue(float x) {
    return x * ResolutionConstant::R;
}

Platform AutoRect::GetPlatform() {
    int width = engine::Screen::Width();
    if (width == 960 || width == 640) return Platform::iPhone4;
    if (width == 480 || width == 320) return Platform::iPhone3GS;
    // Every unlisted width ends here, whether larger or smaller.
    return Platform::IPad;
}

/*
 * Sets up an orthographic camera for one layer and fits it to a rectangle of the scene. Initialize
 * creates the camera and must come first: until then SetClear and SetDepth do nothing and
 * SetViewport only records the range. ScreenToWorld uses that recorded range and the screen size,
 * not the camera.
 */
#include "uikit/SpriteCamera.hpp"

#include "engine/Camera.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"

void SpriteCamera::Initialize(int layer) {
    m_Layer = layer;
    m_Transform = &transform();
    m_Transform->SetLocalPosition({0, 0, 0});
    m_Transform->SetLocalRotation(engine::Quaternion::Identity);
    m_Transform->SetLocalScale({1, 1, 1});
    m_Camera = object().AddComponent<engine::Camera>();
    m_Camera->clearFlags = engine::CameraClearFlags::Nothing;
    m_Camera->backgroundColor = engine::Color::Black();
    m_Camera->nearClipPlane = -1;
    m_Camera->farClipPlane = 1;
    m_Camera->orthographic = true;
    m_Camera->aspect = 1;
    m_Camera->orthographicSize = 1;
    m_Camera->depth = 0;
    // Layer 3 gives the mask 8. A layer outside 0 to 31 has no bit to shift to, so the mask is
    // empty and the camera sees nothing.
    m_Camera->cullingMask = layer >= 0 && layer < 32 ? 1 << layer : 0;
}

void SpriteCamera::SetClear(bool clear) {
    if (m_Camera)
        m_Camera->clearFlags =
            clear ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::Nothing;
}

void SpriteCamera::SetDepth(int depth) {
    if (m_Camera) m_Camera->depth = static_cast<float>(depth);
}

void SpriteCamera::SetViewport(const engine::Rect& range) {
    m_Range = range;
    if (!m_Camera) return;
    // A range of (0, 0, 800, 600) puts the camera at (400.5, 299.5), with a half height of 300 and
    // an aspect of 4:3.
    m_Transform->SetLocalPosition(
        {(range.xMin() + range.xMax() + 1.0f) * 0.5f, (range.yMin() + range.yMax() - 1.0f) * 0.5f, 0.0f});
    m_Camera->aspect = range.width / range.height;
    m_Camera->orthographicSize = range.height * 0.5f;
}

engine::Vec2 SpriteCamera::ScreenToWorld(const engine::Vec2& point) const {
    float w = static_cast<float>(engine::Screen::Width());
    float h = static_cast<float>(engine::Screen::Height());
    // On an 800 by 600 screen, a range of (100, 50, 400, 300) takes the point (400, 300) to (300,
    // 200).
    return {m_Range.x + m_Range.width * point.x / w, m_Range.y + m_Range.height * point.y / h};
}

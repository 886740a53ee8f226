#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"

namespace engine {
class Camera;
}

// An orthographic camera that sees one render layer, one world unit per screen pixel once its viewport is
// the whole screen, with world (0, 0) at the bottom-left corner.
class SpriteCamera : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Initialize(int layer);
    // True: clear to black before drawing; false: draw over what is there.
    void SetClear(bool clear);
    void SetDepth(int depth);
    // The screen area shown, in pixels; the camera sits half a pixel off its centre.
    void SetViewport(const engine::Rect& range);
    engine::Vec2 ScreenToWorld(const engine::Vec2& point) const;

    engine::Camera* GetCamera() const { return m_Camera; }
    const engine::Rect& GetRange() const { return m_Range; }

private:
    int m_Layer = 0;
    engine::Transform* m_Transform = nullptr;
    engine::Camera* m_Camera = nullptr;
    engine::Rect m_Range{-1, -1, 1, 1};
};

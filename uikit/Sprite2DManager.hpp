#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"

class Sprite;
class SpriteCamera;
class SpriteMesh;

// The root of a 2D sprite scene: when created it puts its object at the origin and makes the child objects
// "SpriteMesh" (the one batched mesh) and "SpriteCamera" (an orthographic camera that clears, depth 0),
// both on render layer LAYER. Code that wants another layer sets LAYER inside a runtime build
// (BeginBuild, AddComponent, set, EndBuild), as a scene file does.
class Sprite2DManager : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Awake() override;

    // Not owned: a sprite must be removed before it goes. Drawn after each frame until removed.
    void Add(Sprite* sprite);
    void Remove(Sprite* sprite);
    void RemoveAll();
    SpriteMesh* GetSpriteMesh() const { return m_SpriteMesh.get(); }
    SpriteCamera* GetSpriteCamera() const { return m_SpriteCamera.get(); }
    // The scene area shown, in scene units.
    void SetViewport(const engine::Rect& range);
    // The area of that size centred on `position`.
    void SetViewport(const engine::Vec2& position, const engine::Vec2& size);
    // A screen point in pixels to scene units.
    engine::Vec2 ScreenToWorld(const engine::Vec2& point) const;

    int LAYER = 0;
    int MAX_SPRITE_LAYER = 16;

private:
    engine::Handle<SpriteMesh> m_SpriteMesh;
    engine::Handle<SpriteCamera> m_SpriteCamera;
};

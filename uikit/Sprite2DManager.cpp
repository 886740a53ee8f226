/*
 * Builds the mesh and camera objects of a sprite scene in Awake, then passes calls about sprites
 * and the view on to them. Both are reached through handles checked at each use: without a mesh or
 * camera a call does nothing, and ScreenToWorld returns its argument unchanged. LAYER and
 * MAX_SPRITE_LAYER are read in Awake, so later changes to them have no effect here.
 */
#include "uikit/Sprite2DManager.hpp"

#include "engine/Object.hpp"
#include "uikit/SpriteCamera.hpp"
#include "uikit/SpriteMesh.hpp"

void Sprite2DManager::Awake() {
    engine::Transform& t = transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion::Identity);
    t.SetLocalScale({1, 1, 1});

    engine::Object* meshObject = engine::Object::Create("SpriteMesh");
    meshObject->transform().SetParent(&t, false);
    SpriteMesh* mesh = meshObject->AddComponent<SpriteMesh>();
    mesh->Initialize(LAYER, MAX_SPRITE_LAYER);
    m_SpriteMesh = mesh;

    engine::Object* cameraObject = engine::Object::Create("SpriteCamera");
    cameraObject->transform().SetParent(&t, false);
    SpriteCamera* camera = cameraObject->AddComponent<SpriteCamera>();
    camera->Initialize(LAYER);
    // Has to follow Initialize, which creates the camera and sets it not to clear.
    camera->SetClear(true);
    camera->SetDepth(0);
    m_SpriteCamera = camera;
}

void Sprite2DManager::Add(Sprite* sprite) {
    if (SpriteMesh* mesh = m_SpriteMesh.get()) mesh->Add(sprite);
}

void Sprite2DManager::Remove(Sprite* sprite) {
    if (SpriteMesh* mesh = m_SpriteMesh.get()) mesh->Remove(sprite);
}

void Sprite2DManager::RemoveAll() {
    if (SpriteMesh* mesh = m_SpriteMesh.get()) mesh->RemoveAll();
}

void Sprite2DManager::SetViewport(const engine::Rect& range) {
    if (SpriteCamera* camera = m_SpriteCamera.get()) camera->SetViewport(range);
}

void Sprite2DManager::SetViewport(const engine::Vec2& position, const engine::Vec2& size) {
    // Centre (400, 300) and size (800, 600) give a rectangle that starts at (0, 0).
    SetViewport(engine::Rect(position.x - size.x * 0.5f, position.y - size.y * 0.5f, size.x, size.y));
}

engine::Vec2 Sprite2DManager::ScreenToWorld(const engine::Vec2& point) const {
    if (SpriteCamera* camera = m_SpriteCamera.get()) return camera->ScreenToWorld(point);
    return point;
}

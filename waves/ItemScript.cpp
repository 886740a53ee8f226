/*
 * Spins and bobs a pick-up above the floor and gives it to the player on contact. Start measures
 * the floor once, Update gathers frame time and passes it on to Step, and OnTriggerEnter hands
 * over the kind and destroys the item.
 */
#include "waves/ItemScript.hpp"

#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Time.hpp"

namespace {
constexpr float kStepSeconds = 0.03f;
constexpr float kFloorRayLength = 100.0f;
}  // namespace

void ItemScript::Start() {
    // Starting one unit higher lets an item that lies level with the floor still find it. Without
    // a hit floorY keeps its default.
    const engine::Vec3 from = transform().position() + engine::Vector3::Up;
    if (auto hit = engine::Physics::Raycast(from, engine::Vector3::Down, kFloorRayLength,
                                            1 << Dreadkin::PhysicsLayer::FLOOR))
        floorY = hit->point.y;
}

void ItemScript::Update() {
    deltaTime += engine::Time::Delta();
    if (deltaTime < kStepSeconds) return;
    Step(deltaTime);
    deltaTime = 0.0f;
}

void ItemScript::Step(float t) {
    engine::Transform& self = transform();
    self.Rotate(rotationSpeed * t, engine::Space::Self);
    if (!enableUpandDown) return;
    engine::Vec3 position = self.position();
    const float target = floorY + (moveUp ? HighPos : LowPos);
    position.y = engine::Mathf::MoveTowards(position.y, target, moveSpeed * t);
    // MoveTowards lands exactly on the target instead of passing it, so the exact comparison
    // works.
    if (position.y == target) moveUp = !moveUp;
    self.SetPosition(position);
}

void ItemScript::OnTriggerEnter(engine::Collider& other) {
    if (pickedUp || other.object().layer() != Dreadkin::PhysicsLayer::PLAYER) return;
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    Dreadkin::Player* player = scene ? scene->GetPlayer() : nullptr;
    if (!player) return;
    // Set only once a player is found, so an earlier contact without one leaves the item
    // available.
    pickedUp = true;
    player->OnPickUp(itemType);
    engine::Object::Destroy(&object());
}

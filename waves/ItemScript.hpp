#pragma once
#include "core/Constants.hpp"
#include "core/GameTypes.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Math.hpp"

// A pick-up on the floor: it spins, bobs between LowPos and HighPos above the floor below it, and hands
// its kind to the battle's player when the player's collider enters its trigger.
class ItemScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    Dreadkin::ItemType itemType = Dreadkin::ItemType::Hp;
    engine::Vec3 rotationSpeed{0, 45, 0};  // degrees per second about the item's own axes
    bool enableUpandDown = true;
    float moveSpeed = 0.2f;  // units per second
    // Heights of the bob above the floor.
    float HighPos = Dreadkin::Constant::ITEM_HIGHPOINT;
    float LowPos = Dreadkin::Constant::ITEM_LOWPOINT;

    bool MovingUp() const { return moveUp; }
    float FloorY() const { return floorY; }

private:
    // Fewer steps than frames: the item moves every 0.03 s with the time gathered since its last step.
    void Step(float t);

    bool moveUp = false;
    float deltaTime = 0.0f;
    float floorY = Dreadkin::Constant::FLOORHEIGHT;
    // Destruction waits for the end of the frame; the player's other colliders must not take it again.
    bool pickedUp = false;
};

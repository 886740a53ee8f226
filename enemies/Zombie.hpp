#pragma once
#include "enemies/Enemy.hpp"

namespace Dreadkin {

// Hits with its hand: the hit lands when the hand's bounds meet the player's during the attack clip.
class Zombie : public Enemy {
public:
    void Init(engine::Object* gObject) override;
    void CheckHit() override;
    void OnAttack() override;
    void DoLogic(float deltaTime) override;

    // One of the run clips at random, faster than it was made.
    void RandomRunAnimation();

protected:
    // Only its bounds are read, from an attack until its hit lands; the rest of the time the hand is
    // switched off, as a live trigger costs a test against every neighbour at every physics step.
    void HandCounts(bool on);

    // The hand child "gongjipengzhuang"; without it the zombie's hits never land.
    engine::Handle<engine::Collider> handCollider;
};

}  // namespace Dreadkin

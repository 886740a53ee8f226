#pragma once
#include "enemies/Enemy.hpp"

namespace Dreadkin {

// Spits a ballistic projectile that lands at the player's feet; the projectile deals the damage.
class Nurse : public Enemy {
public:
    bool CouldEnterAttackState() override;
    void Init(engine::Object* gObject) override;
    void OnAttack() override;
    void DoLogic(float deltaTime) override;

    // One of the run clips at random.
    void RandomRunAnimation();
};

}  // namespace Dreadkin

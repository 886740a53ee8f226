#pragma once
#include "enemies/Enemy.hpp"

namespace Dreadkin {

// Throws a bomb that explodes after its fuse, wherever the SWAT is by then.
class Swat : public Enemy {
public:
    bool CouldEnterAttackState() override;
    void Init(engine::Object* gObject) override;
    void CheckHit() override;
    void OnAttack() override;
    void DoLogic(float deltaTime) override;

    void RandomRunAnimation();
};

}  // namespace Dreadkin

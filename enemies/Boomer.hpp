#pragma once
#include "enemies/Enemy.hpp"
#include "enemies/EnemyState.hpp"

namespace engine {
class Template;
}

namespace Dreadkin {

// Within reach the boomer stands and plays its attack clip through, then blows itself up.
class BoomerExplodeState : public EnemyState {
public:
    void NextState(Enemy& enemy, float deltaTime, Player* player) override;
};

// Blows itself up next to the player; any death of a boomer explodes its body.
class Boomer : public Enemy {
public:
    static EnemyState* const EXPLODE_STATE;

    void Init(engine::Object* gObject) override;
    void OnAttack() override;
    void OnDead() override;
    EnemyState* EnterSpecialState(float deltaTime) override;

    // Hurts the player within 5 units, then hits itself with its whole hit points.
    void Explode();

protected:
    const engine::Template* explodeObject = nullptr;
};

}  // namespace Dreadkin

#pragma once

namespace Dreadkin {

class Enemy;
class Player;

// A shared, stateless state of the enemy machine; a transition assigns another shared object.
class EnemyState {
public:
    virtual ~EnemyState() = default;
    virtual void NextState(Enemy& enemy, float deltaTime, Player* player);
    // The base reaction to a hit: the enemy is interrupted into GOTHIT_STATE.
    virtual void OnHit(Enemy& enemy);

protected:
    // At 0 hit points or below: OnDead, DEAD_STATE, and true (the step ends there).
    static bool DiesAtZeroHp(Enemy& enemy);
};

}  // namespace Dreadkin

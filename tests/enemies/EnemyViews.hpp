#pragma once
#include "BattleFixture.hpp"
#include "enemies/Hunter.hpp"
#include "enemies/Tank.hpp"

namespace enemies_test {

// The hunter's own state in reach of the tests.
class HunterView : public Dreadkin::Hunter {
public:
    using Hunter::lastRushingTime;
    using Hunter::lookAroundStartTime;
    using Hunter::rushingDamage;
    using Hunter::spawnCenter;
    using Hunter::speed;
};
using HunterProbe = test_support::EnemyProbe<HunterView>;

// The tank's own state in reach of the tests.
class TankView : public Dreadkin::Tank {
public:
    using Tank::lastRushingTime;
    using Tank::nextPoint;
    using Tank::pathFinding;
    using Tank::rushingAttackDamage;
    using Tank::rushingCollided;
    using Tank::rushingDamage;
    using Tank::rushingInterval;
    using Tank::rushingSpeed;
    using Tank::rushingTarget;
    using Tank::startAttacking;
};
using TankProbe = test_support::EnemyProbe<TankView>;

}  // namespace enemies_test

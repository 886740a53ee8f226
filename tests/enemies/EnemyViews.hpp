#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "BattleFixture.hpp"
#include "battle/DamageProperty.hpp"
#include "enemies/Hunter.hpp"
#include "enemies/Tank.hpp"
#include "engine/Animation.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Runtime.hpp"
#include "engine/Time.hpp"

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

// A battle on the flat floor with the player at its middle, past the first seconds of the clock (the
// sound player and the hit reactions measure from the clock's start).
class KindFixture : public test_support::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
        PlacePlayer({0, kFloor, 0});
        StepFrames(200);
        feet = Dreadkin::Enemy::StandingPoint(PlayerModel().transform());
    }
    // Seeds the random source so that its next integer below 100 passes `wanted`.
    void NextRoll(const std::function<bool(int)>& wanted) {
        for (std::uint32_t seed = 1; seed < 1000; ++seed) {
            runtime->random().Seed(seed);
            if (wanted(engine::Random::Range(0, 100))) {
                runtime->random().Seed(seed);
                return;
            }
        }
        FAIL() << "no seed found";
    }
    // A kind bound to a bare object (no collider, controller, hands, clips or sounds), registered as a
    // spawner registers it.
    template <class Kind>
    std::shared_ptr<Kind> InitBare(Dreadkin::EnemyType type) {
        engine::Object* model = runtime->CreateObject("E_" + std::to_string(Scene().GetNextEnemyID()));
        model->transform().SetPosition({feet.x + 5, feet.y, feet.z});
        auto enemy = std::make_shared<Kind>();
        enemy->Init(model);
        enemy->SetEnemyType(type);
        enemy->SetName(model->name());
        Scene().GetEnemies()[model->name()] = enemy;
        return enemy;
    }
    // Runs `frames` battle frames in each state; then a lethal hit; answers whether it died.
    bool StepsThroughAndDies(Dreadkin::Enemy& enemy, std::initializer_list<Dreadkin::EnemyState*> states,
                             int frames = 30) {
        for (Dreadkin::EnemyState* state : states) {
            enemy.SetState(state);
            StepFrames(frames);
        }
        Dreadkin::DamageProperty dp;
        dp.damage = 100000;
        enemy.OnHit(dp, Dreadkin::WeaponType::RocketLauncher, false);
        StepFrames(1);
        return enemy.GetState() == Dreadkin::Enemy::DEAD_STATE;
    }
    static float Now() { return engine::Time::Now(); }
    static engine::AnimationState& Clip(Dreadkin::Enemy& enemy, const std::string& name) {
        return *(*enemy.EnemyObject()->GetComponent<engine::Animation>())[name];
    }

    engine::Vec3 feet;  // where the player stands
};

}  // namespace enemies_test

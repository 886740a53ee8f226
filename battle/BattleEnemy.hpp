#pragma once
#include "core/GameTypes.hpp"
#include "core/WeaponType.hpp"
#include "engine/Math.hpp"

namespace engine {
class Collider;
class Object;
class Transform;
}  // namespace engine

namespace Dreadkin {

struct DamageProperty;

// An enemy as the battle side sees it: GameScene keeps and steps its table of them, and the weapons
// hit them, without linking the enemies library (which lies above the battle and the weapons).
// Enemy, the base of the kinds, implements it.
class BattleEnemy {
public:
    virtual ~BattleEnemy() = default;

    // One battle frame of the enemy.
    virtual void DoLogic(float deltaTime) = 0;
    // `dp.damage` may be raised in place (character bonuses).
    virtual void OnHit(DamageProperty& dp, WeaponType weaponType, bool criticalAttack) = 0;
    // A dead enemy stays in the table until its body is put away; hits pass it by.
    virtual bool IsDead() const = 0;
    // What is left of its hit points; a blast counts the enemies it brought to 0 or below.
    virtual float HP() const = 0;
    virtual engine::Vec3 GetPosition() const = 0;
    // The enemy's model object.
    virtual engine::Object* EnemyObject() const = 0;
    virtual engine::Collider* GetCollider() const = 0;
    // The head bone weapons aim at; may be null.
    virtual engine::Transform* GetAimedTransform() const = 0;
    virtual Dreadkin::EnemyType EnemyType() const = 0;
    virtual bool IsElite() const = 0;
};

}  // namespace Dreadkin

#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/WeaponType.hpp"
#include "engine/Bounds.hpp"
#include "engine/Math.hpp"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Dreadkin {

class BattleEnemy;
class GameScene;
struct DamageProperty;

// What the weapon kinds and their projectiles use of the battle's enemies and wood boxes, through the
// battle's view of them (BattleEnemy, Hittable). The lists are taken for one shot, never kept.

// One enemy of the battle's table.
class TargetEnemy {
public:
    explicit TargetEnemy(std::shared_ptr<BattleEnemy> enemy);

    bool IsDead() const;
    engine::Vec3 Position() const;
    float HP() const;
    // The world box of its collider; none without a collider.
    std::optional<engine::Bounds> Bounds() const;
    // The bone weapons aim at; may be null.
    engine::Transform* AimedTransform() const;
    void OnHit(DamageProperty& dp, WeaponType weaponType, bool critical) const;

private:
    // Held, as an enemy may drop its own table entry while it takes a hit.
    std::shared_ptr<BattleEnemy> enemy;
};

// The enemies of the battle's table in table order; a copy, so that hits may change the table.
std::vector<TargetEnemy> TargetEnemies(GameScene* scene);
// The enemy registered under that object name; none when it is not (or no longer) registered.
std::optional<TargetEnemy> TargetEnemyNamed(GameScene* scene, std::string_view objectName);

// One wood box of the battle that still exists.
class TargetBox {
public:
    explicit TargetBox(engine::Object& box) : box(&box) {}

    engine::Object& Object() const { return *box; }
    engine::Vec3 Position() const;
    // The world box of its collider; none without a collider.
    std::optional<engine::Bounds> Bounds() const;
    // A box-layer object that takes no hits is left as it is.
    void OnHit(float damage) const;

private:
    engine::Object* box;
};

// The battle's wood boxes that still exist, in the scene's order.
std::vector<TargetBox> TargetBoxes(const GameScene* scene);

// Four or more enemies brought down by one blast or explosion earn the weapon-master achievement.
void CheckWeaponMaster(int kills);

}  // namespace Dreadkin

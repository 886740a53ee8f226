/*
 * Gives weapons a view of the battle's enemies and wood boxes and passes their hits on. The lookup
 * functions leave out null and destroyed entries, which is why the wrappers use their pointers
 * unchecked. A TargetEnemy keeps its enemy alive, whereas a TargetBox holds a plain pointer that
 * is good only while the box object exists.
 */
#include "weapons/BattleTargets.hpp"

#include "battle/BattleEnemy.hpp"
#include "battle/DamageProperty.hpp"
#include "battle/GameScene.hpp"
#include "battle/Hittable.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace Dreadkin {

namespace {
// Both kinds of target come through here, so a missing collider reads as no bounds and is never
// dereferenced.
std::optional<engine::Bounds> BoundsOf(const engine::Collider* collider) {
    if (!collider) return std::nullopt;
    return collider->bounds();
}
}  // namespace

TargetEnemy::TargetEnemy(std::shared_ptr<BattleEnemy> e) : enemy(std::move(e)) {}

bool TargetEnemy::IsDead() const {
    return enemy->IsDead();
}

engine::Vec3 TargetEnemy::Position() const {
    return enemy->GetPosition();
}

float TargetEnemy::HP() const {
    return enemy->HP();
}

std::optional<engine::Bounds> TargetEnemy::Bounds() const {
    return BoundsOf(enemy->GetCollider());
}

engine::Transform* TargetEnemy::AimedTransform() const {
    return enemy->GetAimedTransform();
}

void TargetEnemy::OnHit(DamageProperty& dp, WeaponType weaponType, bool critical) const {
    enemy->OnHit(dp, weaponType, critical);
}

std::vector<TargetEnemy> TargetEnemies(GameScene* scene) {
    std::vector<TargetEnemy> enemies;
    if (!scene) return enemies;
    enemies.reserve(scene->GetEnemies().size());
    for (const auto& [name, enemy] : scene->GetEnemies())
        if (enemy) enemies.emplace_back(enemy);
    return enemies;
}

std::optional<TargetEnemy> TargetEnemyNamed(GameScene* scene, std::string_view objectName) {
    if (!scene) return std::nullopt;
    const auto entry = scene->GetEnemies().find(objectName);
    // An entry that holds a null pointer counts as not registered.
    if (entry == scene->GetEnemies().end() || !entry->second) return std::nullopt;
    return TargetEnemy(entry->second);
}

engine::Vec3 TargetBox::Position() const {
    return box->transform().position();
}

std::optional<engine::Bounds> TargetBox::Bounds() const {
    return BoundsOf(box->GetComponent<engine::Collider>());
}

void TargetBox::OnHit(float damage) const {
    if (auto* target = box->GetComponent<Hittable>()) target->OnHit(damage);
}

std::vector<TargetBox> TargetBoxes(const GameScene* scene) {
    std::vector<TargetBox> boxes;
    if (!scene) return boxes;
    for (const engine::Handle<engine::Object>& handle : scene->GetWoodBoxes())
        if (engine::Object* box = handle.get()) boxes.emplace_back(*box);
    return boxes;
}

void CheckWeaponMaster(int kills) {
    // Expects the kills of one blast, not a running total: two blasts with 2 kills each do
    // nothing, one with 4 runs the check.
    if (kills >= 4) GameApp::GetInstance().GetGameState().Achievement().CheckAchievemnet_WeaponMaster();
}

}  // namespace Dreadkin

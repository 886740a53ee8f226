/*
 * Rolls for loot and places what was won. The "OnLoot" message leads to OnLoot, which draws once
 * for whether something drops and once for the kind, then lets SpawnItem find the floor, choose
 * the template and set up the pick-up. BonusEquipment is a separate roll that only names a weapon
 * and places nothing. Both rolls share Walk, where weights act as plain chances rather than shares
 * of a total, and both favour the Nerd.
 */
#include "waves/LootManagerScript.hpp"

#include <fmt/format.h>

#include "battle/GameScene.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Collider.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Random.hpp"
#include "waves/ItemScript.hpp"

namespace {

using Dreadkin::ItemType;
using Dreadkin::WeaponType;

constexpr float kFloorRayLength = 100.0f;
// Where an item goes when there is no floor below its loot.
constexpr float kNoFloorItemHeight = 10001.1f;

bool IsNerd() {
    return Dreadkin::GameApp::GetInstance().GetGameState().Avatar() == Dreadkin::AvatarType::Nerd;
}

// One row links a weapon to its pick-up: the slot is a pointer to a member of the resource
// configuration, so the table can be constant while the template is looked up at drop time.
struct AmmunitionItem {
    WeaponType weapon;
    const engine::Template* ResourceConfigScript::*slot;
    ItemType item;
};

// The chainsaw model doubles as the chainsaw's pick-up.
constexpr AmmunitionItem kAmmunitionItems[] = {
    {WeaponType::AssaultRifle, &ResourceConfigScript::itemAssaultGun, ItemType::AssaultGun},
    {WeaponType::ShotGun, &ResourceConfigScript::itemShotGun, ItemType::ShotGun},
    {WeaponType::RocketLauncher, &ResourceConfigScript::itemRocketLauncer, ItemType::RocketLauncer},
    {WeaponType::MachineGun, &ResourceConfigScript::itemGatlin, ItemType::MachineGun},
    {WeaponType::LaserGun, &ResourceConfigScript::itemLaser, ItemType::LaserGun},
    {WeaponType::Sniper, &ResourceConfigScript::itemMissle, ItemType::Sniper},
    {WeaponType::Saw, &ResourceConfigScript::saw, ItemType::Saw},
};

}  // namespace

// With weights 0.2, 0 and 0.3 and w = 0.4, the first entry fails (0.4 > 0.2), the second is
// skipped for its zero weight and the third is chosen (0.4 <= 0.5). With w = 0.9 nothing is
// chosen, so weights that add up to less than 1 leave room for no result.
std::optional<std::size_t> LootManagerScript::Walk(const std::vector<float>& weights, std::size_t entries,
                                                   float w) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < entries; ++i) {
        const float weight = i < weights.size() ? weights[i] : 0.0f;
        if (weight > 0.0f && w <= sum + weight) return i;
        sum += weight;
    }
    return std::nullopt;
}

void LootManagerScript::Awake() {
    Listen("OnLoot", [this] { OnLoot(); });
}

float LootManagerScript::DropChance() const {
    // The product is not capped: a dropRate of 0.5 becomes 0.65 for the Nerd, and 0.8 becomes
    // 1.04.
    return IsNerd() ? dropRate * Dreadkin::Constant::NERD_MORE_LOOT_RATE : dropRate;
}

void LootManagerScript::OnLoot() {
    // The comparison includes equality, so a chance of 0 drops nothing even when the draw is
    // exactly 0.
    if (engine::Random::Value() >= DropChance()) return;
    // The walk is bounded by itemTables, so the chosen index fits it even when rateTables is
    // longer. With the default weights, all 0, nothing is chosen.
    if (auto chosen = Walk(rateTables, itemTables.size(), engine::Random::Value()))
        SpawnItem(itemTables[*chosen]);
}

engine::Object* LootManagerScript::SpawnItem(ItemType type) {
    const ResourceConfigScript* rc = Dreadkin::GameApp::GetInstance().GetResourceConfig();
    if (!rc) {
        engine::Log("LootManagerScript: no \"ResourceConfig\", nothing drops");
        return nullptr;
    }
    engine::Vec3 position = transform().position();
    // The ray starts one unit above the loot, so a body lying level with the floor still finds it.
    const auto floor = engine::Physics::Raycast(position + engine::Vector3::Up, engine::Vector3::Down,
                                                kFloorRayLength, 1 << Dreadkin::PhysicsLayer::FLOOR);
    position.y = floor ? floor->point.y + 1.0f : kNoFloorItemHeight;

    const engine::Template* recipe = nullptr;
    // For RandomBullets this becomes the kind of the drawn weapon, so the player receives that
    // weapon's item and not the placeholder kind.
    ItemType given = type;
    bool addPickUp = false;
    switch (type) {
        case ItemType::Hp:
            recipe = rc->itemHP;
            break;
        case ItemType::Power:
            recipe = rc->itemPower;
            break;
        case ItemType::Gold:
            recipe = rc->itemGold;
            break;
        case ItemType::RandomBullets: {
            const WeaponType weapon = Dreadkin::GameApp::GetInstance().GetGameState().RandomBattleWeapons();
            for (const AmmunitionItem& entry : kAmmunitionItems)
                if (entry.weapon == weapon) {
                    recipe = rc->*entry.slot;
                    given = entry.item;
                    addPickUp = true;
                }
            // A weapon without a row in the table, such as one that has no pick-up, drops nothing.
            if (!addPickUp) return nullptr;
            break;
        }
        // Ammunition comes only through RandomBullets; Random stands for nothing.
        default:
            return nullptr;
    }
    engine::Object* item = engine::Object::Instantiate(recipe, position, engine::Quaternion::Identity);
    if (!item) {
        engine::Log(fmt::format("LootManagerScript: no item template for kind {}", static_cast<int>(type)));
        return nullptr;
    }
    ItemScript* script = item->GetComponent<ItemScript>();
    if (addPickUp) {
        // The ammunition templates become pick-ups here: they get the script, a trigger collider
        // and the item layer, and the added script replaces whatever the lookup above found. The
        // other kinds must bring their own ItemScript.
        script = item->AddComponent<ItemScript>();
        item->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        item->SetLayer(Dreadkin::PhysicsLayer::ITEMS);
    }
    if (script)
        script->itemType = given;
    else
        engine::Log(fmt::format("LootManagerScript: the item {} has no ItemScript", item->name()));
    return item;
}

const Dreadkin::WeaponConfig* LootManagerScript::BonusEquipment(int wave) {
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    if (const Dreadkin::GameScene* scene = Dreadkin::GameScene::Current(); scene && scene->BonusWeapon())
        return nullptr;
    const std::vector<const Dreadkin::WeaponConfig*> candidates =
        app.GetGameConfig().GetPossibleLootWeapons(wave);
    std::vector<float> weights;
    weights.reserve(candidates.size());
    const bool nerd = IsNerd();
    for (const Dreadkin::WeaponConfig* conf : candidates) {
        // Followed without a check, so the candidates must all have a loot record.
        const Dreadkin::LootConfig& loot = *conf->lootConf;
        // The chance grows with each wave since fromWave: with rate 0.1, increaseRate 0.05 and
        // fromWave 3, wave 5 gives 0.05 * 2 + 0.1 = 0.2, or 0.26 for the Nerd.
        float weight = loot.increaseRate * static_cast<float>(wave - loot.fromWave) + loot.rate;
        if (nerd) weight *= Dreadkin::Constant::NERD_MORE_LOOT_RATE;
        weights.push_back(weight);
    }
    // Weights and candidates are filled in step, so the index found in one is valid in the other.
    const auto chosen = Walk(weights, weights.size(), engine::Random::Value());
    return chosen ? candidates[*chosen] : nullptr;
}

#pragma once
#include <optional>
#include <string>

#include "core/GameTypes.hpp"
#include "core/WeaponType.hpp"

// The balancing records read from the configuration document. A field whose attribute is absent
// keeps its zero value.
namespace Dreadkin {

struct GlobalConfig {
    int startMoney = 0;  // cash of a new game
    // The wave director spawns only while fewer enemies than this are alive.
    int enemyLimit = 0;
    float resolution = 0.0f;
};

struct PlayerConfig {
    float hp = 0.0f;
    float walkSpeed = 0.0f;
    int upgradeArmorPrice = 0;   // price of the first armour level
    float upPriceFactor = 0.0f;  // armour price growth per level
    int maxArmorLevel = 0;
};

struct AvatarConfig {
    int price = 0;
};

struct MonsterConfig {
    float damage = 0.0f;
    float attackRate = 0.0f;
    float walkSpeed = 0.0f;
    float hp = 0.0f;
    float rushInterval = 0.0f;
    float rushDamage = 0.0f;
    float rushSpeed = 0.0f;
    float rushAttackDamage = 0.0f;
    int score = 0;
    int lootCash = 0;  // dropped on death
};

// One upgradable property of a weapon.
struct UpgradeConfig {
    float baseData = 0.0f;       // value at level 0
    float upFactor = 0.0f;       // change per level, as a fraction of the current value
    float basePrice = 0.0f;      // price of the first upgrade
    float upPriceFactor = 0.0f;  // price growth per level
    float maxLevel = 0.0f;       // a whole number
};

struct LootConfig {
    int giveAtWave = 0;  // the level whose won battle unlocks the weapon
    int fromWave = 0;    // inclusive window of waves in which it may drop
    int toWave = 0;
    float rate = 0.0f;
    float increaseRate = 0.0f;
};

struct EquipConfig {
    float effectValue = 0.0f;
    std::optional<LootConfig> lootConf;
};

struct WeaponConfig {
    std::string name;
    WeaponType wType = WeaponType::NoGun;
    float moveSpeedDrag = 0.0f;
    float range = 0.0f;
    int price = 0;
    int bulletPrice = 0;  // price of one ammunition purchase
    int initBullet = 0;   // ammunition given with the weapon
    int bullet = 0;       // ammunition of one purchase or pick-up
    float flySpeed = 0.0f;
    WeaponExistState startEquip = WeaponExistState::Locked;
    // Empty when the document has no such element for the weapon.
    std::optional<UpgradeConfig> damageConf;
    std::optional<UpgradeConfig> attackRateConf;
    std::optional<UpgradeConfig> accuracyConf;
    std::optional<LootConfig> lootConf;
};

}  // namespace Dreadkin

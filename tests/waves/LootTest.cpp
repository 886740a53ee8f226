/*
 * Checks how a loot component turns random draws into pick-ups: the weighted walk that selects an
 * entry, the chance of a drop, and the placing of the item above the floor. Most results are made
 * independent of the draw by leaving one possible outcome, such as a single table entry, a drop
 * rate of 0 or a loadout with one gun. The walk needs no world; the other tests use the item
 * world's floor, templates and game state.
 */
#include <gtest/gtest.h>

#include "BattleWorld.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Weapon.hpp"
#include "engine/Random.hpp"
#include "waves/LootManagerScript.hpp"

namespace {

using namespace Dreadkin;
using waves_test::ItemWorld;

TEST(LootWalk, TheRunningSumIsInclusiveAndEveryWeightMovesIt) {
    struct Case {
        std::vector<float> weights;
        std::size_t entries;
        float w;
        std::optional<std::size_t> chosen;
    };
    const std::vector<float> hpGoldBullets{0.2f, 0.3f, 0.5f};
    // Walk adds the weights in order and takes the first entry, skipping weights of 0, whose sum
    // reaches w. For 0.2, 0.3, 0.5 and w 0.45 the sums run 0.2, 0.5, so entry 1 is taken. For
    // -0.5, 1.0 they run -0.5, 0.5, so 0.6 finds nothing.
    const Case cases[] = {
        {hpGoldBullets, 3, 0.0f, 0},
        {hpGoldBullets, 3, 0.2f, 0},  // w equal to the running sum still takes the entry
        {hpGoldBullets, 3, 0.45f, 1},
        {hpGoldBullets, 3, 0.5f, 1},
        {hpGoldBullets, 3, 0.95f, 2},
        {hpGoldBullets, 3, 1.0f, 2},
        {{0.2f, 0.3f}, 3, 0.9f, std::nullopt},        // the missing weight counts as 0
        {{0.2f, 0.3f, 0.1f}, 3, 0.9f, std::nullopt},  // weights under 1 leave large draws empty
        {{0.0f, 0.5f}, 2, 0.0f, 1},                   // a weight of 0 is never chosen
        {{-0.5f, 1.0f}, 2, 0.6f, std::nullopt},       // a negative weight still moves the sum
        {{-0.5f, 1.0f}, 2, 0.5f, 1},
        {{0.5f, 0.5f, 1.0f}, 2, 1.0f, 1},  // only the first `entries` weights are walked
        {{}, 0, 0.0f, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LootManagerScript::Walk(c.weights, c.entries, c.w), c.chosen) << "w " << c.w;
}

TEST_F(ItemWorld, TheNerdFindsMore) {
    auto* loot = engine::Object::Create("Box")->AddComponent<LootManagerScript>();
    loot->dropRate = 0.5f;
    EXPECT_FLOAT_EQ(loot->DropChance(), 0.5f);
    App().GetGameState().SetAvatar(AvatarType::Nerd);
    // The avatar is looked up at the call: the same component gave 0.5 a moment before.
    EXPECT_FLOAT_EQ(loot->DropChance(), 0.65f);
}

TEST_F(ItemWorld, OnLootDropsOnTheFloorBelow) {
    engine::Object* dying = engine::Object::Create("E_1");
    dying->transform().SetPosition({3, 10005, -4});
    auto* loot = dying->AddComponent<LootManagerScript>();
    // A single kind with weight 1 leaves gold as the only outcome. dropRate keeps its default
    // here, so the drop below also relies on that default.
    loot->itemTables = {ItemType::Gold};
    loot->rateTables = {1.0f};
    dying->SendMessage("OnLoot");
    const auto gold = All("GoldItem");
    ASSERT_EQ(gold.size(), 1u);
    // x and z come from the dying object; y is 1 above the floor at 10000.1, not its own 10005.
    EXPECT_EQ(gold[0]->transform().position(), engine::Vec3(3, 10001.1f, -4));
    EXPECT_EQ(gold[0]->GetComponent<ItemScript>()->itemType, ItemType::Gold);

    loot->dropRate = 0.0f;
    // Repeated because a single miss could be luck; the one gold item counted is from the first
    // drop.
    for (int i = 0; i < 50; ++i)
        dying->SendMessage("OnLoot");
    EXPECT_EQ(All("GoldItem").size(), 1u) << "a drop rate of 0 drops nothing";
}

TEST_F(ItemWorld, EachKindPlacesItsPickUp) {
    struct Case {
        ItemType kind;
        const char* item;  // null: nothing is placed
    };
    const Case cases[] = {
        {ItemType::Hp, "HealthItem"},    {ItemType::Power, "PowerItem"}, {ItemType::Gold, "GoldItem"},
        {ItemType::AssaultGun, nullptr}, {ItemType::ShotGun, nullptr},   {ItemType::MachineGun, nullptr},
        {ItemType::Saw, nullptr},        {ItemType::Random, nullptr},
    };
    auto* loot = engine::Object::Create("Box")->AddComponent<LootManagerScript>();
    for (const Case& c : cases) {
        // The gun kinds and Random come back as null without placing anything, so a caller has to
        // check the result.
        engine::Object* item = loot->SpawnItem(c.kind);
        if (!c.item) {
            EXPECT_EQ(item, nullptr) << static_cast<int>(c.kind);
            continue;
        }
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->name(), c.item);
        EXPECT_EQ(item->GetComponent<ItemScript>()->itemType, c.kind);
    }
}

TEST_F(ItemWorld, AnItemWithoutAFloorBelowWaitsAtTheFloorHeight) {
    engine::Object* box = engine::Object::Create("Box");
    box->transform().SetPosition({200, 10000.6f, 0});  // off the floor
    engine::Object* item = box->AddComponent<LootManagerScript>()->SpawnItem(ItemType::Hp);
    // With no floor beneath, the item still gets 10001.1, the height it has over the floor, and
    // keeps the box's x of 200.
    EXPECT_EQ(item->transform().position(), engine::Vec3(200, 10001.1f, 0));
}

TEST_F(ItemWorld, RandomBulletsGiveAmmunitionOfALoadoutWeapon) {
    struct Case {
        const char* weapon;  // the one weapon in the loadout besides the saw; null: the saw alone
        const char* item;
        ItemType kind;
    };
    const Case cases[] = {
        {nullptr, "RifleAmmo", ItemType::AssaultGun},
        {"MP5", "RifleAmmo", ItemType::AssaultGun},
        {"Gatling", "GatlingAmmo", ItemType::MachineGun},
        {"Winchester 1200", "ShotgunAmmo", ItemType::ShotGun},
        {"RPG-7", "RocketAmmo", ItemType::RocketLauncer},
        {"Laser", "LaserAmmo", ItemType::LaserGun},
        {"PGM", "MissileAmmo", ItemType::Sniper},
    };
    auto* loot = engine::Object::Create("Box")->AddComponent<LootManagerScript>();
    for (const Case& c : cases) {
        // Writes the flag on each weapon, so the previous case's gun leaves the loadout and one
        // gun remains to draw. The saw stays selected but has no ammunition; alone, it leads to
        // rifle ammunition.
        for (const auto& w : App().GetGameState().GetWeapons())
            w->SetIsSelectedForBattle(w->Name() == "Chainsaw" || (c.weapon && w->Name() == c.weapon));
        engine::Object* item = loot->SpawnItem(ItemType::RandomBullets);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->name(), c.item);
        EXPECT_EQ(item->layer(), 20);
        ASSERT_NE(item->GetComponent<ItemScript>(), nullptr);
        EXPECT_EQ(item->GetComponent<ItemScript>()->itemType, c.kind);
        auto* trigger = item->GetComponent<engine::SphereCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
    }
}

TEST_F(ItemWorld, BonusEquipmentWeighsTheWeaponsOfTheWave) {
    auto* loot = engine::Object::Create("Box")->AddComponent<LootManagerScript>();
    const WeaponConfig* pick = loot->BonusEquipment(1);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->name, "MP5") << "the only weapon whose window holds wave 1";
    // A window that holds the wave is not enough: a weight of 0 leaves nothing to choose, so the
    // result is null.
    EXPECT_EQ(loot->BonusEquipment(0), nullptr) << "the saw's window holds wave 0 with a weight of 0";
}

}  // namespace

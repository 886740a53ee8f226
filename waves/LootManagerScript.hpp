#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "core/GameTypes.hpp"
#include "engine/Behaviour.hpp"

namespace engine {
class Object;
}
namespace Dreadkin {
struct WeaponConfig;
}

// The drop roll of a dying enemy or a breaking wood box: on "OnLoot" it decides whether anything drops
// and which kind, then places the pick-up on the floor below.
class LootManagerScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    // The running-sum walk over the first `entries` weights: the first entry whose weight is above 0 and
    // for which w <= sum + weight; every weight, also one of 0 or below, moves the sum. Weights missing
    // at the end count as 0. Nothing when the walk ends without a choice.
    static std::optional<std::size_t> Walk(const std::vector<float>& weights, std::size_t entries, float w);

    void Awake() override;
    // The roll: a draw below DropChance drops, a second draw walks the tables for the kind.
    void OnLoot();
    // dropRate, times 1.3 for the Nerd, who finds more.
    float DropChance() const;
    // Places the pick-up of a kind on the floor below; the new item, or null when the kind places nothing.
    engine::Object* SpawnItem(Dreadkin::ItemType type);
    // A weighted pick among the weapons whose loot window holds this wave; null when the battle already
    // has its bonus weapon or the walk chooses none.
    const Dreadkin::WeaponConfig* BonusEquipment(int wave);

    float dropRate = 1.0f;
    std::vector<Dreadkin::ItemType> itemTables = std::vector<Dreadkin::ItemType>(10, Dreadkin::ItemType::Hp);
    std::vector<float> rateTables = std::vector<float>(10, 0.0f);
};

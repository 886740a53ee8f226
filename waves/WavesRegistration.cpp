/*
 * Makes the wave behaviours known to the engine's component registry, each under a text name and
 * with the fields that can be set from outside. A field is bound by a member pointer, so its type
 * follows the class. State that belongs to the running battle, such as a trigger's counters, is
 * not listed.
 */
#include "waves/WavesRegistration.hpp"

#include "engine/Content.hpp"
#include "waves/ArenaTriggerFromConfigScript.hpp"
#include "waves/ArenaTriggerScript.hpp"
#include "waves/EnemySpawnScript.hpp"
#include "waves/GraveScript.hpp"
#include "waves/ItemScript.hpp"
#include "waves/LootManagerScript.hpp"
#include "waves/TriggerScript.hpp"
#include "waves/WoodBoxScript.hpp"

namespace Dreadkin {

// The strings are separate from the C++ identifiers: renaming a class or member does not change
// them, and data that uses the old string would no longer match if they were edited.
void RegisterWavesKinds(engine::ComponentKinds& kinds) {
    kinds.Register<ArenaTriggerFromConfigScript>("ArenaTriggerFromConfigScript");
    kinds.Register<LootManagerScript>("LootManagerScript")
        .Field("dropRate", &LootManagerScript::dropRate)
        .Field("itemTables", &LootManagerScript::itemTables)
        .Field("rateTables", &LootManagerScript::rateTables);
    kinds.Register<ItemScript>("ItemScript")
        .Field("itemType", &ItemScript::itemType)
        .Field("rotationSpeed", &ItemScript::rotationSpeed)
        .Field("enableUpandDown", &ItemScript::enableUpandDown)
        .Field("moveSpeed", &ItemScript::moveSpeed)
        .Field("HighPos", &ItemScript::HighPos)
        .Field("LowPos", &ItemScript::LowPos);
    kinds.Register<WoodBoxScript>("WoodBoxScript").Field("hp", &WoodBoxScript::hp);
    // The point's isKilled and lastSpawnTime are public too but stay unregistered.
    kinds.Register<EnemySpawnScript>("EnemySpawnScript")
        .Field("enemyType", &EnemySpawnScript::enemyType)
        .Field("onlySpawnFromRound", &EnemySpawnScript::onlySpawnFromRound)
        .Field("onlySpawnEvery", &EnemySpawnScript::onlySpawnEvery);
    kinds.Register<ArenaTriggerScript>("ArenaTriggerScript").Field("spawns", &ArenaTriggerScript::spawns);
    kinds.Register<TriggerScript>("TriggerScript")
        .Field("SecondPosition", &TriggerScript::SecondPosition)
        .Field("minEnemy", &TriggerScript::minEnemy)
        .Field("maxSpawn", &TriggerScript::maxSpawn)
        .Field("radius", &TriggerScript::radius)
        .Field("spawns", &TriggerScript::spawns)
        .Field("secondarySpawns", &TriggerScript::secondarySpawns);
    kinds.Register<GraveScript>("GraveScript");
}

}  // namespace Dreadkin

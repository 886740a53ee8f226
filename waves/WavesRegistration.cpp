#include "waves/WavesRegistration.hpp"

#include "engine/Content.hpp"
#include "waves/ArenaTriggerFromConfigScript.hpp"
#include "waves/ItemScript.hpp"
#include "waves/LootManagerScript.hpp"
#include "waves/WoodBoxScript.hpp"

namespace Dreadkin {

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
}

}  // namespace Dreadkin

#include "waves/WavesRegistration.hpp"

#include "engine/Content.hpp"
#include "waves/WoodBoxScript.hpp"

namespace Dreadkin {

void RegisterWavesKinds(engine::ComponentKinds& kinds) {
    kinds.Register<WoodBoxScript>("WoodBoxScript").Field("hp", &WoodBoxScript::hp);
}

}  // namespace Dreadkin

#include "effects/EffectsRegistration.hpp"

#include "effects/BodyExplodeScript.hpp"
#include "effects/RemoveTimerScript.hpp"
#include "engine/Content.hpp"

namespace Dreadkin {

void RegisterEffectsKinds(engine::ComponentKinds& kinds) {
    kinds.Register<BodyExplodeScript>("BodyExplodeScript");
    kinds.Register<RemoveTimerScript>("RemoveTimerScript").Field("life", &RemoveTimerScript::life);
}

}  // namespace Dreadkin

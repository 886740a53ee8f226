#pragma once
#include "core/ObjectPool.hpp"

class ResourceConfigScript;

namespace Dreadkin {

// The pooled effects of a ray-cast gun, made once per battle: bullet effects at the gun, tracers and
// sparks at the hit.
struct ShotEffects {
    ObjectPool bulletsObjectPool;
    ObjectPool firelineObjectPool;
    ObjectPool sparksObjectPool;

    // "Bullets" (6, 1 s), "Firelines" (`firelines` copies, 0.5 s) and "Sparks" (3, 0.22 s).
    void Init(const ResourceConfigScript* rc, int firelines);
    // Puts expired effects away.
    void AutoDestruct();
};

}  // namespace Dreadkin

/*
 * Fills three effect pools with templates from the resource object, or with null templates when
 * there is no resource object, and passes the sweep for expired effects on to each pool.
 */
#include "weapons/ShotEffects.hpp"

#include "core/ResourceConfigScript.hpp"

namespace Dreadkin {

void ShotEffects::Init(const ResourceConfigScript* rc, int firelines) {
    bulletsObjectPool.Init("Bullets", rc ? rc->bullets : nullptr, 6, 1.0f);
    firelineObjectPool.Init("Firelines", rc ? rc->fireline : nullptr, firelines, 0.5f);
    sparksObjectPool.Init("Sparks", rc ? rc->hitparticles : nullptr, 3, 0.22f);
}

void ShotEffects::AutoDestruct() {
    bulletsObjectPool.AutoDestruct();
    firelineObjectPool.AutoDestruct();
    sparksObjectPool.AutoDestruct();
}

}  // namespace Dreadkin

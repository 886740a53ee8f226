#include "waves/WoodBoxScript.hpp"

#include "engine/Object.hpp"

// Hit points only for now: the break, its debris and loot, and the delayed gravity come with the
// battle objects' work.

void WoodBoxScript::Start() {
    boxTransform = &transform();
}

void WoodBoxScript::Update() {}

void WoodBoxScript::OnHit(float damage) {
    hp -= damage;
}

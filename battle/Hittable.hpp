#pragma once

namespace Dreadkin {

// Something in the battle that takes plain damage from whatever hits it, so that the hitter needs
// neither its kind nor its library: the wood boxes (waves) take the weapons' shots and the tank's
// charge through it. An enemy takes a fuller hit (push, weapon kind, critical) through BattleEnemy.
class Hittable {
public:
    virtual void OnHit(float damage) = 0;

protected:
    ~Hittable() = default;
};

}  // namespace Dreadkin

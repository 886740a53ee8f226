#pragma once
#include <memory>

namespace Dreadkin {

class Weapon;

// The battle GameApp owns, as core sees it. The battle library implements it (GameScene) and registers
// how one is made when its kinds are registered, so core never links the battle: GameApp makes the
// battle when a battle scene starts, steps it every frame and drops it with the scene.
class AppBattle {
public:
    using Maker = std::unique_ptr<AppBattle> (*)();

    virtual ~AppBattle() = default;

    // Builds the battle of the loaded scene; index is its build index minus 1. GameApp already holds
    // the battle while it is built, as the player's weapons reach it from here.
    virtual void Init(int index) = 0;
    // One battle frame.
    virtual void DoLogic(float deltaTime) = 0;
    // The weapon in the player's hand; null before the battle has a player or while it holds none.
    virtual Weapon* WeaponInHand() const = 0;
};

}  // namespace Dreadkin

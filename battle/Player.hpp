#pragma once

namespace Dreadkin {

class Weapon;

// The soldier of one battle, created and stepped by GameScene. This is its surface toward the battle
// loop and the achievements; the state machine, input, movement and loadout build on it.
class Player {
public:
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Init();
    void DoLogic(float deltaTime);
    // The weapon in hand; may be null.
    Weapon* GetWeapon() const { return weapon; }

private:
    Weapon* weapon = nullptr;
};

}  // namespace Dreadkin

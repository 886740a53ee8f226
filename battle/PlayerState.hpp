#pragma once

namespace Dreadkin {

class Player;

// A shared, stateless state of the player's machine; a transition assigns another shared object.
class PlayerState {
public:
    virtual ~PlayerState() = default;
    virtual void NextState(Player& player, float deltaTime);
    // The common hit reaction, after Player::OnHit has lowered the hit points.
    virtual void OnHit(Player& player, float damage);
};

class PlayerIdleState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

class PlayerRunState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

class PlayerShootState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

class PlayerRunAndShootState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

// Nothing in the game enters it; it returns to idle once "Damage01" stops.
class PlayerGotHitState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

// Final: the camera zooms out and further hits do nothing.
class PlayerDeadState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
    void OnHit(Player& player, float damage) override;
};

}  // namespace Dreadkin

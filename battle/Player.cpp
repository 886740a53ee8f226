#include "battle/Player.hpp"

namespace Dreadkin {

Player::Player() = default;
Player::~Player() = default;

void Player::Init() {}

void Player::DoLogic(float /*deltaTime*/) {}

}  // namespace Dreadkin

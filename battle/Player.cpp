#include "battle/Player.hpp"

#include "core/AudioPlayer.hpp"
#include "enemies/WayPointScript.hpp"
#include "engine/Animation.hpp"
#include "engine/Object.hpp"

// The battle behaviour of the player (states, input, movement, pick-ups) is being built; until then
// these keep the battle loop and its callers linking with a player that stands still.

class BaseCameraScript : public engine::Behaviour {};

namespace Dreadkin {

class PlayerState {};
class InputController {
public:
    virtual ~InputController() = default;
};

PlayerState* const Player::IDLE_STATE = nullptr;
PlayerState* const Player::RUN_STATE = nullptr;
PlayerState* const Player::SHOOT_STATE = nullptr;
PlayerState* const Player::RUNSHOOT_STATE = nullptr;
PlayerState* const Player::GOTHIT_STATE = nullptr;
PlayerState* const Player::DEAD_STATE = nullptr;

Player::Player() = default;
Player::~Player() = default;

void Player::Init() {
    walkSpeed = 0.0f;
    powerBuffStartTime = 0.0f;
    lastUpdateNearestWayPointTime = 0.0f;
    currentWeaponIndex = 0;
    gothitEndTime = 0.0f;
}
void Player::DoLogic(float) {}
void Player::OnHit(float) {}
bool Player::CouldGetAnotherHit() {
    return false;
}
void Player::CreateScreenBlood(float) {}
void Player::OnDead() {}
void Player::GetHealed(int) {}
void Player::GetFullyHealed() {}
void Player::ChangeWeapon(Weapon*) {}
void Player::NextWeapon() {}
void Player::Fire(float) {}
void Player::StopFire() {}
void Player::AutoAim(float) {}
void Player::ZoomIn(float) {}
void Player::ZoomOut(float) {}
float Player::WalkSpeed() const {
    return 0.0f;
}
void Player::Move(const engine::Vec3&) {}
void Player::Animate(std::string_view, engine::WrapMode) {}
bool Player::IsPlayingAnimation(std::string_view) const {
    return false;
}
bool Player::AnimationEnds(std::string_view) const {
    return true;
}
bool Player::IsAnimationPlayedPercentage(std::string_view, float) const {
    return true;
}
void Player::RandomSawAnimation() {}
void Player::ResetSawAnimation() {}
void Player::OnPickUp(ItemType) {}
void Player::ChangeToPowerBuffState() {}
void Player::ChangeToNormalState() {}
void Player::UpdateNearestWayPoint() {}
void Player::CheckBombSpot() {}
void Player::SetTransparent(bool) {}
engine::Transform* Player::GetTransform() const {
    return playerTransform.get();
}
engine::Collider* Player::GetCollider() const {
    return collider.get();
}
engine::Transform* Player::GetRespawnTransform() const {
    return respawnTrans.get();
}
engine::Object* Player::PlayerObject() const {
    return playerObject.get();
}
WayPointScript* Player::NearestWayPoint() const {
    return nearestWayPoint.get();
}
void Player::SetNearestWayPoint(WayPointScript* wayPoint) {
    nearestWayPoint = wayPoint;
}
BaseCameraScript* Player::GetGameCamera() const {
    return gameCamera.get();
}

}  // namespace Dreadkin

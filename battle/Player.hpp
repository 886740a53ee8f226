#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigRecords.hpp"
#include "core/GameTypes.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

namespace engine {
struct Color;
class Object;
class Transform;
class CharacterController;
class Animation;
class Collider;
enum class WrapMode;
}  // namespace engine

class BaseCameraScript;
class WayPointScript;

namespace Dreadkin {

class AudioPlayer;
class BombSpot;
class InputController;
class PlayerState;
class Weapon;

// The soldier of one battle: created, initialised and stepped by GameScene. Enemies and projectiles hit
// it, items are picked up through it, the HUD and the cameras read it.
class Player : public engine::Tracked {
public:
    static PlayerState* const IDLE_STATE;
    static PlayerState* const RUN_STATE;
    static PlayerState* const SHOOT_STATE;
    static PlayerState* const RUNSHOOT_STATE;
    static PlayerState* const GOTHIT_STATE;
    static PlayerState* const DEAD_STATE;

    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Init();
    void DoLogic(float deltaTime);

    // hp = truncate(hp - damage), clamped to 0..maxHp; then the current state's reaction.
    void OnHit(float damage);
    // True, stamping the time, when more than 0.5 s passed since the last stamp.
    bool CouldGetAnotherHit();
    void CreateScreenBlood(float damage);
    void OnDead();
    void GetHealed(int points);
    void GetFullyHealed();

    void ChangeWeapon(Weapon* w);
    void NextWeapon();
    void Fire(float deltaTime);
    void StopFire();
    void AutoAim(float deltaTime);
    void ZoomIn(float deltaTime);
    void ZoomOut(float deltaTime);
    // The weapon in hand; may be null.
    Weapon* GetWeapon() const { return weapon; }
    const std::vector<Weapon*>& GetWeaponList() const { return weaponList; }

    // Units per second, by character and the weapon in hand.
    float WalkSpeed() const;
    void Move(const engine::Vec3& motion);
    void Animate(std::string_view clip, engine::WrapMode wrapMode);
    bool IsPlayingAnimation(std::string_view clip) const;
    bool AnimationEnds(std::string_view clip) const;
    bool IsAnimationPlayedPercentage(std::string_view clip, float fraction) const;
    void RandomSawAnimation();
    void ResetSawAnimation();

    void OnPickUp(ItemType item);
    void ChangeToPowerBuffState();
    void ChangeToNormalState();
    // The damage multiplier: 1 normally, 2 during the power buff.
    float PowerBuff() const { return powerBuff; }

    void UpdateNearestWayPoint();
    // Steps every bomb spot of the battle and keeps the last one the player stands in or is planting.
    void CheckBombSpot();
    void SetTransparent(bool on);

    // The model's transform; null before Init or once the model is gone.
    engine::Transform* GetTransform() const;
    // The body collider; null before Init and after death (the collider is removed then).
    engine::Collider* GetCollider() const;
    engine::Transform* GetRespawnTransform() const;
    float GetHp() const { return hp; }
    float HP() const { return hp; }
    float GetMaxHp() const { return maxHp; }
    float GetGuiHp() const { return guiHp; }
    AvatarType GetAvatarType() const { return avatarType; }
    Dreadkin::InputController* InputController() const { return inputController.get(); }
    engine::Object* PlayerObject() const;
    bool IsRunning() const { return isRunning; }
    void Run() { isRunning = true; }
    void StopRun() { isRunning = false; }
    // The nearest way point in clear sight, refreshed every second; null before the first one is seen.
    WayPointScript* NearestWayPoint() const;
    void SetNearestWayPoint(WayPointScript* wayPoint);
    const engine::Vec3& LastHitPosition() const { return lastHitPosition; }
    void SetLastHitPosition(const engine::Vec3& p) { lastHitPosition = p; }
    const std::string& WeaponNameEnd() const { return weaponNameEnd; }
    void SetWeaponNameEnd(std::string suffix) { weaponNameEnd = std::move(suffix); }
    const engine::Vec3& GetHitFlySpeed() const { return getHitFlySpeed; }
    const engine::Vec3& HitPoint() const { return hitPoint; }
    void SetHitPoint(const engine::Vec3& p) { hitPoint = p; }
    // Null when the player stands in no bomb spot (or the battle dropped its spots).
    Dreadkin::BombSpot* BombSpot() const { return bombSpot.lock().get(); }
    void SetBombSpot(std::shared_ptr<Dreadkin::BombSpot> spot) { bombSpot = std::move(spot); }
    PlayerState* GetState() const { return playerState; }
    void SetState(PlayerState* state) { playerState = state; }
    BaseCameraScript* GetGameCamera() const;
    float CameraSwingSpeed() const { return cameraSwingSpeed; }
    // The battle exists and is being played (not won, lost or quit).
    bool BattlePlaying() const;

private:
    // The model's child of that name, or null.
    engine::Object* ModelChild(std::string_view name) const;
    void SetSuitLook(std::string_view shader, const engine::Color* tint);

    engine::Handle<engine::Object> playerObject;
    engine::Handle<BaseCameraScript> gameCamera;
    engine::Handle<engine::Transform> playerTransform;
    engine::Handle<engine::CharacterController> charController;
    engine::Handle<engine::Animation> animation;
    engine::Handle<engine::Collider> collider;
    engine::Handle<engine::Object> powerObj;
    engine::Handle<engine::Transform> respawnTrans;
    PlayerConfig playerConfig;
    std::unique_ptr<AudioPlayer> audioPlayer;
    AvatarType avatarType = AvatarType::Human;
    PlayerState* playerState = nullptr;
    std::unique_ptr<Dreadkin::InputController> inputController;
    engine::Vec3 getHitFlySpeed{0, 0, 0};
    std::weak_ptr<Dreadkin::BombSpot> bombSpot;  // the spots belong to the battle scene
    engine::Vec3 lastHitPosition{0, 0, 0};
    engine::Vec3 hitPoint{0, 0, 0};
    Weapon* weapon = nullptr;
    std::vector<Weapon*> weaponList;  // owned by the progress
    engine::Handle<WayPointScript> nearestWayPoint;
    float maxHp = 0.0f;
    float hp = 0.0f;
    float guiHp = 0.0f;
    float walkSpeed = 0.0f;
    float powerBuff = 1.0f;
    float powerBuffStartTime = 0.0f;
    float lastUpdateNearestWayPointTime = 0.0f;
    int currentWeaponIndex = 0;
    float gothitEndTime = 0.0f;
    std::string weaponNameEnd;
    bool isRunning = false;
    float cameraSwingSpeed = 60.0f;
    bool reportedNoHud = false;
};

}  // namespace Dreadkin

#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/GameTypes.hpp"
#include "core/LockOn.hpp"
#include "core/WeaponType.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

class ResourceConfigScript;

namespace engine {
class AudioSource;
class Object;
class Template;
class Transform;
}  // namespace engine

namespace Dreadkin {

class GameConfig;
struct UpgradeConfig;
struct WeaponConfig;

// The base of the player's weapons. One object per weapon of the configuration lives as long as the
// progress; in a battle it also drives the gun model in the avatar's hand. Times are game-clock seconds.
//
// The base lives in core because the progress (GameState) owns the weapon list and the battle drives
// the weapon in hand through this interface; the kinds live in the weapons library, above the battle.
// So the cut runs through the battle half: what needs only the engine and core (the gun model, the
// muzzle flash, the ammunition, the shot interval) is here, and what needs the battle's player and
// camera is weapons' BattleWeapon, the base of every kind, reached from Init through JoinBattle. The
// weapons library registers how a kind is made (RegisterMaker) with its kinds, so that the progress
// builds its list without linking the kinds.
class Weapon : public engine::Tracked {
public:
    static constexpr int kMaxBullets = 9999;
    // What a weapon's narrowed values may be, in the configuration at every upgrade level and in a save:
    // wide for any playable content, narrow enough that no product, sum or whole-number display of them
    // overflows. The fire interval is in seconds.
    static constexpr float kMinDamage = 1e-3f;
    static constexpr float kMaxDamage = 1e6f;
    static constexpr float kMinFireInterval = 1e-3f;
    static constexpr float kMaxFireInterval = 3600.0f;
    static constexpr float kMaxAccuracy = 1e6f;
    // The longest weapon name (UTF-8 bytes) and the most weapons a configuration may list, so that the
    // save of any game on it stays far below what the loader reads.
    static constexpr std::size_t kMaxNameBytes = 255;
    static constexpr std::size_t kMaxWeapons = 1000;
    using Maker = std::unique_ptr<Weapon> (*)(WeaponType type);

    // How a weapon of a kind is made; the weapons library registers its factory.
    static void RegisterMaker(Maker maker);
    // A new weapon of the kind; null for a type the registered factory does not make, or without one.
    static std::unique_ptr<Weapon> Make(WeaponType type);
    // Whether Make makes a weapon of this type.
    static bool Makes(WeaponType type);

    Weapon();
    virtual ~Weapon();
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    virtual void Fire(float deltaTime) = 0;
    virtual void StopFire() = 0;
    virtual WeaponType GetWeaponType() const = 0;
    virtual void changeReticle() = 0;
    virtual void DoLogic() {}
    // Takes the configuration values of the weapon's Name; the base only finds the configuration.
    virtual void LoadConfig();
    // The battle half, at the start of every battle: the camera references, the hand bone and a new
    // gun model hung on it (hidden). Without a hand bone, a model or its "Bone01" the weapon logs and
    // stays inert: it neither shows nor shoots.
    virtual void Init();
    // The lock-on launcher has a target locked, so releasing the fire stick fires; never for the others.
    virtual bool AimedTarget() const { return false; }
    virtual void CreateGun() = 0;
    virtual void FireUpdate(float /*deltaTime*/) {}
    virtual void AutoAim(float /*deltaTime*/) {}
    virtual void GetBullet();
    virtual void MaxBullet();
    virtual void GunOn();
    // True when there is ammunition; otherwise stops firing and answers false.
    virtual bool HaveBullets();
    // Strictly more than the fire interval has passed since the last shot.
    virtual bool CouldMakeNextShoot() const;
    virtual void GunOff();
    // The kinds keep their ammunition class-wide; the base has none.
    virtual int BulletCount() const { return 0; }
    virtual void SetBulletCount(int /*count*/) {}
    // The lock area and the locks a lock-on weapon shows through the battle camera; none for the kinds
    // that aim through the reticle.
    virtual std::optional<LockOnView> LockOn() const { return std::nullopt; }

    // One upgrade step; the interval shrinks by `frequency`. Values are cut to two decimals.
    void Upgrade(float power, float frequency, float accur);
    // A value after one upgrade step of `step` (negative for the fire interval): cut to two decimals.
    static float UpgradedValue(float value, float step);
    float GetNextLevelDamage() const;
    float GetNextLevelFrequency() const;
    float GetNextLevelAccuracy() const;
    bool IsMaxLevelDamage() const;
    bool IsMaxLevelCD() const;
    bool IsMaxLevelAccuracy() const;
    int GetDamageUpgradePrice() const;
    int GetFrequencyUpgradePrice() const;
    int GetAccuracyUpgradePrice() const;
    // Adds ammunition (a fifth more for the Marine), kept within 0..9999.
    void AddBullets(int num);
    // The animation-clip suffix of a weapon type: "_Shotgun", "_RPG", "_Saw" or "".
    static std::string GetWeaponNameEnd(WeaponType type);
    float GetSpeedDrag() const { return speedDrag; }
    void BindGunAndFire();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // The weapon's configuration record, shared with the configuration; may be null.
    const WeaponConfig* WConf() const { return wConf; }
    void SetWConf(const WeaponConfig* conf) { wConf = conf; }
    WeaponExistState Exist() const { return exist; }
    void SetExist(WeaponExistState state) { exist = state; }
    bool IsSelectedForBattle() const { return isSelectedForBattle; }
    void SetIsSelectedForBattle(bool selected) { isSelectedForBattle = selected; }
    int DamageLevel() const { return damageLevel; }
    void SetDamageLevel(int level) { damageLevel = level; }
    int FrequencyLevel() const { return frequencyLevel; }
    void SetFrequencyLevel(int level) { frequencyLevel = level; }
    int AccuracyLevel() const { return accuracyLevel; }
    void SetAccuracyLevel(int level) { accuracyLevel = level; }
    float Damage() const { return damage; }
    void SetDamage(float value) { damage = value; }
    // Seconds between two shots.
    float AttackFrequency() const { return attackFrenquency; }
    void SetAttackFrequency(float value) { attackFrenquency = value; }
    // Percent chance that a hit beyond the range counts.
    float Accuracy() const { return accuracy; }
    void SetAccuracy(float value) { accuracy = value; }
    const engine::Vec2& Deflection() const { return deflection; }
    int Capacity() const { return capacity; }
    int MaxGunLoad() const { return maxGunLoad; }
    int Price() const { return price; }
    const std::string& Info() const { return name; }
    float GetLastShootTime() const { return lastShootTime; }
    float Range() const { return range; }
    float HitForce() const { return hitForce; }
    int MaxCapacity() const { return maxCapacity; }
    // The gun model of this battle; null before Init, for an inert weapon and once the scene is gone.
    engine::Object* Gun() const;
    engine::Object* MuzzleFlash() const;
    bool IsBattleReady() const { return battleReady; }
    const engine::Vec3& AimTarget() const { return aimTarget; }

protected:
    // The values every kind with a loader takes from its configuration, the class-wide count among them.
    void LoadCommonConfig();

    // Init's step into the battle: takes the battle's player and camera and answers the player's body,
    // whose hand bone holds the gun; null outside a battle or before it has a player.
    virtual engine::Transform* JoinBattle() = 0;
    // gunfire = the model's "gun_fire_new", searched depth first.
    void TakeMuzzleFlash();
    // Touches the flash's renderer only when there is a flash.
    void SetMuzzleFlash(bool on);
    // One unit of the class-wide count spent, kept within 0..maxCapacity.
    void SpendBullet();

    const engine::Template* hitParticles = nullptr;
    const engine::Template* projectile = nullptr;
    engine::Handle<engine::Transform> rightGun;
    engine::Handle<engine::Object> gunfire;
    engine::Handle<engine::Object> gun;
    engine::Handle<engine::Transform> weaponBoneTrans;
    engine::Handle<ResourceConfigScript> rConf;
    engine::Handle<engine::AudioSource> shootAudio;
    const GameConfig* gConfig = nullptr;
    engine::Vec3 aimTarget{0, 0, 0};
    bool isCDing = false;
    float hitForce = 0.0f;
    float range = 0.0f;  // full-hit range in units
    float lastShootTime = 0.0f;
    int maxCapacity = kMaxBullets;
    int maxGunLoad = 0;             // the configured starting ammunition
    int capacity = 0;               // spare ammunition of the grenade rifle
    int bulletCount = 0;            // ammunition of the grenade rifle
    float maxDeflection = 0.0f;     // degrees
    engine::Vec2 deflection{0, 0};  // recoil offset (pitch, yaw) in degrees
    float damage = 0.0f;
    float attackFrenquency = 0.0f;
    float accuracy = 0.0f;
    float speedDrag = 0.0f;
    engine::Vec3 lastHitPosition{0, 0, 0};
    int price = 0;
    bool battleReady = false;

private:
    void ShowModelPart(bool visible);

    int damageLevel = 0;
    int frequencyLevel = 0;
    int accuracyLevel = 0;
    const WeaponConfig* wConf = nullptr;
    bool isSelectedForBattle = false;
    WeaponExistState exist = WeaponExistState::Locked;
    std::string name;
};

}  // namespace Dreadkin

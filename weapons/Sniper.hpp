#pragma once
#include <vector>

#include "core/LockOn.hpp"
#include "engine/Rect.hpp"
#include "weapons/ClassWideAmmunition.hpp"

namespace engine {
class Camera;
}

namespace Dreadkin {

// The lock-on missile launcher ("PGM"). While the fire control is held it locks on, one target per
// lock interval, to the nearest visible enemy (else wood box) inside the lock area, up to five; on
// release one homing missile flies at each lock.
class Sniper : public ClassWideAmmunition<Sniper> {
public:
    // The lock area in the design space (x, y, width, height), y up.
    static constexpr engine::Rect kLockArea{230.0f, 200.0f, 500.0f, 250.0f};
    // The lock area on this screen, screen pixels, y up; mapped when a battle starts. One for the
    // kind, and the current runtime's: a new one starts it at kLockArea.
    static engine::Rect& LockAreaRect();

    Sniper();
    WeaponType GetWeaponType() const override { return WeaponType::Sniper; }
    // The launch: one missile per lock that still has its target, whatever the ammunition; then the
    // locks are cleared.
    void Fire(float deltaTime) override;
    // Clears the locks.
    void StopFire() override;
    void changeReticle() override {}
    void CreateGun() override;
    void LoadConfig() override;
    void Init() override;
    // One lock-on step, every frame the fire control is held: the markers glide; when the lock interval
    // has passed, lost locks are dropped and one new target is locked.
    void AutoAim(float deltaTime) override;
    std::optional<LockOnView> LockOn() const override;

    int MaxLocks() const { return maxLocks; }
    float FlySpeed() const { return flySpeed; }
    // A target is locked, so releasing the fire stick launches.
    bool AimedTarget() const override { return !nearestEnemyInfoList.empty(); }
    const std::vector<NearestEnemyInfo>& GetNearestEnemyInfoList() const { return nearestEnemyInfoList; }

private:
    void DropLostLocks(const engine::Camera& view);
    // Adds the nearest enemy that qualifies; false when none does.
    bool LockNearestEnemy(const engine::Camera& view);
    // Adds the nearest wood box that qualifies, through a new aim object on it; false when none does.
    bool LockNearestBox(const engine::Camera& view);
    bool IsLocked(const engine::Transform& aim) const;

    [[maybe_unused]] float trimWidth = 25.0f;
    [[maybe_unused]] float trimHeight = 25.0f;
    std::vector<NearestEnemyInfo> nearestEnemyInfoList;
    int maxLocks = 5;
    [[maybe_unused]] bool locked = false;
    float flySpeed = 0.0f;
};

}  // namespace Dreadkin

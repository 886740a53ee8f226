#pragma once

namespace Dreadkin {

// NurseSaliva is the nurse's spit, a projectile kind; no weapon object has it.
enum class WeaponType : int {
    NoGun = 0,
    AssaultRifle = 1,
    ShotGun = 2,
    RocketLauncher = 3,
    MachineGun = 4,
    LaserGun = 5,
    Sniper = 6,
    Saw = 7,
    GrenadeRifle = 8,
    NurseSaliva = 9
};

}  // namespace Dreadkin

#pragma once

namespace Dreadkin {

// The enemy kinds; pools and template arrays are indexed by them.
enum class EnemyType : int { E_ZOMBIE = 0, E_NURSE = 1, E_TANK = 2, E_HUNTER = 3, E_BOOMER = 4, E_SWAT = 5 };
inline constexpr int kEnemyTypeCount = 6;

// The eight characters; Human is free, the others are bought.
enum class AvatarType : int {
    Human = 0,
    Plumber = 1,
    Nerd = 2,
    Doctor = 3,
    Cowboy = 4,
    Swat = 5,
    Marine = 6,
    EnegyArmor = 7
};
inline constexpr int kAvatarTypeCount = 8;

// Avaliable: owned and selectable.
enum class AvatarState : int { Avaliable = 0, NotAvaliable = 1, ToBuy = 2 };

enum class PlayingState : int { GamePlaying = 0, GameWin = 1, GameLose = 2, GameQuit = 3 };

// A weapon's ownership; Unlocked weapons may be bought.
enum class WeaponExistState : int { Locked = 0, Unlocked = 1, Owned = 2 };

enum class WeaponBuyStatus : int { Locked = 0, NotEnoughCash = 1, Succeed = 2 };

// The pick-up kinds; Random and RandomBullets are turned into concrete kinds before an item exists.
enum class ItemType : int {
    Hp = 0,
    Power = 1,
    Gold = 2,
    AssaultGun = 3,
    ShotGun = 4,
    RocketLauncer = 5,
    LaserGun = 6,
    Sniper = 7,
    MachineGun = 8,
    Saw = 9,
    Random = 10,
    RandomBullets = 11
};

// The screen class.
enum class Platform : int { iPhone3GS = 0, iPhone4 = 1, IPad = 2 };

}  // namespace Dreadkin

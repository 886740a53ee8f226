/*
 * Runs the soldier's behaviour on foot, in combat and in death as a state machine whose states
 * hold no data, so whatever lasts between frames lives in the Player passed in. The idle, run and
 * shooting steps read the input, move or fire, start a clip for the weapon in hand and then may
 * assign the next state. Assigning only stores a pointer: the rest of the step still runs, and the
 * last assignment wins. Hits arrive separately through OnHit, which can switch to the dead state,
 * and no step here leads out of that one.
 */
#include "battle/PlayerState.hpp"

#include <string>
#include <string_view>

#include "battle/InputController.hpp"
#include "battle/InputInfo.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/Weapon.hpp"
#include "engine/Animation.hpp"

namespace Dreadkin {

namespace {

using engine::WrapMode;

// Without a controller the result is a default-built InputInfo, so the states need no null check
// of their own.
InputInfo ReadInput(Player& player, float deltaTime) {
    InputInfo info;
    if (Dreadkin::InputController* controller = player.InputController())
        controller->ProcessInput(deltaTime, info);
    return info;
}

// Scales a direction to this frame's displacement: a unit direction at 6 units per second over
// 0.05 s with factor 0.5 gives 0.15 units.
void MoveBy(Player& player, const InputInfo& info, float deltaTime, float factor = 1.0f) {
    player.Move(info.moveDirection * player.WalkSpeed() * deltaTime * factor);
}

// A clip name for the weapon in hand.
std::string Clip(const Player& player, std::string_view base) {
    std::string name(base);
    name += player.WeaponNameEnd();
    return name;
}

// Empty hands count as NoGun, so callers can compare or switch on the type without a null check.
WeaponType TypeInHand(const Player& player) {
    const Weapon* weapon = player.GetWeapon();
    return weapon ? weapon->GetWeaponType() : WeaponType::NoGun;
}

// A once-clip shot holds the state until it has played to its end.
bool HoldsForShot(const Player& player, std::string_view base) {
    // The name is built with the current weapon suffix, so it matches only a clip that was started
    // under the same suffix.
    const std::string shot = Clip(player, base);
    return player.IsPlayingAnimation(shot) && !player.AnimationEnds(shot);
}

// The frame of idling or running: the view zooms out unless firing, the clip loops, the player moves.
InputInfo StepOnFoot(Player& player, float deltaTime, std::string_view clip) {
    const InputInfo info = ReadInput(player, deltaTime);
    // While fire is held the zoom is left alone, because the shooting states zoom in and would
    // otherwise work against this.
    if (!info.fire) player.ZoomOut(deltaTime);
    player.ResetSawAnimation();
    player.Animate(Clip(player, clip), WrapMode::Loop);
    MoveBy(player, info, deltaTime);
    return info;
}

// Called when a state gives up firing and on death; with no weapon in hand it does nothing.
void StopWeapon(Player& player) {
    if (Weapon* weapon = player.GetWeapon()) weapon->StopFire();
}

}  // namespace

// A state that doesn't override this stays current until something else assigns another.
void PlayerState::NextState(Player& /*player*/, float /*deltaTime*/) {}

// Hit points at 0 lead to death, otherwise only the screen effect is at stake. The damage has
// already been taken off, so the 0.5 s limit in CouldGetAnotherHit thins out the blood, not the
// damage. That call also stamps the time, so it must be made once per hit and only where its
// answer is used.
void PlayerState::OnHit(Player& player, float damage) {
    if (player.GetHp() <= 0.0f) {
        // After a win nothing may turn the battle into a loss.
        if (!player.BattlePlaying()) return;
        StopWeapon(player);
        player.OnDead();
        player.SetState(Player::DEAD_STATE);
    } else if (player.CouldGetAnotherHit()) {
        player.CreateScreenBlood(damage);
    }
}

// Fire and movement together pick the next state; with neither, the player stays idle. Ammunition
// isn't checked here, so an empty weapon still enters a shooting state, which then deals with it.
void PlayerIdleState::NextState(Player& player, float deltaTime) {
    const InputInfo info = StepOnFoot(player, deltaTime, AnimationName::PLAYER_IDLE);
    const bool fire = info.fire;
    const bool moving = info.IsMoving();
    if (fire && !moving)
        player.SetState(Player::SHOOT_STATE);
    else if (fire && moving)
        player.SetState(Player::RUNSHOOT_STATE);
    else if (moving)
        player.SetState(Player::RUN_STATE);
}

void PlayerRunState::NextState(Player& player, float deltaTime) {
    const InputInfo info = StepOnFoot(player, deltaTime, AnimationName::PLAYER_RUN);
    const bool fire = info.fire;
    const bool moving = info.IsMoving();
    if (!fire && !moving) {
        player.SetState(Player::IDLE_STATE);
    } else if (fire && moving) {
        // An empty weapon keeps the player running.
        Weapon* weapon = player.GetWeapon();
        // With no weapon or no bullets nothing is assigned, which avoids switching to
        // run-and-shoot and straight back on alternate frames.
        if (weapon && weapon->HaveBullets()) player.SetState(Player::RUNSHOOT_STATE);
    } else if (fire) {
        player.SetState(Player::SHOOT_STATE);
    }
}

// The player isn't moved in this state; movement input only helps to choose the next one. The
// weapon step comes first and the input-based transition after it.
void PlayerShootState::NextState(Player& player, float deltaTime) {
    const InputInfo info = ReadInput(player, deltaTime);
    const bool fire = info.fire;
    const bool moving = info.IsMoving();
    player.ZoomIn(deltaTime);
    if (Weapon* weapon = player.GetWeapon()) {
        const WeaponType type = weapon->GetWeaponType();
        // Holding fire only aims with this type, and the shot goes off on a later frame when fire
        // is up and a target has been locked. FireUpdate isn't called for it.
        if (type == WeaponType::Sniper) {
            if (!weapon->HaveBullets())
                player.SetState(Player::IDLE_STATE);
            else if (fire)
                player.AutoAim(deltaTime);
            else if (weapon->AimedTarget())
                player.Fire(deltaTime);  // releasing the stick fires the locked missiles
        } else if (!weapon->HaveBullets()) {
            player.SetState(Player::IDLE_STATE);
        } else if (!weapon->CouldMakeNextShoot()) {
            // Between shots the weapon is still stepped, but nothing is fired and the clip is left
            // alone.
            weapon->FireUpdate(deltaTime);
        } else if (fire) {
            weapon->FireUpdate(deltaTime);
            player.Fire(deltaTime);
            if (type == WeaponType::ShotGun || type == WeaponType::RocketLauncher) {
                // Playing once matters: HoldsForShot below then keeps this state until the shot
                // clip has ended, even if the player lets go of fire or starts to move.
                player.Animate(Clip(player, AnimationName::PLAYER_SHOT), WrapMode::Once);
            } else if (type == WeaponType::Saw) {
                player.RandomSawAnimation();
                player.Animate(Clip(player, AnimationName::PLAYER_RUNFIRE), WrapMode::Loop);
            } else {
                player.Animate(Clip(player, AnimationName::PLAYER_SHOT), WrapMode::Loop);
            }
        }
    }
    // Returning here leaves the state as the weapon step set it: unchanged after a shot, but idle
    // if the weapon has run dry. It also puts off StopWeapon until the clip is over.
    if (HoldsForShot(player, AnimationName::PLAYER_SHOT)) return;
    // Assigned after the weapon step, so these override what it assigned.
    if (fire && moving) {
        // The weapon isn't stopped, since firing carries on in the next state.
        player.SetState(Player::RUNSHOOT_STATE);
    } else if (!fire && !moving) {
        StopWeapon(player);
        player.SetState(Player::IDLE_STATE);
    } else if (moving) {
        StopWeapon(player);
        player.SetState(Player::RUN_STATE);
    } else {
        // Fire held while standing still assigns no state, so an idle state set above for an empty
        // weapon survives only on this path. The types listed keep the shot clip looping; others
        // return to the idle clip between shots.
        const WeaponType type = TypeInHand(player);
        const bool aims = type == WeaponType::AssaultRifle || type == WeaponType::MachineGun ||
                          type == WeaponType::LaserGun || type == WeaponType::Saw;
        player.Animate(Clip(player, aims ? AnimationName::PLAYER_SHOT : AnimationName::PLAYER_IDLE),
                       WrapMode::Loop);
    }
}

void PlayerRunAndShootState::NextState(Player& player, float deltaTime) {
    const InputInfo info = ReadInput(player, deltaTime);
    const bool fire = info.fire;
    const bool moving = info.IsMoving();
    player.ZoomIn(deltaTime);
    // Moving before the weapon step and the early return below keeps the player going while a shot
    // clip holds the state. The factor sets the speed used while shooting.
    MoveBy(player, info, deltaTime, Constant::PLAYING_WALKINGSPEED_DISCOUNT_WHEN_SHOOTING);
    if (Weapon* weapon = player.GetWeapon()) {
        const WeaponType type = weapon->GetWeaponType();
        // As when standing, holding fire aims and releasing it fires at a locked target, but here
        // the legs keep running during the aim.
        if (type == WeaponType::Sniper) {
            if (!weapon->HaveBullets()) {
                player.SetState(Player::RUN_STATE);
            } else if (fire) {
                player.AutoAim(deltaTime);
                player.Animate(Clip(player, AnimationName::PLAYER_RUN), WrapMode::Loop);
            } else if (weapon->AimedTarget()) {
                player.Fire(deltaTime);
                player.Animate(Clip(player, AnimationName::PLAYER_RUNFIRE), WrapMode::Once);
            }
        } else {
            // Stepped on every frame for these types, whether or not fire is held or bullets
            // remain, and before CouldMakeNextShoot is asked.
            weapon->FireUpdate(deltaTime);
            if (fire) {
                if (!weapon->HaveBullets()) {
                    // This lasts only if the player keeps moving with fire held; standing still
                    // replaces it with the shoot state further down.
                    player.SetState(Player::RUN_STATE);
                } else if (weapon->CouldMakeNextShoot()) {
                    player.Fire(deltaTime);
                    WrapMode wrap = WrapMode::Loop;
                    if (type == WeaponType::ShotGun) wrap = WrapMode::ClampForever;
                    if (type == WeaponType::RocketLauncher) wrap = WrapMode::Once;
                    if (type == WeaponType::Saw) player.RandomSawAnimation();
                    player.Animate(Clip(player, AnimationName::PLAYER_RUNFIRE), wrap);
                }
            }
        }
    }
    // A fire clip still in progress must not be cut off by the transitions or by the running clips
    // below.
    if (HoldsForShot(player, AnimationName::PLAYER_RUNFIRE)) return;
    if (!fire && !moving) {
        StopWeapon(player);
        player.SetState(Player::IDLE_STATE);
    } else if (!fire) {
        StopWeapon(player);
        player.SetState(Player::RUN_STATE);
    } else if (!moving) {
        // Fire is still held, so the weapon goes on without StopWeapon.
        player.SetState(Player::SHOOT_STATE);
    } else {
        // Still running and firing, so only the clip is refreshed. The rocket launcher and shotgun
        // go back to a running clip once their shot has played, while the automatic types loop the
        // firing clip. Other types keep whatever is playing.
        switch (TypeInHand(player)) {
            case WeaponType::RocketLauncher:
                player.Animate(Clip(player, AnimationName::PLAYER_RUN), WrapMode::Loop);
                break;
            case WeaponType::ShotGun:
                player.Animate(Clip(player, AnimationName::PLAYER_RUN02), WrapMode::Loop);
                break;
            case WeaponType::AssaultRifle:
            case WeaponType::MachineGun:
            case WeaponType::LaserGun:
                player.Animate(Clip(player, AnimationName::PLAYER_RUNFIRE), WrapMode::Loop);
                break;
            default:
                break;
        }
    }
}

void PlayerGotHitState::NextState(Player& player, float /*deltaTime*/) {
    // This clip name is used bare, without the weapon suffix that Clip adds elsewhere.
    if (!player.IsPlayingAnimation(AnimationName::PLAYER_GOTHIT)) player.SetState(Player::IDLE_STATE);
}

void PlayerDeadState::NextState(Player& player, float deltaTime) {
    player.ZoomOut(deltaTime);
}

// The common reaction would find the hit points still at 0 and run OnDead again for a further hit,
// so it's replaced by nothing.
void PlayerDeadState::OnHit(Player& /*player*/, float /*damage*/) {}

}  // namespace Dreadkin

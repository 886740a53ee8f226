/*
 * Runs the player's side of the battle: Init puts together the model, hit points, weapons, sounds
 * and input, and DoLogic then advances them frame by frame, starting with the current PlayerState.
 * Damage enters through OnHit, which lowers hp and leaves the reaction to that state. Weapon
 * switches go through ChangeWeapon, which also sets the suffix that selects the weapon's animation
 * clips. Init has to run before the first frame; a missing model, camera or HUD is logged and the
 * steps that need it are skipped.
 */
#include "battle/Player.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/BaseCameraScript.hpp"
#include "battle/BattleHud.hpp"
#include "battle/BombSpot.hpp"
#include "battle/GameScene.hpp"
#include "battle/PlayerState.hpp"
#include "battle/TPSInputController.hpp"
#include "battle/TopWatchingInputController.hpp"
#include "battle/WayPointScript.hpp"
#include "core/AudioPlayer.hpp"
#include "core/AvatarFactory.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Math.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Weapon.hpp"
#include "effects/AlphaAnimationScript.hpp"
#include "engine/Animation.hpp"
#include "engine/Audio.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Log.hpp"
#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Random.hpp"
#include "engine/Renderer.hpp"
#include "engine/Settings.hpp"
#include "engine/Time.hpp"
#include "gameui/UIPanel.hpp"

namespace Dreadkin {

namespace {

// One object per state serves every Player, which is why the states get the player as an argument.
// Data that belongs to one player has to live in Player, not in a state.
PlayerIdleState idleState;
PlayerRunState runState;
PlayerShootState shootState;
PlayerRunAndShootState runShootState;
PlayerGotHitState gotHitState;
PlayerDeadState deadState;

constexpr float kHitCooldown = 0.5f;  // seconds between two screen-blood flashes
constexpr float kWayPointRefresh = 1.0f;
// Only walls and floors hide a way point from the player; objects on other layers do not.
constexpr int kWayPointMask = (1 << PhysicsLayer::WALL) | (1 << PhysicsLayer::FLOOR);

GameScene* Battle() {
    return GameScene::Current();
}

// The power buff's glow: the brightness pulse of a suit part's alpha animation, when it has one.
void SetGlow(engine::Object* part, bool on) {
    if (auto* glow = part ? part->GetComponent<AlphaAnimationScript>() : nullptr)
        glow->enableBrightAnimation = on;
}

bool IsZoomingWeapon(const Weapon* w) {
    return w &&
           (w->GetWeaponType() == WeaponType::AssaultRifle || w->GetWeaponType() == WeaponType::MachineGun);
}

// The battle HUD on "SceneGUI"; a scene without one is reported once per battle.
BattleHud* FindHud(bool& reported, const char* what) {
    if (BattleHud* hud = BattleHud::Find()) return hud;
    if (!reported) {
        reported = true;
        engine::Log(fmt::format("Player: no \"SceneGUI\", {} skipped", what));
    }
    return nullptr;
}

}  // namespace

// The current state is recognised by comparing playerState with these addresses, as Move and
// DoLogic do.
PlayerState* const Player::IDLE_STATE = &idleState;
PlayerState* const Player::RUN_STATE = &runState;
PlayerState* const Player::SHOOT_STATE = &shootState;
PlayerState* const Player::RUNSHOOT_STATE = &runShootState;
PlayerState* const Player::GOTHIT_STATE = &gotHitState;
PlayerState* const Player::DEAD_STATE = &deadState;

Player::Player() = default;
Player::~Player() = default;

// The order matters: the model comes before the sounds and suit looks found beneath it, the camera
// before the first ChangeWeapon and the choice of input, and the weapon before the walking speed
// that its drag lowers.
void Player::Init() {
    GameApp& app = GameApp::GetInstance();
    GameScene* scene = GameScene::Current();

    const std::vector<engine::Object*> spawns = engine::Object::FindAllWithTag("Respawn");
    engine::Object* spawn = nullptr;
    if (spawns.empty())
        engine::Log("Player: no \"Respawn\" in the scene, the player starts at the origin");
    else
        spawn = spawns[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawns.size())))];
    // Null without a respawn point, so callers of GetRespawnTransform have to expect that.
    respawnTrans = spawn ? &spawn->transform() : nullptr;

    avatarType = app.GetGameState().Avatar();
    if (engine::Object* model = AvatarFactory::GetInstance().CreateAvatar(avatarType)) {
        if (spawn) {
            model->transform().SetPosition(spawn->transform().position());
            model->transform().SetRotation(spawn->transform().rotation());
        }
        model->SetName("Player");
        playerObject = model;
        playerTransform = &model->transform();
        charController = model->GetComponent<engine::CharacterController>();
        animation = model->GetComponent<engine::Animation>();
        collider = model->GetComponent<engine::Collider>();
    } else {
        engine::Log("Player: no character model, the player cannot move");
    }

    if (const PlayerConfig* conf = app.GetGameConfig().GetPlayerConfig())
        playerConfig = *conf;
    else
        engine::Log("Player: no player configuration, hit points and speed stay 0");
    // Armour and the tougher characters raise the maximum; damage always arrives unreduced.
    maxHp = playerConfig.hp * (1.0f + 0.5f * static_cast<float>(app.GetGameState().ArmorLevel()));
    // Each armour level adds half the base: 100 hit points at level 2 are 200 by now. The
    // character's factor multiplies that sum, so the two bonuses compound.
    if (avatarType == AvatarType::Swat) maxHp *= Constant::SWAT_HP;
    if (avatarType == AvatarType::EnegyArmor) maxHp *= Constant::ENEGY_ARMOR_HP_BOOST;
    hp = maxHp;

    gameCamera = scene ? scene->GetCamera() : nullptr;

    audioPlayer = std::make_unique<AudioPlayer>();
    engine::Transform* audioFolder = playerTransform ? playerTransform->Find("Audio") : nullptr;
    for (std::string_view sound : {AudioName::GETITEM, AudioName::DEAD, AudioName::SWITCH, AudioName::WALK})
        audioPlayer->AddAudio(audioFolder, std::string(sound));

    app.GetGameState().InitWeapons();
    weaponList = app.GetGameState().GetBattleWeapons();
    playerState = IDLE_STATE;

    // Every weapon is initialised before one is drawn, because ChangeWeapon below already calls
    // GunOn on its choice.
    for (Weapon* w : weaponList)
        if (w) w->Init();
    auto first = std::find_if(weaponList.begin(), weaponList.end(),
                              [](const Weapon* w) { return w && w->IsSelectedForBattle(); });
    if (first != weaponList.end())
        ChangeWeapon(*first);
    else
        engine::Log("Player: no weapon selected for battle");

    walkSpeed = playerConfig.walkSpeed - (weapon ? weapon->GetSpeedDrag() : 0.0f);
    // Gives the new model its unbuffed look and sets powerBuff to 1, the value DoLogic reads as no
    // buff.
    ChangeToNormalState();

    BaseCameraScript* camera = gameCamera.get();
    if (!camera) engine::Log("Player: no battle camera, the third-person input is used");
    if (camera && camera->GetCameraType() == CameraType::TopWatchingCamera)
        inputController = std::make_unique<TopWatchingInputController>();
    else
        inputController = std::make_unique<TPSInputController>();
    // The controller asks the current scene for its player here, so the scene must already hand
    // out this player; otherwise the controller keeps null and its button polling does nothing.
    inputController->Init();

    // Searched at once, so that enemies need not wait for the first timed refresh in DoLogic.
    UpdateNearestWayPoint();
}

void Player::DoLogic(float deltaTime) {
    // The state goes first, so the healing and buff checks below work with whatever it changed.
    if (playerState) playerState->NextState(*this, deltaTime);
    // The shown value closes five times the gap per second, fast at first and then slower. From
    // 100 towards 50 with a frame of 0.02 s the step is 50 * 5 * 0.02 = 5, giving 95; the next is
    // 4.5, giving 90.5. A frame of 0.2 s or more closes the gap at once.
    if (guiHp != hp) guiHp = engine::Mathf::MoveTowards(guiHp, hp, std::fabs(guiHp - hp) * 5.0f * deltaTime);
    const float now = engine::Time::Now();
    // ChangeToNormalState sets powerBuff back to 1, so an expired buff is ended once and not again
    // every frame.
    if (powerBuff != 1.0f && now - powerBuffStartTime > Constant::POWERBUFFTIME) ChangeToNormalState();
    // Weapons selected for battle get their logic even while another one is in hand.
    for (Weapon* w : weaponList)
        if (w && w->IsSelectedForBattle()) w->DoLogic();
    // The Doctor regains a hundredth of the maximum per second, so an empty bar would take 100
    // seconds to fill. The state check keeps a dead one from healing.
    if (avatarType == AvatarType::Doctor && playerState != DEAD_STATE)
        hp = std::min(hp + maxHp / 100.0f * deltaTime, maxHp);
    // A search can cast a ray for every way point, so it is limited to about one per second.
    if (now - lastUpdateNearestWayPointTime > kWayPointRefresh) {
        UpdateNearestWayPoint();
        lastUpdateNearestWayPointTime = now;
    }
}

void Player::OnHit(float damage) {
    // The fraction is cut after the subtraction: 80.5 hit points, possible through the Doctor's
    // healing, less 10 become 70. A hit larger than what is left stops at 0.
    hp = std::clamp(std::trunc(hp - damage), 0.0f, maxHp);
    // Told after hp is lowered, so the state sees the new value and can tell a deadly hit.
    if (playerState) playerState->OnHit(*this, damage);
}

// More than a query: answering true restarts the cooldown, so ask once per hit. A second call in
// the same frame gets false.
bool Player::CouldGetAnotherHit() {
    const float now = engine::Time::Now();
    if (now - gothitEndTime <= kHitCooldown) return false;
    gothitEndTime = now;
    return true;
}

void Player::CreateScreenBlood(float /*damage*/) {
    // The strength is 1 for every hit, whatever the damage.
    if (BaseCameraScript* camera = gameCamera.get()) camera->CreateScreenBlood(1.0f);
}

void Player::OnDead() {
    // Only a battle still being fought can be lost.
    if (!BattlePlaying()) return;
    audioPlayer->PlayAudio(AudioName::DEAD);
    StopFire();
    // ClampForever holds the last pose, so the body stays down. Animate lets a death clip cut off
    // a hit reaction, which blocks other clips.
    Animate(fmt::format("{}{}", AnimationName::PLAYER_DEATH, engine::Random::Range(1, 4)),
            engine::WrapMode::ClampForever);
    BaseCameraScript* camera = gameCamera.get();
    if (camera)
        if (engine::Transform* dead = camera->transform().Find("Screen_Blood_Dead"))
            dead->object().SetActive(true);
    // Only the collider goes; the model stays to play its death. Resetting the handle makes
    // GetCollider return null from here on.
    if (engine::Collider* body = collider.get()) engine::Object::Destroy(body);
    collider.reset();
    GameApp& app = GameApp::GetInstance();
    // Battle() cannot be null here, because BattlePlaying has just tested it. The new playing
    // state also ends Fire and makes a second OnDead return at once.
    Battle()->SetPlayingState(PlayingState::GameLose);
    app.GetGameState().Achievement().LoseGame();
    if (BattleHud* hud = FindHud(reportedNoHud, "the game-over panel"))
        if (UIPanel* gameOver = hud->GetPanel(GAME_OVER)) gameOver->Show();
    if (camera) {
        // The music stops first so that it does not play over the losing sound.
        if (auto* music = camera->object().GetComponent<engine::AudioSource>()) music->Stop();
        if (engine::AudioSource* lose = camera->LoseAudio()) lose->Play();
    }
}

void Player::GetHealed(int points) {
    hp = std::clamp(hp + static_cast<float>(points), 0.0f, maxHp);
}

void Player::GetFullyHealed() {
    hp = maxHp;
}

void Player::ChangeWeapon(Weapon* w) {
    if (!w || !w->IsSelectedForBattle()) return;
    // The weapon already in hand is not filtered out: choosing it again switches it off and on and
    // repeats the sound.
    if (weapon) {
        weapon->GunOff();
        // Needs the old weapon's suffix, so it has to come before weaponNameEnd is replaced below.
        Animate(std::string(AnimationName::PLAYER_IDLE) + weaponNameEnd, engine::WrapMode::Loop);
    }
    weapon = w;
    weapon->changeReticle();
    weapon->GunOn();
    if (audioPlayer) audioPlayer->PlayAudio(AudioName::SWITCH);
    // Callers append this suffix to a clip name, so it has to change together with the weapon.
    weaponNameEnd = Weapon::GetWeaponNameEnd(weapon->GetWeaponType());
    if (BaseCameraScript* camera = gameCamera.get()) camera->SetIsAngelVFixed(false);
    if (BattleHud* hud = FindHud(reportedNoHud, "the weapon logo"))
        hud->SetWeaponLogo(weapon->GetWeaponType());
}

void Player::NextWeapon() {
    const int count = static_cast<int>(weaponList.size());
    // One pass at most: with nothing selected the weapon in hand stays.
    for (int step = 1; step <= count; ++step) {
        // Wraps round and ends on the current index: with 4 weapons and index 2 it tries 3, 0, 1
        // and then 2. An empty list never enters the loop, so there is no division by zero.
        const int index = (currentWeaponIndex + step) % count;
        Weapon* candidate = weaponList[static_cast<std::size_t>(index)];
        if (candidate && candidate->IsSelectedForBattle()) {
            currentWeaponIndex = index;
            ChangeWeapon(candidate);
            return;
        }
    }
}

void Player::Fire(float deltaTime) {
    if (weapon && BattlePlaying()) weapon->Fire(deltaTime);
}

void Player::StopFire() {
    // Unlike Fire, this does not ask whether the battle is still on, so a weapon can be silenced
    // after it has ended.
    if (weapon) weapon->StopFire();
}

void Player::AutoAim(float deltaTime) {
    if (weapon) weapon->AutoAim(deltaTime);
}

void Player::ZoomIn(float deltaTime) {
    if (!IsZoomingWeapon(weapon)) return;
    if (BaseCameraScript* camera = gameCamera.get()) camera->ZoomIn(deltaTime);
    // The speed is kept both in the member and in the settings, so the two have to be changed
    // together, here and in ZoomOut.
    cameraSwingSpeed = 30.0f;
    engine::Settings::SetFloat("cameraSwingSpeed", 30.0f);
}

// Has no weapon test, unlike ZoomIn, so the view can also return after a switch to a weapon that
// does not zoom.
void Player::ZoomOut(float deltaTime) {
    if (BaseCameraScript* camera = gameCamera.get()) camera->ZoomOut(deltaTime);
    cameraSwingSpeed = 60.0f;
    engine::Settings::SetFloat("cameraSwingSpeed", 60.0f);
}

// Worked out on each call from the weapon in hand, so a switch takes effect without an update.
// With a base of 6 and a drag of 1, Plumber gets 6 and an ordinary character 5; EnegyArmor
// multiplies the full 6, Cowboy the reduced 5.
float Player::WalkSpeed() const {
    const float w = playerConfig.walkSpeed;
    const float drag = weapon ? weapon->GetSpeedDrag() : 0.0f;
    switch (avatarType) {
        case AvatarType::Plumber:
            return w;
        case AvatarType::EnegyArmor:
            return w * Constant::ENEGY_ARMOR_SPEED_UP;
        case AvatarType::Cowboy:
            return (w - drag) * Constant::COWBOY_SPEED_UP;
        default:
            return w - drag;
    }
}

void Player::Move(const engine::Vec3& motion) {
    if (engine::CharacterController* controller = charController.get()) controller->Move(motion);
    // The sound follows the state and not the motion, so the gravity part of the motion alone
    // makes no steps while idle.
    if ((playerState == RUN_STATE || playerState == RUNSHOOT_STATE) && audioPlayer)
        audioPlayer->PlayAudio(AudioName::WALK);
}

void Player::Animate(std::string_view clip, engine::WrapMode wrapMode) {
    engine::Animation* anim = animation.get();
    if (!anim) return;
    engine::AnimationState* state = (*anim)[clip];
    if (!state) return;
    // Set before the hit-reaction test, so the clip's wrap mode changes even when the clip is then
    // not started.
    state->wrapMode = wrapMode;
    // A hit reaction plays out; only a death interrupts it.
    if (anim->IsPlaying(AnimationName::PLAYER_GOTHIT) && !clip.starts_with(AnimationName::PLAYER_DEATH))
        return;
    // Looping clips blend in on every call, once-clips only when not yet playing. A hit reaction
    // takes the other branch and starts without a blend; it cannot restart itself, since the test
    // above returns while it plays.
    if (wrapMode == engine::WrapMode::Loop ||
        (!anim->IsPlaying(clip) && clip != AnimationName::PLAYER_GOTHIT)) {
        anim->CrossFade(clip);
    } else {
        // A once-clip asked for while it still plays starts again.
        anim->Stop();
        anim->Play(clip);
    }
}

bool Player::IsPlayingAnimation(std::string_view clip) const {
    const engine::Animation* anim = animation.get();
    return anim && anim->IsPlaying(clip);
}

bool Player::AnimationEnds(std::string_view clip) const {
    const engine::Animation* anim = animation.get();
    const engine::AnimationState* state = anim ? (*anim)[clip] : nullptr;
    // A clip the model lacks counts as finished, so that a state waiting for its end does not wait
    // for ever.
    if (!state) return true;
    const engine::WrapMode mode =
        state->wrapMode == engine::WrapMode::Default ? anim->wrapMode : state->wrapMode;
    // A looping clip has no end and therefore counts as ended from the start. Default has been
    // resolved to the component's own mode above.
    return state->time >= state->length || mode == engine::WrapMode::Loop;
}

bool Player::IsAnimationPlayedPercentage(std::string_view clip, float fraction) const {
    const engine::Animation* anim = animation.get();
    const engine::AnimationState* state = anim ? (*anim)[clip] : nullptr;
    // With a fraction of 0.5, a clip of 2 seconds passes from 1 second on; a missing clip passes
    // at once, as in AnimationEnds.
    return !state || state->time >= fraction * state->length;
}

void Player::RandomSawAnimation() {
    weaponNameEnd = Math::RandomRate(50.0f) ? "_Saw" : "_Saw2";
}

void Player::ResetSawAnimation() {
    // The weapon test keeps another weapon's suffix from being overwritten. RandomSawAnimation has
    // no such test, so it must be called only with the saw in hand.
    if (weapon && weapon->GetWeaponType() == WeaponType::Saw) weaponNameEnd = "_Saw";
}

void Player::OnPickUp(ItemType item) {
    if (audioPlayer) audioPlayer->PlayAudio(AudioName::GETITEM);
    // Health, power and gold take effect inside the switch and return; the weapon kinds only set
    // this and share the loop at the end.
    WeaponType ammunitionFor = WeaponType::NoGun;
    switch (item) {
        case ItemType::Hp:
            GetHealed(Math::TruncateToInt(maxHp));
            return;
        case ItemType::Power:
            ChangeToPowerBuffState();
            return;
        case ItemType::Gold: {
            const float factor = Battle() ? Battle()->GetDifficultyCashDropFactor() : 1.0f;
            // The fraction is dropped; a factor of 1.5 gives 450, and without a battle the amount
            // is the plain 300.
            GameApp::GetInstance().GetGameState().AddCash(Math::TruncateToInt(300.0f * factor));
            return;
        }
        case ItemType::AssaultGun:
            ammunitionFor = WeaponType::AssaultRifle;
            break;
        case ItemType::ShotGun:
            ammunitionFor = WeaponType::ShotGun;
            break;
        case ItemType::RocketLauncer:
            ammunitionFor = WeaponType::RocketLauncher;
            break;
        case ItemType::LaserGun:
            ammunitionFor = WeaponType::LaserGun;
            break;
        case ItemType::Sniper:
            ammunitionFor = WeaponType::Sniper;
            break;
        case ItemType::MachineGun:
            ammunitionFor = WeaponType::MachineGun;
            break;
        case ItemType::Saw:
            ammunitionFor = WeaponType::Saw;
            break;
        default:
            // Random kinds are made concrete before an item exists.
            return;
    }
    // The first weapon of the kind gets a quarter of its configured bullets, selected for battle
    // or not. If the list has none of that kind, the pickup adds nothing.
    for (Weapon* w : weaponList) {
        if (!w || w->GetWeaponType() != ammunitionFor) continue;
        if (!w->WConf())
            engine::Log(fmt::format("Player: \"{}\" has no configuration, no ammunition added", w->Name()));
        w->AddBullets(w->WConf() ? w->WConf()->bullet / 4 : 0);
        return;
    }
}

void Player::ChangeToPowerBuffState() {
    // Set, not multiplied, so a second pickup does not stack: it restarts the time and keeps the
    // marker that is already there.
    powerBuff = Constant::POWER_BUFF;
    powerBuffStartTime = engine::Time::Now();
    if (!powerObj) {
        const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
        const engine::Template* logo = rc ? rc->powerLogo : nullptr;
        engine::Transform* self = playerTransform.get();
        if (logo && self) {
            const engine::Vec3 above = self->position() + self->up() * 2.0f;
            engine::Object* marker = engine::Object::Instantiate(logo, above, engine::Quaternion::Identity);
            // As a child of the player, the marker follows every move.
            if (marker) marker->transform().SetParent(self);
            powerObj = marker;
        } else {
            engine::Log("Player: no power marker template");
        }
    }
    // EnegyArmor keeps its look here and in ChangeToNormalState; the two conditions have to match,
    // or a buff would leave its traces behind.
    if (avatarType != AvatarType::EnegyArmor) {
        // The cap glows in the suit's colour.
        engine::Object* suit = ModelChild("Avatar_Suit");
        const AlphaAnimationScript* glow = suit ? suit->GetComponent<AlphaAnimationScript>() : nullptr;
        // Without a glow component the tint is null, and SetSuitLook then changes the shader but
        // not the colour.
        SetSuitLook("iPhone/SolidTextureBright", glow ? &glow->startColor : nullptr);
        SetGlow(suit, true);
        SetGlow(ModelChild("Avatar_Cap"), true);
    }
}

void Player::ChangeToNormalState() {
    powerBuff = 1.0f;
    if (avatarType != AvatarType::EnegyArmor) {
        const engine::Color normal{0.8f, 0.8f, 0.8f, 1.0f};
        SetSuitLook("iPhone/SolidTexture", &normal);
        SetGlow(ModelChild("Avatar_Suit"), false);
        SetGlow(ModelChild("Avatar_Cap"), false);
    }
    // Init calls this too, when there is no marker yet. After the reset, the next buff creates a
    // new one.
    if (engine::Object* marker = powerObj.get()) engine::Object::Destroy(marker);
    powerObj.reset();
}

engine::Object* Player::ModelChild(std::string_view name) const {
    const engine::Transform* self = playerTransform.get();
    engine::Transform* child = self ? self->Find(name) : nullptr;
    return child ? &child->object() : nullptr;
}

void Player::SetSuitLook(std::string_view shader, const engine::Color* tint) {
    engine::Object* suit = ModelChild("Avatar_Suit");
    if (!suit) {
        engine::Log("Player: no \"Avatar_Suit\" on the character model");
        return;
    }
    // The suit is required and its absence logged above; a model without a cap just skips that
    // part.
    for (engine::Object* part : {suit, ModelChild("Avatar_Cap")}) {
        engine::Renderer* renderer = part ? part->GetComponent<engine::Renderer>() : nullptr;
        engine::Material* material = renderer ? renderer->material() : nullptr;
        if (!material) continue;
        material->SetShader(std::string(shader));
        if (tint) material->SetColor("_TintColor", *tint);
    }
}

void Player::UpdateNearestWayPoint() {
    const engine::Transform* self = playerTransform.get();
    if (!self) return;
    const engine::Vec3 position = self->position();
    // Also the search limit: a way point this far away or farther is never chosen.
    float best = 99999.0f;
    for (engine::Object* point : engine::Object::FindAllWithTag(TagName::WAYPOINT)) {
        auto* node = point->GetComponent<WayPointScript>();
        if (!node) continue;  // a tagged object that is no node cannot guide an enemy
        const engine::Vec3 toPoint = point->transform().position() - position;
        const float d = engine::Vector3::Magnitude(toPoint);
        // The cheap distance test comes before the ray, so only a point that could win is checked
        // for sight. With points at 8, 5 and 6, the one at 5 behind a wall, the 8 is taken, the 5
        // rejected and the 6 wins.
        if (d >= best) continue;
        // The ray starts half a unit up, so that it does not begin in the floor at the player's
        // feet.
        if (engine::Physics::Raycast(position + engine::Vec3(0, 0.5f, 0), toPoint, d, kWayPointMask))
            continue;
        // If no point is in sight, the one from the last search stays.
        nearestWayPoint = node;
        best = d;
    }
}

void Player::CheckBombSpot() {
    bombSpot.reset();
    GameScene* scene = Battle();
    if (!scene) return;
    // The loop does not stop at a match, because each spot needs its DoLogic; with several matches
    // the last one counts. A spot being installed stays current even if the check for being inside
    // fails.
    for (const std::shared_ptr<Dreadkin::BombSpot>& spot : scene->GetBombSpots()) {
        if (!spot) continue;
        spot->DoLogic();
        if (spot->CheckInSpot() || spot->isInstalling()) bombSpot = spot;
    }
}

void Player::SetTransparent(bool on) {
    engine::Object* suit = ModelChild("Avatar_Suit");
    engine::Renderer* renderer = suit ? suit->GetComponent<engine::Renderer>() : nullptr;
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (!material) return;
    if (on) {
        material->SetShader("iPhone/AlphaBlend_Color");
        // An alpha of 0.1 leaves the suit a tenth visible; the cap is not touched.
        material->SetColor("_TintColor", engine::Color(1.0f, 1.0f, 1.0f, 0.1f));
    } else {
        material->SetShader("iPhone/SolidTexture");
    }
}

// Null when Init got no model, so callers have to check; the same goes for the other model getters
// below.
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
// Holds only until the next search in DoLogic finds a visible way point, usually within about a
// second.
void Player::SetNearestWayPoint(WayPointScript* wayPoint) {
    nearestWayPoint = wayPoint;
}
BaseCameraScript* Player::GetGameCamera() const {
    return gameCamera.get();
}
bool Player::BattlePlaying() const {
    const GameScene* scene = Battle();
    return scene && scene->PlayingState() == PlayingState::GamePlaying;
}

}  // namespace Dreadkin

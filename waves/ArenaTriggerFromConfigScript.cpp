/*
 * Runs a level as a chain of coroutines: Start launches BattleSequence, which steps through waves
 * and rounds, awaits SpawnEntry for one entry after another, and awaits Win once the field is
 * empty. SpawnEntry picks a grave or the doors, gets a body from SpawnObject and pairs it with the
 * logic object from MakeEnemy. The scene's enemy table is the shared state: spawning adds to it,
 * and its size drives the enemy limit and the waits between waves. Frames can pass at a wait, so
 * code that needs the scene after one looks it up again.
 */
#include "waves/ArenaTriggerFromConfigScript.hpp"

#include <fmt/format.h>

#include <string>

#include "battle/BattleHud.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Math.hpp"
#include "core/ResourceConfigScript.hpp"
#include "core/Weapon.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "enemies/Boomer.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/Hunter.hpp"
#include "enemies/Nurse.hpp"
#include "enemies/Swat.hpp"
#include "enemies/Tank.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "waves/GameParametersXML.hpp"

namespace {

using Dreadkin::EnemyType;
using Dreadkin::GameApp;
using Dreadkin::SpawnFromType;

// Only graves closer than this (squared distance) count as in reach of the player.
constexpr float kGraveReachSqr = 99999.0f;
constexpr float kSpawnGap = 0.3f;  // seconds between two spawns of an entry
constexpr float kGraveRockDrop = 0.3f;
constexpr float kTankLift = 2.0f;
constexpr float kWinPause = 4.0f;
constexpr float kNewItemPanelTime = 4.0f;
constexpr float kFadeTime = 1.5f;

// Indexed by the kind's numeric value, so the list has to stay in the order of those values; a
// value past its end reads "enemy".
const char* KindName(EnemyType kind) {
    static constexpr const char* kNames[] = {"zombie", "nurse", "tank", "hunter", "boomer", "swat"};
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(kNames) ? kNames[index] : "enemy";
}

std::size_t Slot(EnemyType kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

void ArenaTriggerFromConfigScript::Start() {
    StartRoutine(BattleSequence());
}

void ArenaTriggerFromConfigScript::Update() {
    const float now = engine::Time::Now();
    if (now - lastUpdateTime >= spawnSpeed) lastUpdateTime = now;
}

// Large groups of zombies and nurses get elites at fixed places, small ones by chance: 10 zombies
// make numbers 4 and 9 elite, 8 nurses make 3 and 7, while 4 zombies roll for each. Tanks and
// hunters roll only from levels 21 and 16 on.
bool ArenaTriggerFromConfigScript::EliteSpawn(EnemyType eType, int spawnNum, int index) {
    using Dreadkin::Math;
    const int level = GameApp::GetInstance().GetGameState().LevelNum();
    switch (eType) {
        case EnemyType::E_ZOMBIE:
            return spawnNum > 4 ? index % 5 == 4 : Math::RandomRate(5.0f);
        case EnemyType::E_NURSE:
            return spawnNum > 3 ? index % 4 == 3 : Math::RandomRate(10.0f);
        case EnemyType::E_TANK:
            return level >= 21 && Math::RandomRate(50.0f);
        case EnemyType::E_HUNTER:
            return level >= 16 && Math::RandomRate(30.0f);
        case EnemyType::E_BOOMER:
            return Math::RandomRate(10.0f);
        case EnemyType::E_SWAT:
            return Math::RandomRate(15.0f);
    }
    return false;
}

engine::Transform* ArenaTriggerFromConfigScript::CalculateGravePosition(
    const engine::Transform* playerTrans) {
    if (!playerTrans) return nullptr;
    const engine::Vec3 from = playerTrans->position();
    engine::Transform* nearest = nullptr;
    // Starting from the reach limit lets one comparison do both the range check and the search for
    // the minimum: a grave 300 units away (90000) can be taken, one 400 away (160000) cannot.
    float nearestSqr = kGraveReachSqr;
    for (engine::Object* grave : engine::Object::FindAllWithTag(Dreadkin::TagName::GRAVE)) {
        const float sqr = engine::Vector3::SqrMagnitude(grave->transform().position() - from);
        if (sqr < nearestSqr) {
            nearestSqr = sqr;
            nearest = &grave->transform();
        }
    }
    return nearest;
}

std::shared_ptr<Dreadkin::Enemy> ArenaTriggerFromConfigScript::MakeEnemy(EnemyType eType) {
    switch (eType) {
        case EnemyType::E_ZOMBIE:
            return std::make_shared<Dreadkin::Zombie>();
        case EnemyType::E_NURSE:
            return std::make_shared<Dreadkin::Nurse>();
        case EnemyType::E_BOOMER:
            return std::make_shared<Dreadkin::Boomer>();
        case EnemyType::E_SWAT:
            return std::make_shared<Dreadkin::Swat>();
        case EnemyType::E_TANK:
            return std::make_shared<Dreadkin::Tank>();
        case EnemyType::E_HUNTER:
            return std::make_shared<Dreadkin::Hunter>();
    }
    return nullptr;
}

// Counts 0 without a scene, so the loops that wait for an empty field end instead of spinning on
// after the scene is gone.
std::size_t ArenaTriggerFromConfigScript::EnemyCount() const {
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    return scene ? scene->GetEnemies().size() : 0;
}

engine::Routine ArenaTriggerFromConfigScript::BattleSequence() {
    // By the next frame the battle scene's GameScene exists.
    co_await engine::NextFrame{};

    GameApp& app = GameApp::GetInstance();
    spawnSpeed = 2.0f - 0.1f * static_cast<float>(waveNum);
    timeBetweenWaves = 1.0f;
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    if (!scene) {
        engine::Log("ArenaTriggerFromConfigScript: no battle scene, no waves are run");
        co_return;
    }
    scene->SetArenaTrigger(this);
    doors.clear();
    for (engine::Object* door : engine::Object::FindAllWithTag("Door"))
        doors.emplace_back(door);
    doorCount = static_cast<int>(doors.size());
    // The first wave has no predecessor, so the wait at the top of the loop measures from here if
    // enemies are already present.
    waveStartTime = engine::Time::Now();
    Dreadkin::GameParametersXML paramXML;
    spawnConfigInfo = paramXML.Load({}, app.GetGameState().LevelNum());
    const Dreadkin::GlobalConfig* global = app.GetGameConfig().GetGlobalConfig();
    enemyLimit = global ? global->enemyLimit : 0;
    // A document without a limit must not hold every spawn back for good.
    if (enemyLimit <= 0)
        engine::Log(fmt::format("ArenaTriggerFromConfigScript: enemyLimit {} means no limit", enemyLimit));
    waveNum = 0;
    roundNum = 0;
    scene->SetArenaTrigger(this);
    engine::Log(fmt::format("wave num:{}", spawnConfigInfo.Waves().size()));

    for (const Dreadkin::Wave& wave : spawnConfigInfo.Waves()) {
        // A wave whose enemies are never all killed still ends in the end.
        while (EnemyCount() > 0 && engine::Time::Now() - waveStartTime < Dreadkin::Constant::MAX_WAVE_TIME)
            co_await engine::NextFrame{};
        ++waveNum;
        // Taken before the intermissions, so MAX_WAVE_TIME covers the pauses and the spawning as
        // well as the fight that follows.
        waveStartTime = engine::Time::Now();
        scene = Dreadkin::GameScene::Current();
        if (!scene) co_return;
        scene->CalculateDifficultyFactor(app.GetGameState().LevelNum());
        engine::Log(fmt::format("Wave {}", waveNum));
        scene->SetBonusWeapon(nullptr);
        app.SetDebugInfo("");
        co_await engine::Seconds{wave.Intermission()};
        for (const Dreadkin::Round& round : wave.Rounds()) {
            ++roundNum;
            engine::Log(fmt::format("Round {}", roundNum));
            co_await engine::Seconds{round.Intermission()};
            // Entries are awaited one by one, so a later entry starts only when the one before it
            // has spawned or skipped its last enemy.
            for (const Dreadkin::EnemyInfo& info : round.EnemyInfos())
                co_await SpawnEntry(info);
        }
    }
    // Unlike the wait between waves this one has no time limit: the level is not won while a
    // single enemy is left in the table.
    while (EnemyCount() > 0)
        co_await engine::NextFrame{};
    co_await Win();
}

// The entry is taken by value, so the coroutine keeps its own copy across its waits.
engine::Routine ArenaTriggerFromConfigScript::SpawnEntry(Dreadkin::EnemyInfo info) {
    const EnemyType kind = info.EType();
    const int count = info.Count();
    SpawnFromType from = info.From();
    if (count <= 0) co_return;
    // Makes one enemy and throws it away just to test the kind, before a grave is sought or a body
    // is created. Past this point MakeEnemy(kind) gives an object, which the loop below relies on.
    if (!MakeEnemy(kind)) {
        engine::Log(fmt::format("ArenaTriggerFromConfigScript: enemy kind {} unknown, {} skipped",
                                static_cast<int>(kind), count));
        co_return;
    }

    // Looks the player up through the current scene on each call, and gives null when either is
    // absent.
    const auto playerTransform = [] {
        Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
        Dreadkin::Player* player = scene ? scene->GetPlayer() : nullptr;
        return player ? player->GetTransform() : nullptr;
    };
    // One grave for the whole entry; without one in reach, or without doors, the other kind stands in
    // so that the wave still ends.
    engine::Handle<engine::Transform> grave;
    if (from == SpawnFromType::Grave) {
        grave = CalculateGravePosition(playerTransform());
        if (!grave && doorCount > 0) {
            engine::Log(
                fmt::format("ArenaTriggerFromConfigScript: no grave in reach, {} {} come through doors",
                            count, KindName(kind)));
            from = SpawnFromType::Door;
        }
    } else if (doorCount == 0) {
        grave = CalculateGravePosition(playerTransform());
        if (grave) {
            engine::Log(fmt::format("ArenaTriggerFromConfigScript: no door, {} {} come out of a grave", count,
                                    KindName(kind)));
            from = SpawnFromType::Grave;
        }
    }
    // Tests the source finally chosen. An entry meant for a grave with no grave and no doors is
    // still marked Grave here and is skipped; one meant for doors that found a grave instead has
    // been switched and goes on.
    if (from == SpawnFromType::Grave ? !grave : doorCount == 0) {
        engine::Log(fmt::format("ArenaTriggerFromConfigScript: no grave in reach and no door, {} {} skipped",
                                count, KindName(kind)));
        co_return;
    }

    for (int i = 0; i < count; ++i) {
        // Decided by the place in the entry, before the wait for room; a skipped enemy still uses
        // up its number, so the fixed elite places do not shift.
        const bool elite = EliteSpawn(kind, count, i);
        // The limit is tested for being positive first, so the cast never turns a negative number
        // into a huge one.
        while (enemyLimit > 0 && EnemyCount() >= static_cast<std::size_t>(enemyLimit))
            co_await engine::NextFrame{};

        engine::Vec3 position;
        if (from == SpawnFromType::Grave) {
            // The handle is tested again for each enemy because the grave can disappear during the
            // waits of this loop.
            if (!grave) {
                engine::Log(
                    "ArenaTriggerFromConfigScript: the grave is gone, the rest of the entry is skipped");
                co_return;
            }
            const engine::Vec3 scale = grave->localScale();
            // Spreads the enemies over the grave's own area, up to half its scale to either side:
            // a scale.x of 2 gives offsets from -1 to 1. The height stays that of the grave.
            position =
                grave->position() + engine::Vec3(engine::Random::Range(-0.5f * scale.x, 0.5f * scale.x), 0.0f,
                                                 engine::Random::Range(-0.5f * scale.z, 0.5f * scale.z));
            if (const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
                rc && rc->graveRock)
                engine::Object::Instantiate(rc->graveRock, position - engine::Vec3(0, kGraveRockDrop, 0),
                                            engine::Quaternion::Identity);
        } else {
            engine::Object* door = NextDoor();
            if (!door) {
                engine::Log("ArenaTriggerFromConfigScript: a door is gone, one enemy is skipped");
                // Skips the spawn gap too, so the next enemy tries the next door without that
                // pause.
                continue;
            }
            position = door->transform().position();
        }

        Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
        // SpawnObject uses the current scene without a check of its own, so the scene has to be
        // tested first.
        engine::Object* enemyObject = scene ? SpawnObject(kind, elite, position) : nullptr;
        // A null enemy never enters the EnemyTable.
        if (!enemyObject) {
            engine::Log(fmt::format("ArenaTriggerFromConfigScript: no {} object to spawn, one skipped",
                                    KindName(kind)));
            continue;
        }
        const int enemyID = scene->GetNextEnemyID();
        // The name is also the key in the enemy table, so it has to be unique: a repeated name
        // would replace the earlier enemy's entry.
        enemyObject->SetName(fmt::format("{}{}", Dreadkin::ConstData::ENEMY_NAME, enemyID));
        std::shared_ptr<Dreadkin::Enemy> enemy = MakeEnemy(kind);
        // The tank is raised along its own up axis before Init, so Init receives the body at its
        // final height.
        if (kind == EnemyType::E_TANK) {
            engine::Transform& t = enemyObject->transform();
            t.SetPosition(t.position() + t.up() * kTankLift);
        }
        enemy->SetIsElite(elite);
        enemy->Init(enemyObject);
        enemy->SetEnemyType(kind);
        enemy->SetName(enemyObject->name());
        if (from == SpawnFromType::Grave) enemy->SetInGrave(true);
        // The table takes over ownership and enemy is empty afterwards. From here the enemy counts
        // towards the limit and holds back the end of the level.
        scene->GetEnemies()[enemyObject->name()] = std::move(enemy);
        // The gap also follows the last enemy, so an entry of 5 takes at least 1.5 seconds when
        // none is skipped.
        co_await engine::Seconds{kSpawnGap};
    }
}

// Needs at least one door, which SpawnEntry makes sure of before it chooses doors. The index moves
// on even when the door is gone, so one lost door does not block the others; with 3 doors the
// order is 0, 1, 2, 0. It is not reset between entries.
engine::Object* ArenaTriggerFromConfigScript::NextDoor() {
    engine::Object* door = doors[static_cast<std::size_t>(currentDoorIndex)].get();
    if (++currentDoorIndex >= doorCount) currentDoorIndex = 0;
    return door;
}

// An elite with a template of its own is instantiated directly; otherwise the body comes from the
// kind's pool and is put on the enemy layer here. An elite without a template therefore wears the
// ordinary body, while SpawnEntry still marks its logic as elite.
engine::Object* ArenaTriggerFromConfigScript::SpawnObject(EnemyType kind, bool elite,
                                                          const engine::Vec3& position) {
    GameApp& app = GameApp::GetInstance();
    const ResourceConfigScript* rc = app.GetResourceConfig();
    const engine::Template* eliteTemplate = rc ? rc->enemy_elite[Slot(kind)] : nullptr;
    if (elite && eliteTemplate)
        return engine::Object::Instantiate(eliteTemplate, position, engine::Quaternion::Identity);
    Dreadkin::ObjectPool* pool = Dreadkin::GameScene::Current()->GetEnemyPool(kind);
    engine::Object* pooled = pool ? pool->CreateObject(position, engine::Quaternion::Identity) : nullptr;
    if (pooled) pooled->SetLayer(Dreadkin::PhysicsLayer::ENEMY);
    return pooled;
}

engine::Routine ArenaTriggerFromConfigScript::Win() {
    GameApp& app = GameApp::GetInstance();
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    if (!scene) co_return;
    Dreadkin::GameState& state = app.GetGameState();
    scene->SetPlayingState(Dreadkin::PlayingState::GameWin);

    // Copied before RaiseLevel, so the unlock, the achievements, the score and the log all refer
    // to the level just won.
    const int level = state.LevelNum();
    Dreadkin::Weapon* bonus = nullptr;
    if (const Dreadkin::WeaponConfig* unlock = app.GetGameConfig().GetUnLockWeapon(level)) {
        // Only a weapon that is still locked becomes the bonus. Winning with the weapon already
        // unlocked leaves bonus null, and no new-item panel is shown.
        for (const auto& weapon : state.GetWeapons())
            if (weapon->Name() == unlock->name && weapon->Exist() == Dreadkin::WeaponExistState::Locked) {
                weapon->SetExist(Dreadkin::WeaponExistState::Unlocked);
                bonus = weapon.get();
                break;
            }
    }
    scene->SetBonusWeapon(bonus);
    state.Achievement().CheckAchievemnet_Survivior(level);
    state.Achievement().CheckAchievemnet_LastSurvivior(level);
    state.Achievement().SubmitScore(level);
    // The level goes up before the save, so the saved state holds both the new level and the
    // unlocked weapon.
    state.RaiseLevel();
    app.Save();
    engine::Log(bonus ? fmt::format("Level {} won, {} unlocked", level, bonus->Name())
                      : fmt::format("Level {} won", level));

    co_await engine::Seconds{kWinPause};
    scene = Dreadkin::GameScene::Current();
    if (scene && scene->BonusWeapon()) {
        // The battle HUD owns the new-item panel; a scene without it still waits the panel's time.
        if (Dreadkin::BattleHud* hud = Dreadkin::BattleHud::Find()) {
            if (UIPanel* newItem = hud->GetPanel(NEW_ITEM)) newItem->Show();
        } else {
            engine::Log("ArenaTriggerFromConfigScript: no \"SceneGUI\", the new-item panel is skipped");
        }
        co_await engine::Seconds{kNewItemPanelTime};
    }
    if (FadeAnimationScript* fade = FadeAnimationScript::GetInstance()) {
        fade->animationSpeed = 1.0f;
        fade->StartFade(engine::Color::Clear(), engine::Color::Black());
    } else {
        engine::Log("ArenaTriggerFromConfigScript: no \"CameraFade\", the fade counts as done");
    }
    // The wait is a fixed time and does not ask the fade whether it has finished, so a slower
    // animationSpeed would need a longer kFadeTime.
    co_await engine::Seconds{kFadeTime};
    UIResourceMgr::GetInstance().UnloadAllUIMaterials();
    engine::Scenes::Load(Dreadkin::SceneName::MAP);
}

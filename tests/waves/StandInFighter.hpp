#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "GameFixture.hpp"
#include "GameRegistration.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "waves/ItemScript.hpp"
#include "waves/LootManagerScript.hpp"

namespace waves_test {

using namespace Dreadkin;

struct Spawn {
    std::string name;
    engine::Vec3 at;
};

// A shipped battle map (the arena unless told otherwise), fought by a stand-in player that cannot die: each
// frame it is healed, turned to the nearest enemy that has risen and its reticle laid on that enemy; it backs
// off one too close to be shot and holds the trigger while the enemy is in reach and sight. Between fights it
// steps onto what dropped. Enemies always drop something, so that there is loot to take.
class ArenaBattle : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        dreadkin_app::RegisterGame(*runtime);
        runtime->scenes().Register("MapUI",
                                   [this](engine::Runtime& rt) { mapRequestedAt = rt.clock().time(); });
    }

    GameScene& Scene() { return *GameScene::Current(); }
    Player& ThePlayer() { return *Scene().GetPlayer(); }
    float Now() const { return runtime->clock().time(); }

    void Start(int level, const char* map = "Dreadkin_Arena") {
        runtime->LoadSceneNow(map);
        runtime->Step(kDt);  // the battle exists; the director reads its level on the next frame
        GameApp::GetInstance().GetGameState().SetLevelNum(level);
        home = ThePlayer().GetTransform()->position();
        cashAtStart = GameApp::GetInstance().GetGameState().GetCash();
    }

    // One frame of the stand-in player, then the frame itself.
    void Frame() {
        GameScene& scene = Scene();
        Player& player = ThePlayer();
        player.GetFullyHealed();
        for (const auto& [name, enemy] : scene.GetEnemies()) {
            if (spawns.count(name)) continue;
            spawns[name] = {name, enemy->GetPosition()};
            if (auto* loot = enemy->EnemyObject()->GetComponent<LootManagerScript>()) loot->dropRate = 1.0f;
        }
        Enemy* target = NearestFightingEnemy();
        if (target)
            Aim(*target);
        else
            GatherLoot();
        // The trigger is held only while the enemy is in reach and in sight.
        const bool shoot = target && InSight(*target);
        if (shoot && !triggerHeld)
            runtime->input().TouchDown(kFireFinger, kFireStick);
        else if (!shoot && triggerHeld)
            runtime->input().TouchUp(kFireFinger);
        triggerHeld = shoot;
        runtime->Step(kDt);
        CountItems();
    }

    Enemy* NearestFightingEnemy() {
        Enemy* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        const engine::Vec3 from = ThePlayer().GetTransform()->position();
        for (const auto& [name, entry] : Scene().GetEnemies()) {
            auto* enemy = static_cast<Enemy*>(entry.get());
            if (enemy->GetState() == Enemy::DEAD_STATE || enemy->GetState() == Enemy::GRAVEBORN_STATE)
                continue;
            const float d = engine::Vector3::SqrMagnitude(enemy->GetPosition() - from);
            if (d < best) {
                best = d;
                nearest = enemy;
            }
        }
        return nearest;
    }

    bool InSight(Enemy& enemy) {
        const engine::Vec3 from = ThePlayer().GetTransform()->position();
        const engine::Vec3 to = enemy.GetPosition() + engine::Vec3(0, 1.0f, 0) - from;
        const float d = engine::Vector3::Magnitude(to);
        return d < kReach && !engine::Physics::Raycast(from, to, d, 1 << PhysicsLayer::WALL);
    }

    // Turns to the enemy and lays the reticle on it; backs off one that is too close to be shot.
    void Aim(Enemy& enemy) {
        BaseCameraScript* camera = Scene().GetCamera();
        engine::Transform& body = *ThePlayer().GetTransform();
        engine::Vec3 to = enemy.GetPosition() - body.position();
        to.y = 0.0f;
        if (engine::Vector3::Magnitude(to) < kCloseRange)
            ThePlayer().Move(engine::Vector3::Normalize(to) * -kBackOffStep);
        camera->angelH = engine::kRad2Deg * std::atan2(to.x, to.z);
        const engine::Camera* view = camera->object().GetComponent<engine::Camera>();
        const engine::Vec3 screen = view->WorldToScreenPoint(enemy.GetPosition() + engine::Vec3(0, 1.0f, 0));
        if (screen.z > 0.0f)
            camera->SetReticlePosition({screen.x, static_cast<float>(engine::Screen::Height()) - screen.y});
    }

    // Stands on the nearest item when no enemy fights, else at the start point.
    void GatherLoot() {
        engine::Transform& body = *ThePlayer().GetTransform();
        const engine::Vec3 from = body.position();
        std::optional<engine::Vec3> nearest;
        for (engine::Object* o : runtime->objects())
            if (o->GetComponent<ItemScript>() && !o->destroyRequested())
                if (!nearest || engine::Vector3::SqrMagnitude(o->transform().position() - from) <
                                    engine::Vector3::SqrMagnitude(*nearest - from))
                    nearest = o->transform().position();
        const engine::Vec3 to = nearest ? engine::Vec3(nearest->x, from.y, nearest->z) : home;
        if (engine::Vector3::Distance(to, from) > 0.01f) body.SetPosition(to);
    }

    void CountItems() {
        for (engine::Object* o : runtime->objects())
            if (o->GetComponent<ItemScript>()) itemsSeen.insert(o->serial());
    }
    std::size_t ItemsLeft() const {
        std::size_t left = 0;
        for (engine::Object* o : runtime->objects())
            if (o->GetComponent<ItemScript>() && !o->destroyRequested()) ++left;
        return left;
    }

    // Frames until the battle is won (or `seconds` have passed); the time of the win.
    std::optional<float> FightUntilWon(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end) {
            Frame();
            if (Scene().PlayingState() == PlayingState::GameWin) return Now();
        }
        return std::nullopt;
    }

    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr int kFireFinger = 1;
    // The muzzle sits ahead of the body: an enemy nearer than this cannot be hit.
    static constexpr float kCloseRange = 2.5f;
    static constexpr float kBackOffStep = 0.15f;
    static constexpr float kReach = 15.0f;
    static constexpr engine::Vec2 kFireStick{852, 110};
    bool triggerHeld = false;
    std::map<std::string, Spawn> spawns;
    std::set<std::uint64_t> itemsSeen;
    engine::Vec3 home{0, 0, 0};
    int cashAtStart = 0;
    std::optional<float> mapRequestedAt;
};

}  // namespace waves_test

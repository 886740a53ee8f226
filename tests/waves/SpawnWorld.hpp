#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BattleFixture.hpp"
#include "battle/DamageProperty.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Handle.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "waves/EnemySpawnScript.hpp"

namespace waves_test {

// The flat battle map with scene-placed spawners: the zombie, nurse and tank slots hold a plain model on
// layer 12 and the wood-box set is one plain box, so that what the spawners do is all there is to see.
class SpawnWorld : public test_support::BattleFixture {
protected:
    static constexpr int kPlainLayer = 12;

    void SetUp() override {
        BattleFixture::SetUp();
        runtime->resources().AddTemplate("PlainEnemy", [](engine::Runtime& rt) {
            engine::Object* o = rt.CreateObject("PlainEnemy");
            o->SetLayer(kPlainLayer);
            return o;
        });
        runtime->resources().AddTemplate("PlainBoxes", [](engine::Runtime& rt) {
            engine::Object* set = rt.CreateObject("PlainBoxes");
            engine::Object* box = rt.CreateObject("PlainBox");
            box->SetTag("WoodBox");
            box->transform().SetParent(&set->transform());
            return set;
        });
    }

    // Loads the map under `seed`, with a fresh log; `build` places the spawners before the first frame. On
    // return the battle runs and every spawner has started (the points have decided whether they stay on).
    void Enter(std::uint32_t seed, const std::function<void()>& build) {
        runtime->log().ClearCaptured();
        engine::Random::Seed(seed);
        runtime->LoadSceneNow("Dreadkin_Flat");
        auto* rc = engine::Object::Find("ResourceConfig")->GetComponent<ResourceConfigScript>();
        for (std::size_t kind = 0; kind < 3; ++kind)
            rc->enemy[kind] = runtime->resources().GetTemplate("PlainEnemy");
        rc->woodBoxes = runtime->resources().GetTemplate("PlainBoxes");
        points.clear();
        build();
        StepFrames(2);
        TakeTheBattlesPlayer();
    }

    // The first seed from 1 on under which `wanted` holds once the points have rolled; the battle is left
    // running under it.
    std::uint32_t EnterWhere(const std::function<void()>& build, const std::function<bool()>& wanted) {
        for (std::uint32_t seed = 1; seed < 500; ++seed) {
            Enter(seed, build);
            if (wanted()) return seed;
        }
        ADD_FAILURE() << "no seed gives the wanted spawn points";
        return 0;
    }
    bool AllOn() const {
        for (const auto& point : points)
            if (!point || point->Disabled()) return false;
        return true;
    }

    EnemySpawnScript* AddPoint(const std::string& name, Dreadkin::EnemyType kind, const engine::Vec3& at) {
        engine::Object* o = runtime->CreateObject(name);
        o->transform().SetPosition(at);
        auto* point = o->AddComponent<EnemySpawnScript>();
        point->enemyType = kind;
        points.push_back(point);
        return point;
    }

    // Deaths as a weapon deals them: far more damage than any hit points.
    static void Kill(Dreadkin::Enemy& enemy) {
        Dreadkin::DamageProperty dp;
        dp.damage = 1.0e6f;
        enemy.OnHit(dp, Dreadkin::WeaponType::NoGun, false);
    }
    // The enemies of the table that have not died, in the table's order.
    std::vector<Dreadkin::Enemy*> Alive() {
        std::vector<Dreadkin::Enemy*> alive;
        for (const auto& [name, enemy] : Scene().GetEnemies())
            if (!enemy->IsDead()) alive.push_back(static_cast<Dreadkin::Enemy*>(enemy.get()));
        return alive;
    }
    // The enemy of the table under that name, as the enemies' side sees it; null when there is none.
    Dreadkin::Enemy* EnemyByID(std::string_view id) {
        return static_cast<Dreadkin::Enemy*>(Scene().GetEnemyByID(id));
    }
    float Now() const { return runtime->clock().time(); }
    int ObjectsNamed(const std::string& name) const {
        int count = 0;
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested()) ++count;
        return count;
    }

    // Those of the battle now; a point destroyed since reads as null.
    std::vector<engine::Handle<EnemySpawnScript>> points;
};

}  // namespace waves_test

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/DamageProperty.hpp"
#include "battle/GameScene.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyState.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"
#include "waves/WoodBoxScript.hpp"

namespace test_support {

// An enemy that stands where it is put, loses the damage it takes and keeps a record of its hits. Its
// model is its own aim point. It never steps, so it never lies down dead by itself.
class StandingEnemy : public Dreadkin::Enemy {
public:
    struct Hit {
        float damage;
        Dreadkin::WeaponType type;
        bool critical;
        engine::Vec3 force;
    };
    explicit StandingEnemy(engine::Object* model, float hitPoints = 1e6f) {
        enemyObject = model;
        enemyTransform = &model->transform();
        aimedTransform = &model->transform();
        collider = model->GetComponent<engine::Collider>();
        hp = hitPoints;
        SetState(&alive);
    }
    void OnHit(Dreadkin::DamageProperty& dp, Dreadkin::WeaponType type, bool critical) override {
        hits.push_back({dp.damage, type, critical, dp.hitForce});
        hp -= dp.damage;
    }
    void DoLogic(float) override {}
    float TotalDamage() const {
        float total = 0.0f;
        for (const Hit& hit : hits)
            total += hit.damage;
        return total;
    }

    std::vector<Hit> hits;

private:
    struct Alive : Dreadkin::EnemyState {};
    Alive alive;
};

// A standing enemy on a 1 x 2 x 1 box on the enemy layer at `at`, registered in the battle's table
// under `name` (an "E_" name, as the weapons find enemies by their object's name).
inline StandingEnemy& AddStandingEnemy(Dreadkin::GameScene& battle, const std::string& name,
                                       const engine::Vec3& at, float hitPoints = 1e6f) {
    engine::Object* model = engine::Object::Create(name);
    model->SetLayer(9);
    model->transform().SetPosition(at);
    model->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    auto enemy = std::make_shared<StandingEnemy>(model, hitPoints);
    battle.GetEnemies()[name] = enemy;
    return *enemy;
}

// A 1 x 1 x 1 wood box standing on `at` (its position at its bottom, as the shipped boxes; tagged, on the
// wood-box layer, with its behaviour and `hitPoints`) that the battle takes into its list of wood boxes;
// the battle's own falling boxes are not brought in.
inline WoodBoxScript& AddWoodBox(Dreadkin::GameScene& battle, const std::string& name, const engine::Vec3& at,
                                 float hitPoints = 1000.0f) {
    engine::Object* box = engine::Object::Create(name);
    box->SetTag("WoodBox");
    box->SetLayer(19);
    box->transform().SetPosition(at);
    box->AddComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
    auto* script = box->AddComponent<WoodBoxScript>();
    script->hp = hitPoints;
    ResourceConfigScript* rc = Dreadkin::GameApp::GetInstance().GetResourceConfig();
    const engine::Template* falling = rc->woodBoxes;
    rc->woodBoxes = nullptr;
    battle.RefreshWoodBoxes();
    rc->woodBoxes = falling;
    return *script;
}

}  // namespace test_support

#include "weapons/ProjectileScript.hpp"

#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Collider.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Time.hpp"

using Dreadkin::WeaponType;

namespace {
constexpr float kFlightStep = 0.03f;
// Where a splash lies when no floor is found below it: just above the battle maps' floor.
constexpr float kFallbackSplashHeight = 10000.199f;

// The player's model: the scene object named "Player"; null when there is none.
engine::Transform* FindPlayerModel() {
    engine::Object* model = engine::Object::Find("Player");
    return model ? &model->transform() : nullptr;
}
}  // namespace

void ProjectileScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<ProjectileScript>("ProjectileScript")
        .Field("dir", &ProjectileScript::dir)
        .Field("hitForce", &ProjectileScript::hitForce)
        .Field("explodeRadius", &ProjectileScript::explodeRadius)
        .Field("flySpeed", &ProjectileScript::flySpeed)
        .Field("speed", &ProjectileScript::speed)
        .Field("life", &ProjectileScript::life)
        .Field("damage", &ProjectileScript::damage)
        .Field("gunType", &ProjectileScript::gunType);
}

void ProjectileScript::Start() {
    rConf = Dreadkin::GameApp::GetInstance().GetResourceConfig();
    if (const ResourceConfigScript* config = rConf.get()) {
        resObject = config->projectile;
        smallExplodeObject = config->salivaExplosion;
        explodeObject = config->rocketExlposion;
        laserHitObject = config->laserHit;
    }
    proTransform = &transform();
    createdTime = engine::Time::Now();
    lastCheckPosTime = createdTime;
    lastPos = transform().position();
}

void ProjectileScript::Update() {
    deltaTime += engine::Time::Delta();
    if (deltaTime < kFlightStep) return;
    const float t = deltaTime;
    engine::Transform& own = transform();
    if (gunType == WeaponType::NurseSaliva) {
        speed += engine::Vector3::Up * engine::Physics::gravity().y * t;
        own.Translate(speed * t, engine::Space::World);
        own.LookAt(own.position() + speed * 10.0f);
    }
    if (engine::Time::Now() - createdTime > life) engine::Object::Destroy(&object());
    deltaTime = 0.0f;
}

void ProjectileScript::OnTriggerEnter(engine::Collider& other) {
    if (gunType == WeaponType::NurseSaliva) SalivaContact(other);
}

void ProjectileScript::SalivaContact(engine::Collider& other) {
    // The spit flies through enemies.
    if (other.object().layer() == Dreadkin::PhysicsLayer::ENEMY) return;
    const engine::Vec3 position = transform().position();
    float y = kFallbackSplashHeight;
    if (auto floor = engine::Physics::Raycast(position + engine::Vector3::Up, engine::Vector3::Down, 100.0f,
                                              1 << Dreadkin::PhysicsLayer::FLOOR))
        y = floor->point.y + 0.1f;
    const engine::Vec3 splash(position.x, y, position.z);
    engine::Object::Instantiate(smallExplodeObject, splash, engine::Quaternion::Identity);
    const ResourceConfigScript* config = rConf.get();
    engine::Object::Instantiate(config ? config->nurseSaliva : nullptr, splash,
                                engine::Quaternion::Euler(270.0f, 0.0f, 0.0f));
    engine::Object::Destroy(&object());

    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    Dreadkin::Player* player = scene ? scene->GetPlayer() : nullptr;
    engine::Transform* model = FindPlayerModel();
    if (player && model &&
        engine::Vector3::SqrMagnitude(model->position() - position) < explodeRadius * explodeRadius)
        player->OnHit(damage);
}

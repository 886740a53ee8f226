#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameRegistration.hpp"
#include "battle/GameScene.hpp"
#include "battle/GameScript.hpp"
#include "battle/Player.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ObjectPool.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace bench_support {

inline constexpr float kFloor = 10000.1f;
inline constexpr float kFrame = 1.0f / 60.0f;

// Where an enemy of a chase starts, and of which kind it is made.
struct Start {
    Dreadkin::EnemyType type;
    engine::Vec3 at;
    std::function<std::shared_ptr<Dreadkin::Enemy>()> make;
};

// The arena with the player standing at `player` and the enemies of `starts` registered as a spawner
// does; the wave director is switched off, so that only these enemies fight. `prepare` may set up the
// progress (the loadout) before the battle starts.
struct ArenaChase {
    ArenaChase(const std::vector<Start>& starts, const engine::Vec3& player = {0, 0, -20},
               const std::function<void(Dreadkin::GameState&)>& prepare = {})
        : runtime(Options()) {
        using namespace Dreadkin;
        GameApp::ResetInstanceForTests();
        dreadkin_app::RegisterGame(runtime);
        runtime.LoadSceneNow("Dreadkin_Arena");
        if (engine::Object* director = engine::Object::Find("ArenaTrigger")) director->SetActive(false);
        if (!engine::Object::Find("ResourceConfig"))
            engine::Object::Instantiate(runtime.resources().GetTemplate("ResourceConfig"));
        if (!engine::Object::Find("GameApp")) runtime.CreateObject("GameApp")->AddComponent<GameScript>();
        if (prepare) {
            GameApp::GetInstance().Init();
            prepare(GameApp::GetInstance().GetGameState());
        }
        runtime.Step(kFrame);
        GameScene& scene = *GameScene::Current();
        // The player finds its nearest way point within a second.
        engine::Transform& model = *scene.GetPlayer()->GetTransform();
        model.SetPosition({player.x, model.position().y, player.z});
        for (int i = 0; i < 70; ++i)
            runtime.Step(kFrame);

        for (const Start& start : starts) {
            engine::Object* copy =
                scene.GetEnemyPool(start.type)->CreateObject(start.at, engine::Quaternion::Identity);
            copy->SetLayer(9);
            const std::string name = "E_" + std::to_string(scene.GetNextEnemyID());
            copy->SetName(name);
            std::shared_ptr<Enemy> enemy = start.make();
            enemy->Init(copy);
            enemy->SetEnemyType(start.type);
            enemy->SetName(name);
            scene.GetEnemies()[name] = enemy;
        }
    }
    ~ArenaChase() { Dreadkin::GameApp::ResetInstanceForTests(); }
    ArenaChase(const ArenaChase&) = delete;
    ArenaChase& operator=(const ArenaChase&) = delete;

    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions options;
        options.logOutput = [](std::string_view) {};
        return options;
    }
    Dreadkin::GameScene& Battle() { return *Dreadkin::GameScene::Current(); }

    engine::Runtime runtime;
};

// `count` zombies spread out in rows north of the middle wall.
inline std::vector<Start> Zombies(int count) {
    std::vector<Start> starts;
    for (int i = 0; i < count; ++i)
        starts.push_back(
            {Dreadkin::EnemyType::E_ZOMBIE,
             {-22.0f + 4.5f * static_cast<float>(i % 10), kFloor, 4.0f + 5.0f * static_cast<float>(i / 10)},
             [] { return std::make_shared<Dreadkin::Zombie>(); }});
    return starts;
}

}  // namespace bench_support

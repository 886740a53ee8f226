/*
 * Supplies the worlds that wave and item tests run in, built in code instead of loaded from
 * shipped maps. BattleWorld registers templates and two scenes in SetUp, but the map itself is
 * made by BuildBattle when EnterBattle loads "Battle". A test therefore changes the configuration
 * text, positions, fade flag or hook before it calls EnterBattle, and afterwards steps frames and
 * reads the scene, the director or the time at which "MapUI" was loaded. ItemWorld starts the game
 * without a battle and has its floor, templates and weapons ready when SetUp ends.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameFixture.hpp"
#include "battle/BattleRegistration.hpp"
#include "battle/GameScene.hpp"
#include "battle/GameScript.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "effects/EffectsRegistration.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "enemies/EnemiesRegistration.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "engine/Time.hpp"
#include "waves/ArenaTriggerFromConfigScript.hpp"
#include "waves/ItemScript.hpp"
#include "waves/WavesRegistration.hpp"

namespace waves_test {

// A floor whose top is at 10000.1, on the floor layer.
inline engine::Object* MakeFloor(engine::Runtime& rt, const engine::Vec3& centre = {0, 9999.6f, 0},
                                 const engine::Vec3& size = {80, 1, 80}) {
    engine::Object* floor = rt.CreateObject("Floor");
    floor->SetLayer(15);
    floor->transform().SetPosition(centre);
    // With the default values the top is 9999.6 + 1 / 2 = 10000.1, the height the default doors
    // stand at. Passing another centre or height moves it.
    floor->transform().SetLocalScale(size);
    floor->AddComponent<engine::BoxCollider>();
    return floor;
}

// The game's configuration document `text` with its spawn table replaced by `levels` (the inner text of
// one EnemySpawns) and its enemy limit by `enemyLimit`.
inline std::string WithSpawnTable(std::string text, const std::string& levels, int enemyLimit = 20) {
    // Takes the first opening tag and the last closing one, so several tables in the text are all
    // replaced by the single new one.
    const std::size_t from = text.find("<EnemySpawns>");
    const std::size_t to = text.rfind("</EnemySpawns>");
    // A text that lacks either tag keeps its spawns. The replaced stretch includes the closing
    // tag, as the new text brings its own.
    if (from != std::string::npos && to != std::string::npos)
        text.replace(from, to + std::string_view("</EnemySpawns>").size() - from,
                     "<EnemySpawns>" + levels + "</EnemySpawns>");
    const std::size_t limit = text.find("enemyLimit=\"");
    // 12 is the length of enemyLimit=" with its quote, so limit + 12 is the first character of the
    // value and the search finds the quote that ends it. For a value of 8 one character is
    // replaced by 20. The text must contain the attribute, and its first occurrence is the one
    // changed.
    const std::size_t limitEnd = text.find('"', limit + 12);
    text.replace(limit + 12, limitEnd - limit - 12, std::to_string(enemyLimit));
    return text;
}

// A battle map built in code: floor, doors, graves, "GameApp", "CameraFade" and the wave director, with
// plain enemy templates. The scene "MapUI" records when it is loaded.
class BattleWorld : public test_support::GameFixture {
protected:
    // The result takes effect once it is assigned to configText, before EnterBattle.
    static std::string ConfigWithTable(const std::string& levels, int enemyLimit = 20) {
        return WithSpawnTable(ShippedConfigText(), levels, enemyLimit);
    }

    void SetUp() override {
        GameFixture::SetUp();
        Dreadkin::RegisterEnemiesKinds(runtime->content());
        Dreadkin::RegisterWavesKinds(runtime->content());
        Dreadkin::RegisterEffectsKinds(runtime->content());
        auto plain = [](std::string name, int layer = 0) {
            // Captures name and layer by value, because the runtime calls the factory long after
            // plain has returned and references to its parameters would dangle.
            return [name, layer](engine::Runtime& rt) {
                engine::Object* o = rt.CreateObject(name);
                o->SetLayer(layer);
                return o;
            };
        };
        runtime->resources().AddTemplate("TestEnemy", plain("TestEnemy"));
        runtime->resources().AddTemplate("EliteZombie", plain("EliteZombie", 12));
        runtime->resources().AddTemplate("Rock", plain("Rock"));
        // Each load overwrites the time, so the field holds that of the latest one.
        runtime->scenes().Register("MapUI", [this](engine::Runtime& rt) { mapLoadedAt = rt.clock().time(); });
        // The map is built anew on each load from the fields as they stand at that moment.
        runtime->scenes().Register("Battle", [this](engine::Runtime& rt) { BuildBattle(rt); });
    }

    void BuildBattle(engine::Runtime& rt) {
        // Comes first because the resource configuration it returns is filled in by the lines that
        // follow.
        ResourceConfigScript& rc = StartGame(configText);
        // All six kinds share one template, so the kind of a spawned enemy cannot be told from its
        // template.
        for (std::size_t kind = 0; kind < 6; ++kind)
            rc.enemy[kind] = rt.resources().GetTemplate("TestEnemy");
        rc.enemy_elite[0] = rt.resources().GetTemplate("EliteZombie");
        rc.graveRock = rt.resources().GetTemplate("Rock");
        // Runs with the game started and the templates set, but before the floor, "GameApp" or the
        // director exist, so a test can still change the state that the battle starts from.
        if (beforeBattle) beforeBattle();
        MakeFloor(rt);
        for (const engine::Vec3& at : doorPositions) {
            engine::Object* door = rt.CreateObject("Door");
            door->SetTag("Door");
            door->transform().SetPosition(at);
        }
        for (const engine::Vec3& at : gravePositions) {
            engine::Object* grave = rt.CreateObject("Grave");
            grave->SetTag("Grave");
            grave->transform().SetPosition(at);
            // A grave reaches 4 / 2 = 2 to either side in x and 2 / 2 = 1 in z, which bounds where
            // an enemy from it may appear.
            grave->transform().SetLocalScale({4, 1, 2});
        }
        rt.CreateObject("GameApp")->AddComponent<GameScript>();
        if (withFade) {
            auto* fade = rt.CreateObject("CameraFade")->AddComponent<FadeAnimationScript>();
            fade->startColor = engine::Color::Clear();
        }
        // Added last, when the doors, the graves and the optional fade are already in the scene.
        director = rt.CreateObject("WaveDirector")->AddComponent<ArenaTriggerFromConfigScript>();
    }

    // Loads the map and steps until the director has read its table.
    void EnterBattle() {
        runtime->LoadSceneNow("Battle");
        StepFrames(2);
    }
    Dreadkin::GameApp& App() { return Dreadkin::GameApp::GetInstance(); }
    // Needs a current GameScene, so this and the two helpers below are for use after EnterBattle.
    Dreadkin::GameScene& Scene() { return *Dreadkin::GameScene::Current(); }
    Dreadkin::GameScene::EnemyTable& Enemies() { return Scene().GetEnemies(); }
    // Every entry of the table is an Enemy; null for a name that is not registered.
    Dreadkin::Enemy* EnemyByID(std::string_view id) {
        // A static_cast of a null pointer stays null, so an unknown name passes through.
        return static_cast<Dreadkin::Enemy*>(Scene().GetEnemyByID(id));
    }
    float Now() const { return runtime->clock().time(); }
    // Steps frames of `dt` until `done` holds or `seconds` of game time have passed; whether it held.
    template <class Pred>
    bool StepUntil(Pred done, float seconds, float dt = 1.0f / 60.0f) {
        const float end = Now() + seconds;
        // The condition is tested before the time, so one that already holds costs no frame and
        // one met by the last frame still counts. The limit must be exceeded, not just reached:
        // with 1 second and steps of 0.25, the clock stands at the limit after four frames and a
        // fifth is run before the answer is false.
        while (!done()) {
            if (Now() > end) return false;
            runtime->Step(dt);
        }
        return true;
    }

    std::string configText = ShippedConfigText();
    std::vector<engine::Vec3> doorPositions{{10, 10000.1f, 0}, {-10, 10000.1f, 0}};
    // Empty by default, so a map has graves only if the test lists them.
    std::vector<engine::Vec3> gravePositions;
    bool withFade = true;
    std::function<void()> beforeBattle;
    // A handle can still be tested after the director's object is gone, where a plain pointer
    // would dangle.
    engine::Handle<ArenaTriggerFromConfigScript> director;
    // Stays empty until "MapUI" is loaded, so it also tells whether the battle was left.
    std::optional<float> mapLoadedAt;
};

// The game started without a battle map: a floor, the item and debris templates set on
// "ResourceConfig", and the weapons of a new game.
class ItemWorld : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Dreadkin::RegisterWavesKinds(runtime->content());
        auto pickUp = [](std::string name) {
            return [name](engine::Runtime& rt) {
                engine::Object* o = rt.CreateObject(name);
                o->SetLayer(20);
                o->AddComponent<ItemScript>();
                // As a trigger the sphere reports who enters it instead of blocking the way.
                o->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
                return o;
            };
        };
        // Models are bare objects with a name, with neither script nor collider.
        auto model = [](std::string name) {
            return [name](engine::Runtime& rt) { return rt.CreateObject(name); };
        };
        ResourceConfigScript& rc = StartGame();
        const char* pickUps[] = {"HealthItem", "PowerItem", "GoldItem"};
        for (const char* name : pickUps)
            runtime->resources().AddTemplate(name, pickUp(name));
        const char* models[] = {"RifleAmmo", "ShotgunAmmo", "RocketAmmo", "GatlingAmmo",
                                "LaserAmmo", "MissileAmmo", "SawModel",   "Debris"};
        for (const char* name : models)
            runtime->resources().AddTemplate(name, model(name));
        // Looks templates up by name, so it has to run after both loops above have added them.
        auto get = [this](const char* name) { return runtime->resources().GetTemplate(name); };
        rc.itemHP = get("HealthItem");
        rc.itemPower = get("PowerItem");
        rc.itemGold = get("GoldItem");
        rc.itemAssaultGun = get("RifleAmmo");
        rc.itemShotGun = get("ShotgunAmmo");
        rc.itemRocketLauncer = get("RocketAmmo");
        rc.itemGatlin = get("GatlingAmmo");
        rc.itemLaser = get("LaserAmmo");
        rc.itemMissle = get("MissileAmmo");
        rc.saw = get("SawModel");
        rc.woodExplode = get("Debris");
        Dreadkin::GameApp::GetInstance().GetGameState().InitWeapons();
        MakeFloor(*runtime);
    }
    Dreadkin::GameApp& App() { return Dreadkin::GameApp::GetInstance(); }
    // Every live object of that name.
    std::vector<engine::Object*> All(std::string_view name) const {
        std::vector<engine::Object*> found;
        // An object marked for destruction can still be in the runtime's list, and counting it
        // would make a removed item look present.
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested()) found.push_back(o);
        return found;
    }
};

}  // namespace waves_test

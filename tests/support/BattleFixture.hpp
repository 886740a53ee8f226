#pragma once
#include <memory>
#include <string>

#include "GameFixture.hpp"
#include "battle/GameScene.hpp"
#include "battle/Player.hpp"
#include "core/GameTypes.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/GraphPathFinding.hpp"
#include "engine/Math.hpp"

namespace engine {
class Object;
}

namespace test_support {

// A kind with its protected state in reach of the tests.
template <class Kind>
class EnemyProbe : public Kind {
public:
    using Kind::attackDamage;
    using Kind::attacked;
    using Kind::attackFrequency;
    using Kind::criticalAttacked;
    using Kind::deadTime;
    using Kind::dir;
    using Kind::gotHitTime;
    using Kind::hp;
    using Kind::lastAttackTime;
    using Kind::lastReCheckPathTime;
    using Kind::lastTarget;
    using Kind::lootCash;
    using Kind::player;
    using Kind::runSpeed;
};

// A model from the battle's pool of `type` (or the elite template) at `position`, bound to `enemy` and
// registered in the battle's EnemyTable under a fresh "E_" name, as a spawner does.
void RegisterEnemy(Dreadkin::GameScene& battle, const std::shared_ptr<Dreadkin::Enemy>& enemy,
                   Dreadkin::EnemyType type, const engine::Vec3& position, bool elite = false);

// A battle on a flat floor "Dreadkin_Flat" (top at 10000.1) with the shipped resource templates and
// configuration, stepped by its GameScript, with the battle's own player at a spawn point in the middle.
// `standInPlayer` is a player outside the battle, for path finders that need a goal of their own.
class BattleFixture : public GameFixture {
protected:
    static constexpr float kFloor = 10000.1f;

    void SetUp() override;
    // Builds the battle on the flat test floor; the GameScene exists when this returns.
    void StartBattle();
    // The flat test floor with the player's start in the middle and the battle objects: what
    // "Dreadkin_Flat" builds, for scenes of a test's own that add to it.
    void BuildFlatMap();
    // The objects a battle scene needs around its map, where the scene has none: "ResourceConfig" (as
    // the menus leave it) and "GameApp" with its GameScript.
    void AddBattleObjects();
    // Once the battle runs: `playerModel` is the battle's player's model.
    void TakeTheBattlesPlayer();
    Dreadkin::Player& ThePlayer() { return *Scene().GetPlayer(); }
    Dreadkin::GameScene& Scene();
    engine::Object& PlayerModel() { return *playerModel; }
    // Moves the player's model so that it stands at `feet`.
    void PlacePlayer(const engine::Vec3& feet);
    // A wall on layer 11 between two points of the floor, 4 high and `thickness` thick.
    engine::Object* AddWall(const std::string& name, const engine::Vec3& center, const engine::Vec3& size);

    // A model from the battle's pool (or the elite template) registered in the EnemyTable as a spawner does.
    template <class Kind>
    std::shared_ptr<EnemyProbe<Kind>> Spawn(Dreadkin::EnemyType type, const engine::Vec3& position,
                                            bool elite = false) {
        auto enemy = std::make_shared<EnemyProbe<Kind>>();
        RegisterEnemy(Scene(), enemy, type, position, elite);
        return enemy;
    }

    // Steps frames until `done` answers true or `seconds` of game time have passed; answers `done`.
    template <class Done>
    bool StepUntil(Done done, float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(seconds / dt);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            runtime->Step(dt);
        }
        return done();
    }

    Dreadkin::Player standInPlayer;
    engine::Object* playerModel = nullptr;
};

}  // namespace test_support

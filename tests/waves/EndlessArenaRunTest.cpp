#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StandInFighter.hpp"
#include "waves/ArenaTriggerScript.hpp"
#include "waves/WoodBoxScript.hpp"

namespace {

using namespace Dreadkin;
using waves_test::ArenaBattle;

// The objects of a subtree, the root included.
int TreeSize(const engine::Transform& root) {
    int size = 1;
    for (const engine::Transform* child : root.children())
        size += TreeSize(*child);
    return size;
}

class EndlessArenaRun : public ArenaBattle {
protected:
    // What the battle holds for a reason: the models of the table's enemies, the pick-ups lying about and
    // the wood boxes standing; every other object counts as the battle's own or a passing effect.
    int HeldForAReason() const {
        int held = 0;
        for (const auto& [name, enemy] : Dreadkin::GameScene::Current()->GetEnemies())
            if (engine::Object* model = enemy->EnemyObject()) held += TreeSize(model->transform());
        for (engine::Object* o : runtime->objects())
            if (!o->destroyRequested() && !o->transform().parent() &&
                (o->GetComponent<ItemScript>() || o->GetComponent<WoodBoxScript>()))
                held += TreeSize(o->transform());
        return held;
    }
    int Objects() const {
        int count = 0;
        for (engine::Object* o : runtime->objects())
            count += o->destroyRequested() ? 0 : 1;
        return count;
    }
};

// Ten minutes of the endless arena, fought by the stand-in player: the waves keep coming, and what the
// battle holds stays bounded by what is alive in it: the enemy table by the arena's rule (at most four
// left from the wave before and one from each point), every other object by the count at the start.
TEST_F(EndlessArenaRun, TenMinutesOfWavesHoldNothingThatIsNotAlive) {
    Start(1, "Dreadkin_Endless");
    const ArenaTriggerScript* arena = nullptr;
    for (engine::Object* o : runtime->objects())
        if (auto* found = o->GetComponent<ArenaTriggerScript>()) arena = found;
    ASSERT_NE(arena, nullptr);
    const std::size_t pointCount = arena->spawns.size();
    runtime->Step(kDt);
    const int ownAtStart = Objects() - HeldForAReason();

    std::size_t largestTable = 0;
    int largestOwn = 0;
    std::vector<int> ownAtWave;
    int wave = arena->WaveNum();
    const float end = Now() + 600.0f;
    float nextSample = Now();
    while (Now() < end) {
        Frame();
        largestTable = std::max(largestTable, Scene().GetEnemies().size());
        if (Now() >= nextSample || arena->WaveNum() != wave) {
            nextSample = Now() + 1.0f;
            const int own = Objects() - HeldForAReason();
            largestOwn = std::max(largestOwn, own);
            if (arena->WaveNum() != wave) ownAtWave.push_back(own);
            wave = arena->WaveNum();
        }
    }
    EXPECT_GE(arena->WaveNum(), 6) << "the waves keep coming";
    for (int w = 2; w <= arena->WaveNum(); ++w)
        EXPECT_TRUE(LogContains(fmt::format("Wave {}", w))) << w;
    EXPECT_LE(largestTable, pointCount + 4);
    // Effects of the moment (blood, shots, heads) come and go; nothing else may gather.
    EXPECT_LE(largestOwn - ownAtStart, 60) << "at the start " << ownAtStart << ", at most " << largestOwn;
    ASSERT_GE(ownAtWave.size(), 4u);
    EXPECT_LE(ownAtWave.back() - ownAtWave[1], 30) << "no growth from wave to wave";
    EXPECT_EQ(Scene().PlayingState(), PlayingState::GamePlaying) << "the arena never ends the battle";
}

}  // namespace

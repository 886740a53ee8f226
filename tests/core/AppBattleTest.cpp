/*
 * Tests the life of a battle inside GameApp with a fake battle that notes in a global record what
 * is done to it. A registered maker function is how the app gets a battle: CreateScene calls it
 * and then Init, Loop passes the frame time on, and ClearScene or another CreateScene destroys the
 * battle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RuntimeFixture.hpp"
#include "core/AppBattle.hpp"
#include "core/GameApp.hpp"

namespace {

using namespace Dreadkin;

// What the battle GameApp made went through.
struct Record {
    std::vector<int> inits;
    std::vector<float> steps;
    int destroyed = 0;
    bool heldWhileBuilt = false;
};
// Kept outside the battle because the app owns and destroys it, and the tests read the counts
// afterwards.
Record record;

class FakeBattle : public AppBattle {
public:
    ~FakeBattle() override { ++record.destroyed; }
    void Init(int index) override {
        record.inits.push_back(index);
        // Holds only if the app stores the battle before it calls Init, so that code run during
        // Init can already reach the battle through GameApp.
        record.heldWhileBuilt = GameApp::GetInstance().GetBattle() == this;
    }
    void DoLogic(float deltaTime) override { record.steps.push_back(deltaTime); }
    Weapon* WeaponInHand() const override { return nullptr; }
};

// GameApp and its battle without the battle library: the maker is the only way in.
class AppBattleTest : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        GameApp::ResetInstanceForTests();
        // Cleared after the reset, because dropping an old app may destroy a battle and so raise
        // the destroyed count.
        record = {};
        // Registered first so that "Battle" gets build index 1, which gives Init the index 1 - 1 =
        // 0.
        runtime->scenes().Register("Startup", [](engine::Runtime&) {});
        runtime->scenes().Register("Battle", [](engine::Runtime&) {});
        runtime->LoadSceneNow("Battle");
    }
    void TearDown() override {
        GameApp::ResetInstanceForTests();
        // The maker is registered on the class and not on an instance, so the reset above does not
        // remove it. Left in place, it would give a battle to the test that expects none.
        GameApp::RegisterBattle(nullptr);
        RuntimeFixture::TearDown();
    }
};

TEST_F(AppBattleTest, TheRegisteredBattleIsMadeHeldWhileBuiltSteppedAndDropped) {
    GameApp::RegisterBattle([]() -> std::unique_ptr<AppBattle> { return std::make_unique<FakeBattle>(); });
    GameApp& app = GameApp::GetInstance();
    app.CreateScene();
    ASSERT_NE(app.GetBattle(), nullptr);
    EXPECT_EQ(record.inits, std::vector<int>{0}) << "the build index of \"Battle\" minus 1";
    EXPECT_TRUE(record.heldWhileBuilt);

    app.Loop(0.25f);
    EXPECT_EQ(record.steps, std::vector<float>{0.25f});

    app.CreateScene();
    EXPECT_EQ(record.destroyed, 1) << "a new battle replaces the old one";
    app.ClearScene();
    EXPECT_EQ(record.destroyed, 2);
    EXPECT_EQ(app.GetBattle(), nullptr);
    app.Loop(0.25f);
    EXPECT_EQ(record.steps.size(), 1u) << "no battle, no step";
}

TEST_F(AppBattleTest, WithoutARegisteredBattleTheSceneHasNoBattleAndSaysSo) {
    GameApp& app = GameApp::GetInstance();
    app.CreateScene();
    EXPECT_EQ(app.GetBattle(), nullptr);
    EXPECT_TRUE(LogContains("GameApp: no battle is registered, the scene has no battle"));
    // Has no expectation: the step only has to get through without a battle.
    app.Loop(0.25f);
}

}  // namespace

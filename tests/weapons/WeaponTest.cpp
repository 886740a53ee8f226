/*
 * Checks the behaviour weapons share: configured values, upgrades and their prices, ammunition,
 * shot timing and creation by the factory. The fixture starts a game and fills the game state's
 * weapon list, from which Named fetches a weapon by its display name. Tests that need exact
 * starting values build a bare AssaultRifle instead and set them by hand. Ammunition belongs to
 * the weapon kind and not to the single weapon, so a count set through one weapon shows in others
 * and each test sets its own before reading.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.hpp"
#include "core/ConfigRecords.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "weapons/AssaultRifle.hpp"
#include "weapons/GunName.hpp"
#include "weapons/Saw.hpp"
#include "weapons/WeaponFactory.hpp"

namespace {

using namespace Dreadkin;

class WeaponTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The game has to be started before InitWeapons, which works on the state of the running
        // game.
        StartGame();
        State().InitWeapons();
    }
    GameState& State() { return GameApp::GetInstance().GetGameState(); }
    Weapon& Named(std::string_view name) {
        for (const auto& w : State().GetWeapons())
            if (w->Name() == name) return *w;
        // Throwing ends the test with a failure at once, so callers get a valid reference or
        // nothing and need no null check.
        throw std::runtime_error("no weapon");
    }
};

TEST_F(WeaponTest, LoadConfigTakesTheConfiguredValues) {
    const Weapon& mp5 = Named("MP5");
    EXPECT_EQ(mp5.GetWeaponType(), WeaponType::AssaultRifle);
    EXPECT_FLOAT_EQ(mp5.Damage(), 12.0f);
    EXPECT_FLOAT_EQ(mp5.AttackFrequency(), 0.12f);
    EXPECT_FLOAT_EQ(mp5.Accuracy(), 60.0f);
    EXPECT_FLOAT_EQ(mp5.GetSpeedDrag(), 0.2f);
    EXPECT_FLOAT_EQ(mp5.Range(), 12.0f);
    EXPECT_EQ(mp5.MaxGunLoad(), 300);
    EXPECT_EQ(mp5.MaxCapacity(), 9999);
    EXPECT_EQ(mp5.DamageLevel(), 0);
}

// Damage and accuracy steps are added, the frequency step is subtracted from the interval: 10 +
// 1.5 = 11.5, 0.3 - 0.03 = 0.27, 50 + 2.75 = 52.75. The last row tells cutting from rounding:
// 12.345 + 0.001 = 12.346 becomes 12.34, not 12.35.
TEST_F(WeaponTest, UpgradeStepsAreCutToTwoDecimals) {
    struct Case {
        float damage, interval, accuracy;
        float power, frequency, accur;
        float expectDamage, expectInterval, expectAccuracy;
    };
    const Case cases[] = {
        {10.0f, 0.3f, 50.0f, 10.0f * 0.15f, 0.0f, 0.0f, 11.5f, 0.3f, 50.0f},
        {10.0f, 0.3f, 50.0f, 0.0f, 0.3f * 0.1f, 0.0f, 10.0f, 0.27f, 50.0f},
        {10.0f, 0.3f, 50.0f, 0.0f, 0.0f, 50.0f * 0.055f, 10.0f, 0.3f, 52.75f},
        {12.345f, 0.3f, 50.0f, 0.001f, 0.0f, 0.0f, 12.34f, 0.3f, 50.0f},
    };
    for (const Case& c : cases) {
        AssaultRifle w;
        w.SetDamage(c.damage);
        w.SetAttackFrequency(c.interval);
        w.SetAccuracy(c.accuracy);
        w.Upgrade(c.power, c.frequency, c.accur);
        EXPECT_FLOAT_EQ(w.Damage(), c.expectDamage);
        EXPECT_FLOAT_EQ(w.AttackFrequency(), c.expectInterval);
        EXPECT_FLOAT_EQ(w.Accuracy(), c.expectAccuracy);
        // Each case has one step that is not zero, and only that value's level may rise; a zero
        // step must leave its level alone.
        EXPECT_EQ(w.DamageLevel() + w.FrequencyLevel() + w.AccuracyLevel(), 1);
    }
}

// Nine damage steps and one frequency step make ten, so the levels are added up across the values.
// The eleventh step must not count again, which a test for "ten or more" would do.
TEST_F(WeaponTest, TheTenthUpgradeStepCountsOnceForTheAchievements) {
    Weapon& mp5 = Named("MP5");
    AchievementState& a = State().Achievement();
    for (int i = 0; i < 9; ++i)
        mp5.Upgrade(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(a.upgradeTenTimes, 0);
    mp5.Upgrade(0.0f, 0.001f, 0.0f);
    EXPECT_EQ(a.upgradeTenTimes, 1);
    EXPECT_TRUE(a.acheivements[12].complete);
    EXPECT_TRUE(LogContains("Achievement: Upgrade!"));
    mp5.Upgrade(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(a.upgradeTenTimes, 1);
}

// The price is base * (1 + growth) ^ level, cut to whole hundreds: at level 2, 600 * 1.45 * 1.45 =
// 1261.5 gives 1200.
TEST_F(WeaponTest, UpgradePricesGrowAndRoundDownToHundreds) {
    // Winchester 1200's damage: base price 600, growth 0.45.
    Weapon& w = Named("Winchester 1200");
    const int expected[] = {600, 800, 1200, 1800, 2600};  // 600, 870, 1261.5, 1829.2, 2652.3
    for (int level = 0; level < 5; ++level) {
        w.SetDamageLevel(level);
        EXPECT_EQ(w.GetDamageUpgradePrice(), expected[level]) << "level " << level;
    }
    // And the documented curve: base 1000, growth 0.5.
    AssaultRifle probe;
    WeaponConfig conf;
    // The frequency price reads attackRateConf. Base 1000 and growth 0.5 give 1000, 1500, 2250 and
    // 3375 before the cut to hundreds.
    conf.attackRateConf = UpgradeConfig{0.1f, 0.1f, 1000.0f, 0.5f, 5.0f};
    // Passed by address; conf lives in the same scope as the loop, so it stays valid for every
    // price asked below.
    probe.SetWConf(&conf);
    const int documented[] = {1000, 1500, 2200, 3300};
    for (int level = 0; level < 4; ++level) {
        probe.SetFrequencyLevel(level);
        EXPECT_EQ(probe.GetFrequencyUpgradePrice(), documented[level]);
    }
}

TEST_F(WeaponTest, MaxLevelsAndNextLevelValues) {
    Weapon& mp5 =
        Named("MP5");  // damage 12 (x1.1, max 10), interval 0.12 (x0.95, max 5), accuracy 60 (x1.05)
    // The next values come from the current ones times the factor: 12 * 1.1 = 13.2 and 60 * 1.05 =
    // 63. Asking for them changes nothing on the weapon.
    EXPECT_FLOAT_EQ(mp5.GetNextLevelDamage(), 13.2f);
    EXPECT_FLOAT_EQ(mp5.GetNextLevelFrequency(), 0.11f) << "0.114 cut to four characters";
    EXPECT_FLOAT_EQ(mp5.GetNextLevelAccuracy(), 63.0f);
    EXPECT_FALSE(mp5.IsMaxLevelCD());
    mp5.SetFrequencyLevel(5);
    EXPECT_TRUE(mp5.IsMaxLevelCD());
    // The maximum is reached at the level equal to the limit: 9 of 10 can still be upgraded, 10
    // cannot.
    mp5.SetDamageLevel(9);
    EXPECT_FALSE(mp5.IsMaxLevelDamage());
    mp5.SetDamageLevel(10);
    EXPECT_TRUE(mp5.IsMaxLevelDamage());
    EXPECT_TRUE(Named("Chainsaw").IsMaxLevelAccuracy()) << "the saw's accuracy has no levels";
}

// The marine's bonus is cut to whole rounds: 7 * 1.2 = 8.4 adds 8. The total is then held between
// 0 and 9999, so 9995 + 10 stops at 9999 and 5 - 10 at 0.
TEST_F(WeaponTest, AddBulletsGivesTheMarineAFifthMoreWithinTheCap) {
    struct Case {
        AvatarType avatar;
        int start, add, expected;
    };
    const Case cases[] = {
        {AvatarType::Human, 10, 7, 17},      {AvatarType::Marine, 10, 7, 18}, {AvatarType::Marine, 0, 10, 12},
        {AvatarType::Human, 9995, 10, 9999}, {AvatarType::Human, 5, -10, 0},
    };
    Weapon& m4 = Named("M4");
    for (const Case& c : cases) {
        // The avatar is read when bullets are added, so it has to be set before AddBullets.
        State().SetAvatar(c.avatar);
        m4.SetBulletCount(c.start);
        m4.AddBullets(c.add);
        EXPECT_EQ(m4.BulletCount(), c.expected) << c.start << " + " << c.add;
    }
}

// A count set through the MP5 is read through the M4 and the other way round: 100 - 30 = 70. The
// shotgun's 50 shows that the kinds do not mix.
TEST_F(WeaponTest, WeaponsOfOneKindShareTheirAmmunition) {
    Weapon& mp5 = Named("MP5");
    Weapon& m4 = Named("M4");
    mp5.SetBulletCount(100);
    EXPECT_EQ(m4.BulletCount(), 100);
    m4.AddBullets(-30);
    EXPECT_EQ(mp5.BulletCount(), 70);
    EXPECT_EQ(Named("Winchester 1200").BulletCount(), 50)
        << "shotguns keep their own: the last loaded, XM 1014, set it";
}

TEST_F(WeaponTest, ANewRuntimeStartsEveryKindsAmmunitionAtZero) {
    Named("MP5").SetBulletCount(100);
    Restart();
    // Made directly, without InitWeapons, so no configured load can hide a count left over from
    // the earlier runtime.
    EXPECT_EQ(Weapon::Make(WeaponType::AssaultRifle)->BulletCount(), 0);
}

TEST_F(WeaponTest, HaveBulletsAndTheSawThatNeverRunsOut) {
    Weapon& m4 = Named("M4");
    m4.SetBulletCount(0);
    EXPECT_FALSE(m4.HaveBullets());
    m4.SetBulletCount(1);
    EXPECT_TRUE(m4.HaveBullets());
    Weapon& saw = Named("Chainsaw");
    saw.SetBulletCount(0);
    EXPECT_TRUE(saw.HaveBullets());
}

// 0.25 is exact in binary floating point, so the first check truly meets equality, where the shot
// is still refused; one more millisecond allows it.
TEST_F(WeaponTest, NextShotWaitsStrictlyMoreThanTheInterval) {
    AssaultRifle w;
    w.SetAttackFrequency(0.25f);
    StepFrames(1, 0.25f);  // lastShootTime is 0, the clock 0.25
    EXPECT_FALSE(w.CouldMakeNextShoot());
    StepFrames(1, 0.001f);
    EXPECT_TRUE(w.CouldMakeNextShoot());
}

TEST_F(WeaponTest, NameEndsAndFactoryKinds) {
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::ShotGun), "_Shotgun");
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::RocketLauncher), "_RPG");
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::Sniper), "_RPG");
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::Saw), "_Saw");
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::AssaultRifle), "");

    // The range runs past both ends of the valid kinds 1 to 7, so the factory must answer null
    // outside them rather than make some default weapon.
    for (int t = -1; t <= 10; ++t) {
        auto type = static_cast<WeaponType>(t);
        std::unique_ptr<Weapon> w = WeaponFactory::GetInstance().CreateWeapon(type);
        const bool made = t >= 1 && t <= 7;
        ASSERT_EQ(w != nullptr, made) << "type " << t;
        if (!w) continue;
        EXPECT_EQ(w->GetWeaponType(), type);
        EXPECT_FALSE(w->IsSelectedForBattle());
        EXPECT_EQ(w->MaxCapacity(), 9999);
    }
}

// The fallback is for names that are not known, the empty one included. A known name whose
// template is not set gives null instead, so callers must be ready for that.
TEST_F(WeaponTest, WeaponModelsByNameFallBackToTheM4) {
    // Builds a template function that creates an empty object with the given name, so a model's
    // name tells which template it came from. The captured pointer stays valid because the callers
    // pass string literals.
    auto model = [](const char* name) {
        return [name](engine::Runtime& rt) { return rt.CreateObject(name); };
    };
    runtime->resources().AddTemplate("m4-model", model("m4-model"));
    runtime->resources().AddTemplate("saw-model", model("saw-model"));
    ResourceConfigScript& rc = StartGame();
    rc.m4 = runtime->resources().GetTemplate("m4-model");
    rc.saw = runtime->resources().GetTemplate("saw-model");
    WeaponFactory& factory = WeaponFactory::GetInstance();
    const engine::Vec3 at(1, 2, 3);
    engine::Object* saw = factory.CreateWeaponModel(GunName::SAW, at, engine::Quaternion::Identity);
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->name(), "saw-model");
    EXPECT_EQ(saw->transform().position(), at);
    EXPECT_EQ(factory.CreateWeaponModel("Unknown", at, engine::Quaternion::Identity)->name(), "m4-model");
    EXPECT_EQ(factory.CreateWeaponModel("", at, engine::Quaternion::Identity)->name(), "m4-model");
    EXPECT_EQ(factory.CreateWeaponModel(GunName::AUG, at, engine::Quaternion::Identity), nullptr)
        << "no aug template was set";
}

}  // namespace

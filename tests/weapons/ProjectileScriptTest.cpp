#include <gtest/gtest.h>

#include "BattleFixture.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "weapons/ProjectileScript.hpp"

namespace {

using namespace Dreadkin;

class SpitTest : public test_support::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
        PlacePlayer({0, kFloor, -50});
    }
    ProjectileScript* Spit(const engine::Vec3& at, const engine::Vec3& velocity) {
        const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
        engine::Object* copy =
            engine::Object::Instantiate(rc->nurseSalivaProjectile, at, engine::Quaternion::Identity);
        auto* spit = copy->GetComponent<ProjectileScript>();
        spit->speed = velocity;
        spit->dir = velocity;
        spit->explodeRadius = 2.0f;
        spit->damage = 10.0f;
        spit->SetGunType(WeaponType::NurseSaliva);
        return spit;
    }
    std::vector<engine::Vec3> Positions(const std::string& name) const {
        std::vector<engine::Vec3> found;
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested()) found.push_back(o->transform().position());
        return found;
    }
};

TEST_F(SpitTest, FliesBallisticallyInStepsOfAtLeastThreeHundredths) {
    ProjectileScript* spit = Spit({0, kFloor + 20, 0}, {12, 3, 0});
    engine::Handle<engine::Object> handle(&spit->object());
    StepFrames(1, 0.02f);  // Start, and 0.02 gathered: no step
    EXPECT_EQ(handle->transform().position(), engine::Vec3(0, kFloor + 20, 0));
    StepFrames(1, 0.02f);  // 0.04 gathered: one step of 0.04 s
    const float g = engine::Physics::gravity().y;
    const engine::Vec3 speed(12, 3 + g * 0.04f, 0);
    EXPECT_NEAR(spit->speed.y, speed.y, 1e-4f);
    const engine::Vec3 at = handle->transform().position();
    EXPECT_NEAR(at.x, 12 * 0.04f, 1e-3f);
    EXPECT_NEAR(at.y, kFloor + 20 + speed.y * 0.04f, 2e-3f);
    EXPECT_NEAR(engine::Vector3::Angle(handle->transform().forward(), speed), 0.0f, 0.1f)
        << "it faces its flight";
}

TEST_F(SpitTest, ASpitThatMeetsNothingIsRemovedAfterItsLife) {
    ProjectileScript* spit = Spit({0, kFloor + 500, 0}, {0, 30, 0});
    engine::Handle<engine::Object> handle(&spit->object());
    StepFrames(1);
    EXPECT_TRUE(StepUntil([&] { return !handle; }, 2.2f));
    EXPECT_TRUE(Positions("SalivaExplosion").empty());
}

TEST_F(SpitTest, ItSplashesJustAboveTheFloorOrAtTheMapsFloorHeightWithoutOne) {
    struct Case {
        const char* what;
        engine::Vec3 from;
        float splashY;
    };
    AddWall("Far Wall", {150, kFloor + 2, 0}, {1, 4, 10});  // past the floor's edge at 100
    const Case cases[] = {
        {"on the floor", {0, kFloor + 1, 0}, kFloor + 0.1f},
        {"against a wall with no floor below", {148, kFloor + 1, 0}, 10000.199f},
    };
    for (const Case& c : cases) {
        ProjectileScript* spit = Spit(c.from, {12, 0, 0});
        engine::Handle<engine::Object> handle(&spit->object());
        ASSERT_TRUE(StepUntil([&] { return !handle; }, 1.5f)) << c.what;
        const std::vector<engine::Vec3> stains = Positions("NurseSaliva");
        ASSERT_EQ(stains.size(), 1u) << c.what;
        EXPECT_NEAR(stains[0].y, c.splashY, 1e-3f) << c.what;
        EXPECT_EQ(Positions("SalivaExplosion").size(), 1u) << c.what;
        EXPECT_EQ(Positions("SalivaExplosion")[0], stains[0]) << c.what;
        for (engine::Object* o : runtime->objects())
            if (o->name() == "NurseSaliva" || o->name() == "SalivaExplosion") engine::Object::Destroy(o);
        StepFrames(1);
    }
}

TEST_F(SpitTest, EnemiesDoNotStopIt) {
    engine::Object* enemy = runtime->CreateObject("E_5");
    enemy->SetLayer(9);
    enemy->transform().SetPosition({3, kFloor + 2, 0});
    enemy->AddComponent<engine::BoxCollider>()->SetSize({1, 4, 4});
    ProjectileScript* spit = Spit({0, kFloor + 2, 0}, {12, 2, 0});
    engine::Handle<engine::Object> handle(&spit->object());
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 1.5f));
    const std::vector<engine::Vec3> stains = Positions("NurseSaliva");
    ASSERT_EQ(stains.size(), 1u);
    EXPECT_GT(stains[0].x, 4.0f) << "it came down past the enemy";
}

}  // namespace

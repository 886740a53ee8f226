/*
 * Checks the shipped weapon templates against what the weapon code expects of them. SetUp
 * instantiates the ResourceConfig template and keeps its script, whose fields lead to the
 * projectile, beam, effect and model templates. Each test instantiates some of these and inspects
 * their components, colliders and layers. It then asks Complaints for log lines about the content
 * files, which has to come after the instantiation so that anything logged while building the
 * copies is caught too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "core/ResourceConfigScript.hpp"
#include "effects/RemoveTimerScript.hpp"
#include "engine/Animation.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "weapons/LaserTrembleScript.hpp"
#include "weapons/ProjectileScript.hpp"

namespace {

// The shipped templates the shotgun, the chainsaw, the launchers and the laser use.
class WeaponContentTest : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Object* holder =
            engine::Object::Instantiate(runtime->resources().GetTemplate("ResourceConfig"));
        ASSERT_NE(holder, nullptr);
        rc = holder->GetComponent<ResourceConfigScript>();
        ASSERT_NE(rc, nullptr);
    }
    // Load-time complaints: unknown kinds, fields, templates or bad values.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        for (const std::string& line : LogLines())
            if (line.find(".json") != std::string::npos) found.push_back(line);
        return found;
    }
    // Whether the shot's trigger meets colliders of `layer`, by the game's layer table.
    static bool Meets(const ProjectileScript& shot, int layer) {
        // Only the layers decide here; no physics step runs and the positions of the objects do
        // not matter.
        return engine::Physics::LayersMeet(shot.object().layer(), layer);
    }
    ResourceConfigScript* rc = nullptr;
};

TEST_F(WeaponContentTest, TheProjectileAndTheBeamAreTriggersThatMissThePlayer) {
    engine::Object* rocket = engine::Object::Instantiate(rc->projectile);
    ASSERT_NE(rocket, nullptr);
    const engine::Collider* body = rocket->GetComponent<engine::Collider>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isTrigger());
    const auto* shot = rocket->GetComponent<ProjectileScript>();
    ASSERT_NE(shot, nullptr);
    // Both lists matter: a missing layer lets the shot pass through its target, an extra one sets
    // it off at the player.
    for (int layer : {9, 11, 15, 19})
        EXPECT_TRUE(Meets(*shot, layer)) << layer;
    for (int layer : {8, 21})
        EXPECT_FALSE(Meets(*shot, layer)) << "the player's own shot meets layer " << layer;
    EXPECT_NE(rocket->GetComponentInChildren<engine::Renderer>(), nullptr);

    // Placed unrotated at the origin, so the world bounds read below are the beam's own measures
    // along z. A 15 unit beam, for example, is scale z 15 / 60 = 0.25.
    engine::Object* beam = engine::Object::Instantiate(rc->laser, {0, 0, 0}, engine::Quaternion::Identity);
    ASSERT_NE(beam, nullptr);
    const engine::Collider* ray = beam->GetComponent<engine::Collider>();
    ASSERT_NE(ray, nullptr);
    EXPECT_TRUE(ray->isTrigger());
    // 60 units long from where it starts at scale z 1: the gun stretches it by length / 60.
    EXPECT_FLOAT_EQ(beam->transform().localScale().z, 1.0f);
    EXPECT_NEAR(ray->bounds().min().z, 0.0f, 1e-3f);
    EXPECT_NEAR(ray->bounds().max().z, 60.0f, 1e-3f);
    EXPECT_LT(ray->bounds().size().x, 0.5f);
    ASSERT_NE(beam->GetComponent<ProjectileScript>(), nullptr);
    EXPECT_TRUE(Meets(*beam->GetComponent<ProjectileScript>(), 9));
    EXPECT_TRUE(Meets(*beam->GetComponent<ProjectileScript>(), 19));
    // The drawn beam flickers; the trigger keeps one width, so an enemy at its edge stays in it.
    EXPECT_EQ(beam->GetComponent<LaserTrembleScript>(), nullptr);
    // The flicker script has to sit on this child, since a change of scale on the root would also
    // change the trigger.
    const engine::Transform* drawn = beam->transform().Find("Beam");
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn->object().GetComponent<LaserTrembleScript>(), nullptr);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// An effect needs a timer with a positive life, or its copies would pile up with every shot, and
// no collider anywhere in its hierarchy, or it could get in the way of later shots.
TEST_F(WeaponContentTest, EveryShotEffectIsDrawnAndRemovesItself) {
    // The field name travels with the template so that a failure tells which effect is at fault.
    const struct {
        const char* field;
        const engine::Template* recipe;
    } effects[] = {{"rocketExlposion", rc->rocketExlposion},
                   {"rpgFloor", rc->rpgFloor},
                   {"shotgunBullet", rc->shotgunBullet},
                   {"shotgunfire", rc->shotgunfire},
                   {"laserHit", rc->laserHit}};
    for (const auto& effect : effects) {
        ASSERT_NE(effect.recipe, nullptr) << effect.field;
        engine::Object* copy = engine::Object::Instantiate(effect.recipe);
        const auto* timer = copy->GetComponent<RemoveTimerScript>();
        ASSERT_NE(timer, nullptr) << effect.field;
        EXPECT_GT(timer->life, 0.0f) << effect.field;
        EXPECT_NE(copy->GetComponentInChildren<engine::Renderer>(), nullptr) << effect.field;
        EXPECT_EQ(copy->GetComponentInChildren<engine::Collider>(), nullptr)
            << effect.field << " blocks nothing";
    }
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(WeaponContentTest, TheModelsCarryWhatTheirKindsRead) {
    // All three shotguns need a clip named exactly "Reload"; the name is looked up as a string, so
    // a renamed clip shows only at run time.
    for (const engine::Template* shotgun : {rc->winchester1200, rc->remington870, rc->xm1014}) {
        engine::Object* model = engine::Object::Instantiate(shotgun);
        const auto* anim = model->GetComponent<engine::Animation>();
        ASSERT_NE(anim, nullptr) << model->name();
        EXPECT_TRUE(anim->HasClip("Reload")) << model->name();
    }
    engine::Object* saw = engine::Object::Instantiate(rc->saw, {0, 0, 0}, engine::Quaternion::Identity);
    const engine::Collider* blade = saw->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(blade, nullptr);
    EXPECT_TRUE(blade->isTrigger()) << "it blocks neither bodies nor rays";
    // The projectile test expects shots to miss this same layer, so a shot does not hit the blade.
    EXPECT_EQ(blade->object().layer(), 21);
    // From the hand, far enough ahead to meet an enemy standing at its attack range of 1.5.
    EXPECT_GT(blade->bounds().max().z + 0.35f, 1.9f);
    // With the same 0.35 added, the blade starts before 1.35 and ends beyond 1.9, so the attack
    // range of 1.5 lies inside it.
    EXPECT_LT(blade->bounds().min().z, 1.0f);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace

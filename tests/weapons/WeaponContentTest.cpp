#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GameFixture.hpp"
#include "core/ResourceConfigScript.hpp"
#include "effects/LookAtCameraScript.hpp"
#include "effects/RemoveTimerScript.hpp"
#include "engine/Animation.hpp"
#include "engine/Collider.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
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
    for (int layer : {9, 11, 15, 19})
        EXPECT_TRUE(Meets(*shot, layer)) << layer;
    for (int layer : {8, 21})
        EXPECT_FALSE(Meets(*shot, layer)) << "the player's own shot meets layer " << layer;
    EXPECT_NE(rocket->GetComponentInChildren<engine::Renderer>(), nullptr);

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
    const engine::Transform* drawn = beam->transform().Find("Beam");
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn->object().GetComponent<LaserTrembleScript>(), nullptr);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(WeaponContentTest, EveryShotEffectIsDrawnAndRemovesItself) {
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
    EXPECT_EQ(blade->object().layer(), 21);
    // From the hand, far enough ahead to meet an enemy standing at its attack range of 1.5.
    EXPECT_GT(blade->bounds().max().z + 0.35f, 1.9f);
    EXPECT_LT(blade->bounds().min().z, 1.0f);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// The alpha of a corner of `mesh` (0 to 255): opaque for a mesh without colours of its own.
int CornerAlpha(const engine::Mesh& mesh, std::size_t i) {
    return i < mesh.colors().size() ? mesh.colors()[i].a : 255;
}

// Whether `mesh` has an outline (edges that only one triangle has) and every corner on it is clear, so that
// the shape thins out to nothing wherever it ends.
bool OutlineIsClear(const engine::Mesh& mesh) {
    using Corner = std::tuple<long, long, long>;
    auto corner = [&](std::uint32_t i) {
        const engine::Vec3& v = mesh.vertices()[i];
        return Corner{std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)};
    };
    std::map<std::pair<Corner, Corner>, std::vector<std::uint32_t>> edges;
    for (int submesh = 0; submesh < mesh.subMeshCount(); ++submesh) {
        const std::vector<std::uint32_t>& t = mesh.GetTriangles(submesh);
        for (std::size_t k = 0; k + 2 < t.size(); k += 3)
            for (int e = 0; e < 3; ++e) {
                const std::uint32_t a = t[k + e], b = t[k + (e + 1) % 3];
                std::vector<std::uint32_t>& ends = edges[std::minmax(corner(a), corner(b))];
                ends.insert(ends.end(), {a, b});
            }
    }
    int outline = 0;
    bool clear = true;
    for (const auto& [edge, ends] : edges)
        if (ends.size() == 2) {
            ++outline;
            for (std::uint32_t i : ends)
                clear = clear && CornerAlpha(mesh, i) == 0;
        }
    return outline > 0 && clear;
}

// The hit sparks of the ray-cast guns and of the laser, the shotgun's blast at the muzzle and every gun's
// muzzle flash: one renderer each (the guns switch the first they find), a flat shape in its own x, y
// plane that its object keeps turned to the camera, blended, clear all round its outline and letting at
// least 0.4 of what lies behind show through its middle. A gun's flash is hidden until the gun fires.
TEST_F(WeaponContentTest, EveryFlashAndSparkIsASoftSeeThroughShapeTurnedToTheCamera) {
    struct Case {
        std::string what;
        const engine::Template* recipe;
        const char* part;  // the child the effect is, none for the whole copy
    };
    std::vector<Case> cases = {{"hitparticles", rc->hitparticles, nullptr},
                               {"laserHit", rc->laserHit, nullptr},
                               {"shotgunfire", rc->shotgunfire, nullptr}};
    const std::pair<const char*, const engine::Template*> guns[] = {{"m4", rc->m4},
                                                                    {"mp5", rc->mp5},
                                                                    {"ak47", rc->ak47},
                                                                    {"p90", rc->p90},
                                                                    {"aug", rc->aug},
                                                                    {"winchester1200", rc->winchester1200},
                                                                    {"remington870", rc->remington870},
                                                                    {"xm1014", rc->xm1014},
                                                                    {"rpgGun", rc->rpgGun},
                                                                    {"lasergun", rc->lasergun},
                                                                    {"gatlin", rc->gatlin},
                                                                    {"sniper", rc->sniper},
                                                                    {"saw", rc->saw}};
    for (const auto& [field, recipe] : guns)
        cases.push_back({field, recipe, "gun_fire_new"});
    for (const Case& c : cases) {
        ASSERT_NE(c.recipe, nullptr) << c.what;
        engine::Object* copy = engine::Object::Instantiate(c.recipe);
        engine::Transform* part = c.part ? copy->transform().Find(c.part) : &copy->transform();
        ASSERT_NE(part, nullptr) << c.what;
        const auto renderers = part->object().GetComponentsInChildren<engine::MeshRenderer>(true);
        ASSERT_EQ(renderers.size(), 1u) << c.what;
        const engine::MeshRenderer& shown = *renderers[0];
        EXPECT_EQ(shown.enabled(), !c.part) << c.what << " is hidden until the gun fires";
        EXPECT_NE(shown.object().GetComponent<LookAtCameraScript>(), nullptr) << c.what;
        ASSERT_NE(shown.filter(), nullptr) << c.what;
        const engine::Mesh& mesh = *shown.filter()->mesh();
        const engine::Material& material = *shown.sharedMaterial();
        EXPECT_TRUE(material.blends()) << c.what;
        float middle = -1.0f, depth = 0.0f;
        for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
            const engine::Vec3& v = mesh.vertices()[i];
            depth = std::max(depth, std::fabs(v.z));
            if (v.x == 0.0f && v.y == 0.0f)
                middle = std::max(middle, CornerAlpha(mesh, i) / 255.0f * material.drawnColor().a);
        }
        EXPECT_EQ(depth, 0.0f) << c.what << " lies flat, facing its own z";
        EXPECT_GT(middle, 0.2f) << c.what << " shows in its middle";
        EXPECT_LE(middle, 0.6f) << c.what << " lets what lies behind it show through";
        EXPECT_TRUE(OutlineIsClear(mesh)) << c.what << " thins out to nothing at its edge";
    }
    // Where a bullet hits, the spark is drawn a little toward the shooter (the pool turns the copy to look
    // back along the shot), not half inside the wall.
    engine::Object* spark = engine::Object::Instantiate(rc->hitparticles);
    EXPECT_GT(spark->GetComponentInChildren<engine::MeshRenderer>()->transform().localPosition().z, 0.1f);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace

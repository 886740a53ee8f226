/*
 * Checks the enemy content held by the resource config by making real copies of its templates and
 * looking on them for the components, child objects, clips and sounds listed in each test's
 * tables. The EnemyType value is the index into every per-type table, so a kind's normal model,
 * elite model, body and head share one index. The fixture starts a battle and then empties the
 * captured log, which lets the tests end by expecting no logged lines. The last test takes the
 * arena's way points instead and checks them as a graph of links.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BattleFixture.hpp"
#include "battle/WayPointScript.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "effects/BodyExplodeScript.hpp"
#include "enemies/CopBombScript.hpp"
#include "engine/Animation.hpp"
#include "engine/Audio.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Rigidbody.hpp"
#include "waves/LootManagerScript.hpp"
#include "weapons/ProjectileScript.hpp"

namespace {

using namespace Dreadkin;

class EnemyContentTest : public test_support::BattleFixture {
protected:
    // The log is cleared after StartBattle, not before, so that lines logged while the battle
    // starts don't fail the empty-log checks in the tests.
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
        runtime->log().ClearCaptured();
    }
    const ResourceConfigScript& Resources() { return *GameApp::GetInstance().GetResourceConfig(); }
};

// No frame is stepped here, so the models are examined just as Instantiate leaves them. Four types
// with a normal and an elite template each make eight models, and the elite one has to meet the
// same demands as the normal one.
TEST_F(EnemyContentTest, EveryEnemyTemplateCarriesWhatTheEnemyReads) {
    struct Case {
        EnemyType type;
        // Whether the model must have the hand child. It is compared both ways: a zombie without
        // one fails, and so does a nurse that has one.
        bool hand;
    };
    const Case cases[] = {{EnemyType::E_ZOMBIE, true},
                          {EnemyType::E_NURSE, false},
                          {EnemyType::E_BOOMER, true},
                          {EnemyType::E_SWAT, false}};
    for (const Case& c : cases) {
        const auto index = static_cast<std::size_t>(c.type);
        for (const engine::Template* recipe : {Resources().enemy[index], Resources().enemy_elite[index]}) {
            ASSERT_NE(recipe, nullptr) << index;
            engine::Object* model = engine::Object::Instantiate(recipe);
            const std::string what = recipe->name();
            EXPECT_EQ(model->layer(), 9) << what;
            EXPECT_NE(model->GetComponent<engine::CapsuleCollider>(), nullptr) << what;
            ASSERT_NE(model->GetComponent<engine::Rigidbody>(), nullptr) << what;
            // With rotation frozen, collisions can push the body about but can't tip it over.
            EXPECT_TRUE(model->GetComponent<engine::Rigidbody>()->freezeRotation()) << what;
            EXPECT_NE(model->transform().Find(BoneName::ENEMY_AIMED_PATH), nullptr) << what;
            engine::Transform* audio = model->transform().Find("Audio");
            ASSERT_NE(audio, nullptr) << what;
            for (const char* sound : {"Attack", "Walk", "Dead", "Special", "Shout"}) {
                engine::Transform* source = audio->Find(sound);
                ASSERT_NE(source, nullptr) << what << " " << sound;
                auto* player = source->object().GetComponent<engine::AudioSource>();
                ASSERT_NE(player, nullptr) << what << " " << sound;
                ASSERT_NE(player->clip, nullptr) << what << " " << sound;
                // A clip can be present and still hold nothing, so its length is checked as well
                // as the pointer.
                EXPECT_GT(player->clip->length(), 0.0f) << what << " " << sound;
            }
            auto* clips = model->GetComponent<engine::Animation>();
            ASSERT_NE(clips, nullptr) << what;
            for (const char* clip :
                 {"Idle01", "Run", "Forward01", "Forward02", "Forward03", "Attack01", "Damage", "Death01"}) {
                // HasClip is asserted first because the next line looks the clip up by name and
                // dereferences the result.
                ASSERT_TRUE(clips->HasClip(clip)) << what << " " << clip;
                EXPECT_GT((*clips)[clip]->length, 0.0f) << what << " " << clip;
            }
            engine::Transform* hand = model->transform().Find("gongjipengzhuang");
            EXPECT_EQ(hand != nullptr, c.hand) << what;
            // A missing hand has already been judged by the comparison above; this guard only
            // keeps the trigger check from going through a null pointer.
            if (hand) {
                auto* reach = hand->object().GetComponent<engine::Collider>();
                ASSERT_NE(reach, nullptr) << what;
                EXPECT_TRUE(reach->isTrigger()) << what;
            }
        }
    }
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(EnemyContentTest, TheHunterAndTankTemplatesCarryWhatTheyRead) {
    struct Case {
        EnemyType type;
        std::vector<const char*> clips;
        std::vector<const char*> hands;
        const char* sound;  // the first of the five, "Attack"
    };
    // The rows share five clips, and each adds three of its own: the jump clips for the hunter and
    // the rush clips for the tank.
    const Case cases[] = {
        {EnemyType::E_HUNTER,
         {"Idle01", "Run", "Attack01", "Damage", "Death01", "JumpStart01", "JumpIdle01", "JumpEnd01"},
         {"gongjipengzhuang"},
         "hunter_attack"},
        {EnemyType::E_TANK,
         {"Idle01", "Run", "Attack01", "Damage", "Death01", "Rush01", "Rush02", "Rush03"},
         {"gongjipengzhuang", "gongjipengzhuangL"},
         "tank_attack"},
    };
    for (const Case& c : cases) {
        const auto index = static_cast<std::size_t>(c.type);
        for (const engine::Template* recipe : {Resources().enemy[index], Resources().enemy_elite[index]}) {
            ASSERT_NE(recipe, nullptr) << index;
            engine::Object* model = engine::Object::Instantiate(recipe);
            const std::string what = recipe->name();
            EXPECT_EQ(model->layer(), 9) << what;
            // Asks for the base Collider and then casts, so the collider that the lookup returns
            // must itself be the controller. If a plain capsule came back instead, the cast would
            // give null and the check would fail.
            EXPECT_NE(dynamic_cast<engine::CharacterController*>(model->GetComponent<engine::Collider>()),
                      nullptr)
                << what << ": it moves with its controller";
            EXPECT_NE(model->transform().Find(BoneName::ENEMY_AIMED_PATH), nullptr) << what;
            EXPECT_NE(model->GetComponent<LootManagerScript>(), nullptr) << what;
            engine::Transform* attack = model->transform().Find("Audio/Attack");
            ASSERT_NE(attack, nullptr) << what;
            // The attack sound is compared by name because it differs between the two kinds; the
            // other four only need to have some clip.
            EXPECT_EQ(attack->object().GetComponent<engine::AudioSource>()->clip->name(), c.sound) << what;
            for (const char* sound : {"Walk", "Dead", "Special", "Shout"}) {
                engine::Transform* source = model->transform().Find(std::string("Audio/") + sound);
                ASSERT_NE(source, nullptr) << what << " " << sound;
                EXPECT_NE(source->object().GetComponent<engine::AudioSource>()->clip, nullptr)
                    << what << " " << sound;
            }
            auto* clips = model->GetComponent<engine::Animation>();
            for (const char* clip : c.clips) {
                ASSERT_TRUE(clips->HasClip(clip)) << what << " " << clip;
                EXPECT_GT((*clips)[clip]->length, 0.0f) << what << " " << clip;
            }
            // Every listed hand must exist and be a trigger, so the tank is checked for two and
            // the hunter for one.
            for (const char* hand : c.hands) {
                engine::Transform* child = model->transform().Find(hand);
                ASSERT_NE(child, nullptr) << what << " " << hand;
                auto* reach = child->object().GetComponent<engine::Collider>();
                ASSERT_NE(reach, nullptr) << what << " " << hand;
                EXPECT_TRUE(reach->isTrigger()) << what << " " << hand;
            }
        }
        // Neither kind ever explodes, but the tables are whole.
        EXPECT_NE(engine::Object::Instantiate(Resources().deadbody[index])->GetComponent<BodyExplodeScript>(),
                  nullptr);
        EXPECT_NE(engine::Object::Instantiate(Resources().deadhead[index])->GetComponent<engine::Rigidbody>(),
                  nullptr);
    }
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(EnemyContentTest, BodiesHeadsBombAndSpitAreWhole) {
    for (EnemyType type : {EnemyType::E_ZOMBIE, EnemyType::E_NURSE, EnemyType::E_BOOMER, EnemyType::E_SWAT}) {
        const auto index = static_cast<std::size_t>(type);
        engine::Object* body = engine::Object::Instantiate(Resources().deadbody[index]);
        ASSERT_NE(body, nullptr) << index;
        EXPECT_NE(body->GetComponent<BodyExplodeScript>(), nullptr) << index;
        int parts = 0;
        // A std::function is used because the lambda calls itself by name. It counts the transform
        // it is given before its children, so the body's root is included: a root with six
        // descendants gives 7.
        std::function<void(engine::Transform&)> count = [&](engine::Transform& t) {
            ++parts;
            for (engine::Transform* child : t.children())
                count(*child);
        };
        count(body->transform());
        EXPECT_EQ(parts, 7) << index << ": seven parts fly";
        engine::Object* head = engine::Object::Instantiate(Resources().deadhead[index]);
        ASSERT_NE(head, nullptr) << index;
        EXPECT_NE(head->GetComponent<engine::Rigidbody>(), nullptr) << index;
    }
    engine::Object* bomb = engine::Object::Instantiate(Resources().copBomb);
    EXPECT_NE(bomb->GetComponent<engine::Rigidbody>(), nullptr);
    ASSERT_NE(bomb->GetComponent<CopBombScript>(), nullptr);
    // ArenaTest relies on both numbers. It waits at most 4.5 s for the bomb to vanish, and it sets
    // bombs 3 and 4 units from the player, both within the radius of 5, so that in the second case
    // only the wall can spare the player.
    EXPECT_FLOAT_EQ(bomb->GetComponent<CopBombScript>()->explodeTime, 4.0f);
    EXPECT_FLOAT_EQ(bomb->GetComponent<CopBombScript>()->radius, 5.0f);
    engine::Object* spit = engine::Object::Instantiate(Resources().nurseSalivaProjectile);
    EXPECT_NE(spit->GetComponent<ProjectileScript>(), nullptr);
    ASSERT_NE(spit->GetComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(spit->GetComponent<engine::Collider>()->isTrigger());
    // These need only instantiate; the log check below also fails if making one of them logs a
    // line.
    for (const engine::Template* effect :
         {Resources().hitBlood, Resources().deadBlood, Resources().deadFoorblood, Resources().deadFoorblood2,
          Resources().boomerExplosion, Resources().nurseSaliva, Resources().salivaExplosion})
        EXPECT_NE(engine::Object::Instantiate(effect), nullptr);
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(EnemyContentTest, TheArenaWayPointsLinkBothWaysAndReachEachOther) {
    runtime->resources().GetTemplate("Arena_WayPoints");
    engine::Object* root = engine::Object::Instantiate(runtime->resources().GetTemplate("Arena_WayPoints"));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
    const auto wayPoints = root->GetComponentsInChildren<WayPointScript>();
    ASSERT_GE(wayPoints.size(), 4u) << "the way round the middle wall at both ends";
    for (WayPointScript* a : wayPoints) {
        // ArenaTest collects the way points by this tag, so an untagged one would be left out of
        // its checks.
        EXPECT_EQ(a->object().tag(), "WayPoint");
        EXPECT_FALSE(a->nodes.empty()) << a->object().name();
        for (const auto& link : a->nodes) {
            // The link is asserted before the loop below reads its nodes.
            ASSERT_TRUE(link) << a->object().name();
            bool back = false;
            // If A lists B, B must list A. The comparison is by pointer against this copy's own
            // component, so a link leading to a way point outside this copy finds no way back and
            // fails.
            for (const auto& other : link->nodes)
                back = back || other.get() == a;
            EXPECT_TRUE(back) << a->object().name() << " - " << link->object().name();
        }
    }
}

}  // namespace

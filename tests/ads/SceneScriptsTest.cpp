/*
 * Checks small scene scripts that act on other objects, on sound or on cash, such as a language
 * switch that destroys texts and a keeper that carries an object across scene changes. The
 * references are filled in before the script wakes, and where it acts later the test steps the
 * runtime to let that happen. Handles watch objects that may be destroyed, since they turn false
 * when their object is gone. The cash test also starts the game app, as it needs a game state and
 * a save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsFixture.hpp"
#include "GccBug105651.hpp"
#include "ads/SceneObjectScripts.hpp"
#include "ads/yinliang.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Audio.hpp"
#include "engine/Material.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scenes.hpp"

namespace ads_test {
namespace {

using SceneScriptsTest = AdsFixture;

TEST_F(SceneScriptsTest, TheLanguageSwitchKeepsTheTextsOfOneLanguage) {
    struct Case {
        int language;  // "yuyan"; -1 unset
        bool englishStays, chineseStays;
    };
    // 1 destroys the Chinese texts, 2 the English ones, and the other values tried leave both. An
    // unset key counts as 1.
    const Case cases[] = {
        {-1, true, false}, {1, true, false}, {2, false, true}, {0, true, true}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        if (c.language >= 0)
            SetKey("yuyan", c.language);
        else
            runtime->settings().DeleteKey("yuyan");
        std::vector<engine::Handle<engine::Object>> english, chinese;
        for (int i = 1; i <= 5; ++i) {
            english.emplace_back(&Create("English" + std::to_string(i)));
            chinese.emplace_back(&Create("Chinese" + std::to_string(i)));
        }
        Make<zhongyingwen>("Language", [&](zhongyingwen& z) {
            z.e1 = english[0];
            z.e2 = english[1];
            z.e3 = english[2];
            z.e4 = english[3];
            z.e5 = english[4];
            z.c1 = chinese[0];
            z.c2 = chinese[1];
            z.c3 = chinese[2];
            z.c4 = chinese[3];
            // c5 left unset
        });
        runtime->Step(1.0f / 60.0f);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(static_cast<bool>(english[i]), c.englishStays) << "e" << i + 1;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<bool>(chinese[i]), c.chineseStays) << "c" << i + 1;
        EXPECT_TRUE(chinese[4]) << "an unset reference destroys nothing";
        EXPECT_EQ(zhongyingwen::yuyan, c.language == -1 ? 1 : c.language);
    }
}

TEST_F(SceneScriptsTest, TheVolumeControlHoldsTheListenerAt0Point2) {
    Make<yinliang>("Volume");
    // The listener is set once too loud and once silent, so the script has to lower the volume and
    // also raise it.
    engine::AudioListener::SetVolume(100.0f);
    runtime->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.2f);
    engine::AudioListener::SetVolume(0.0f);
    runtime->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.2f) << "every frame";
}

TEST_F(SceneScriptsTest, F1AddsCashUpToTheCapAndSaves) {
    StartGame();
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    app.GetGameState().InitWeapons();
    Make<yinliang>("Volume");
    // Taking away all cash first makes the amounts below independent of what a new game starts
    // with.
    app.GetGameState().LoseCash(app.GetGameState().GetCash());
    app.GetGameState().AddCash(250);
    runtime->log().ClearCaptured();

    runtime->input().KeyDown("F1");
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(app.GetGameState().GetCash(), 250) << "on release only";
    runtime->input().KeyUp("F1");
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(app.GetGameState().GetCash(), 100250);
    EXPECT_EQ(LogLines().front(), "aaaaaaaaaaaaa");

    // These 5 are not saved. Loading drops them and returns to 100250, which shows that the F1
    // release had saved.
    app.GetGameState().AddCash(5);
    ASSERT_TRUE(app.Load()) << "saved";
    EXPECT_EQ(app.GetGameState().GetCash(), 100250);

    // This leaves the cash 10 below the cap, at 99999989, so the 100000 of the next F1 would
    // overshoot it. The key goes down and up between two frames and still counts as a release.
    app.GetGameState().AddCash(99999999 - 100250 - 10);
    runtime->input().KeyDown("Escape");
    runtime->input().KeyUp("Escape");
    runtime->input().KeyDown("F1");
    runtime->input().KeyUp("F1");
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(app.GetGameState().GetCash(), 99999999) << "clamped to the cash cap";
}

TEST_F(SceneScriptsTest, ASoundEffectObjectSwitchesItselfOff0Point4SecondsAfterEachEnable) {
    engine::Object& effect = Create("Effect");
    Add<shengyintexiao>(effect, [&](shengyintexiao& s) { s.obj1 = &effect; });
    engine::Object& child = Create("Spark");
    child.transform().SetParent(&effect.transform(), false);

    const float dt = 0.1f;
    // Steps of 0.1 s give 0.3 s here and 0.5 s two steps later. After the fourth, right at 0.4 s,
    // nothing is checked, because rounding could tip it either way.
    StepFrames(3, dt);
    EXPECT_TRUE(effect.activeSelf());
    StepFrames(2, dt);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_FALSE(child.activeSelf()) << "with its children";

    // The child was switched off by its own flag, so that flag has to be set again along with the
    // effect's.
    effect.SetActiveRecursively(true);
    StepFrames(3, dt);
    EXPECT_TRUE(effect.activeSelf()) << "a fresh 0.4 s wait";
    StepFrames(2, dt);
    EXPECT_FALSE(effect.activeSelf());
}

TEST_F(SceneScriptsTest, TheKeeperMarksItsObjectToSurviveSceneChanges) {
    RegisterEmptyScene("Next");
    engine::Object& kept = Create("Kept");
    Make<changjingbushanchu>("Keeper", [&](changjingbushanchu& k) { k.obj1 = &kept; });
    Make<changjingbushanchu>("UnsetKeeper");
    // The keeper itself is not marked and goes with the old scene, so it is watched through a
    // handle rather than a pointer.
    engine::Handle<engine::Object> keeper(engine::Object::Find("Keeper"));
    runtime->Step(1.0f / 60.0f);
    engine::Scenes::Load("Next");
    runtime->Step(1.0f / 60.0f);
    EXPECT_NE(engine::Object::Find("Kept"), nullptr);
    EXPECT_FALSE(keeper);
}

TEST_F(SceneScriptsTest, ARandomMaterialFromTheFirstFive) {
    std::vector<engine::Material*> materials;
    for (int i = 0; i < 5; ++i) {
        DREADKIN_GCC_BUG_105651_BEGIN
        materials.push_back(
            runtime->resources().AddMaterial("M" + std::to_string(i), std::make_unique<engine::Material>()));
        DREADKIN_GCC_BUG_105651_END
    }
    std::vector<int> seen(5, 0);
    // The fixed seeds make the picks repeat in every run; 40 of them are enough to reach all five
    // materials.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        runtime->random().Seed(seed);
        engine::Object& o = Create("Crate");
        // The renderer has to be there before the script, which gives it the material as soon as
        // it is added; no frame runs here.
        auto* renderer = o.AddComponent<engine::MeshRenderer>();
        Add<caizhisuiji>(o, [&](caizhisuiji& c) { c.mats = materials; });
        int index = -1;
        for (int i = 0; i < 5; ++i)
            if (renderer->sharedMaterial() == materials[static_cast<std::size_t>(i)]) index = i;
        ASSERT_GE(index, 0) << "seed " << seed;
        ++seen[static_cast<std::size_t>(index)];
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(seen[static_cast<std::size_t>(i)], 0) << "material " << i;
}

TEST_F(SceneScriptsTest, TooFewMaterialsLeaveTheRendererAsItWas) {
    engine::Material* only = runtime->resources().AddMaterial("Only", std::make_unique<engine::Material>());
    engine::Material* before =
        runtime->resources().AddMaterial("Before", std::make_unique<engine::Material>());
    int kept = 0;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        runtime->random().Seed(seed);
        runtime->log().ClearCaptured();
        engine::Object& o = Create("Crate");
        auto* renderer = o.AddComponent<engine::MeshRenderer>();
        // A known material beforehand shows whether the script gave the renderer one. With one
        // entry in the list, a pick of a later place finds nothing, leaves this material and logs
        // one line.
        renderer->SetSharedMaterial(before);
        Add<caizhisuiji>(o, [&](caizhisuiji& c) { c.mats = {only}; });
        if (renderer->sharedMaterial() == before) {
            ++kept;
            ASSERT_EQ(LogLines().size(), 1u);
            EXPECT_NE(LogLines()[0].find("caizhisuiji: 'Crate' has 1 materials, none at "),
                      std::string::npos);
        } else {
            EXPECT_EQ(renderer->sharedMaterial(), only);
            EXPECT_TRUE(LogLines().empty());
        }
    }
    // Both outcomes have to occur among the 20 seeds, or one branch of the loop was not tried.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 20);
    Make<caizhisuiji>("NoRenderer", [&](caizhisuiji& c) { c.mats = {only}; });  // nothing to give it to
}

TEST_F(SceneScriptsTest, TheWardrobeSoundIsSwitchedOnByATouch) {
    engine::Object& sound = Create("Sound", false);
    engine::Object& inner = Create("Inner", false);
    inner.transform().SetParent(&sound.transform(), false);
    auto& wardrobe = Make<Wardrobeshengyin>("Wardrobe", [&](Wardrobeshengyin& w) { w.shengyin = &sound; });
    wardrobe.OnMouseDown();
    EXPECT_TRUE(sound.activeSelf());
    // inner is active in the hierarchy only if its own flag is on too, so the touch switches on
    // the children as well.
    EXPECT_TRUE(inner.activeInHierarchy());
    Make<Wardrobeshengyin>("Empty").OnMouseDown();
}

}  // namespace
}  // namespace ads_test

/*
 * Checks the promotion panel and the switches that turn objects on by stored flags. One class,
 * jiangli, plays the roles of the panel; the name of its mingzi object decides whether it opens,
 * closes, follows the link or pays the reward. The roles share a class-wide frame count,
 * jishi5xing, and a copy of the "youxibenben" setting, which the opener loads and the reward
 * tests. A touch starts the count, and the frames after it pay the reward and close the panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.hpp"
#include "ads/AdSettings.hpp"
#include "ads/PromotionSwitches.hpp"
#include "ads/jiangli.hpp"
#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/Platform.hpp"

namespace ads_test {
namespace {

// The panel with its captions and link buttons, and one jiangli per role.
class PromotionTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The panel starts switched off so that an opener has something to do; tests that need it
        // open switch it on themselves.
        panel = &Create("Panel", false);
        caption1 = &Child("Caption1");
        caption2 = &Child("Caption2", false);
        caption3 = &Child("Caption3", false);
        link = &Child("Link");
        linkUsed = &Child("LinkUsed", false);
        linkUsed->AddComponent<engine::BoxCollider>();
    }
    engine::Object& Child(const std::string& name, bool active = true) {
        engine::Object& o = Create(name, active);
        o.transform().SetParent(&panel->transform(), false);
        return o;
    }
    // A button of the role `role`, active or not; its role object is a separate object of that name.
    jiangli& Button(const std::string& role, bool active = true) {
        engine::Object& name = Create(role);
        engine::Object& button = Create(role + "Button", active);
        return Add<jiangli>(button, [&](jiangli& j) {
            j.mingzi = &name;
            j.jiemian = panel;
            j.zimu1 = caption1;
            j.zimu2 = caption2;
            j.zimu3 = caption3;
            j.anniu1 = link;
            j.anniu2 = linkUsed;
        });
    }

    engine::Object *panel = nullptr, *caption1 = nullptr, *caption2 = nullptr, *caption3 = nullptr;
    engine::Object *link = nullptr, *linkUsed = nullptr;
};

TEST_F(PromotionTest, TheOpenerShowsThePanelUntilTheRewardWasGiven) {
    struct Case {
        int reward;  // "youxibenben"; -1 unset
        bool opens;
    };
    // Values below 2 open the panel, 2 and above do not. The -1 row deletes the key, which the
    // class-wide copy then takes as 0.
    const Case cases[] = {{-1, true}, {0, true}, {1, true}, {-5, true}, {2, false}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        panel->SetActive(false);
        if (c.reward == -1)
            runtime->settings().DeleteKey("youxibenben");
        else
            SetKey("youxibenben", c.reward);
        Button("jiantingqi");
        EXPECT_EQ(panel->activeSelf(), c.opens);
        EXPECT_EQ(jiangli::youxibenben, c.reward == -1 ? 0 : c.reward);
    }
}

TEST_F(PromotionTest, TheRewardComesAbout16SecondsAfterTheTouchAndThePanelClosesAfter) {
    panel->SetActive(true);
    jiangli& reward = Button("renzheng");
    EXPECT_EQ(jiangli::jishi5xing, 1000);
    StepFrames(10);
    EXPECT_EQ(jiangli::jishi5xing, 1000) << "stopped until touched";

    // The touch sets the count to 1 and each frame adds one, so 938 frames give 939 and the next
    // gives 940, where the reward is paid. That is 939 frames, or 15.65 seconds at 60 a second.
    reward.OnMouseDown();
    EXPECT_EQ(jiangli::jishi5xing, 1);
    EXPECT_FALSE(caption1->activeSelf());
    EXPECT_TRUE(caption2->activeSelf());
    EXPECT_FALSE(linkUsed->GetComponent<engine::BoxCollider>()->enabled());

    StepFrames(938);
    EXPECT_EQ(jiangli::jishi5xing, 939);
    EXPECT_FALSE(caption3->activeSelf());
    EXPECT_EQ(Key("znzbaoshi"), 0);
    StepFrames(1);
    EXPECT_TRUE(caption3->activeSelf());
    EXPECT_FALSE(caption2->activeSelf());
    EXPECT_EQ(Key("youxibenben"), 2);
    EXPECT_EQ(Key("znzbaoshi"), 30000);
    StepFrames(9);
    EXPECT_EQ(Key("znzbaoshi"), 30000) << "once: the copy says rewarded";

    EXPECT_TRUE(panel->activeSelf());
    // The count stood at 949; the panel closes at 980. The button is not a child of the panel, so
    // it keeps counting after the close, up to 1000, where it rests.
    StepFrames(30);
    EXPECT_EQ(jiangli::jishi5xing, 979);
    EXPECT_TRUE(panel->activeSelf());
    StepFrames(1);
    EXPECT_FALSE(panel->activeSelf());
    StepFrames(30);
    EXPECT_EQ(jiangli::jishi5xing, 1000) << "the count stops by itself";

    panel->SetActive(true);
    // A second touch counts from 1 again and passes 940, but the class-wide copy already says
    // rewarded, so nothing is paid.
    reward.OnMouseDown();
    StepFrames(960);
    EXPECT_EQ(Key("znzbaoshi"), 30000) << "no second reward";
}

TEST_F(PromotionTest, TheRewardTestsTheClassWideCopyThatOnlyAnOpenerLoads) {
    SetKey("youxibenben", 2);  // rewarded in an earlier run, but no opener has read the key yet
    SetKey("znzbaoshi", 5);
    // SetUp put the copy back to 0, and a button of this role does not read the key. The count
    // passes 940 and 30000 is added to the 5.
    jiangli& reward = Button("renzheng");
    reward.OnMouseDown();
    StepFrames(940);
    EXPECT_EQ(Key("znzbaoshi"), 30005);
}

TEST_F(PromotionTest, TheRewardButtonIsTouchedThroughItsCollider) {
    // Other tests call OnMouseDown directly. Here the touch goes through the input, so it needs a
    // camera and a collider to hit.
    engine::Object& camera = Create("Main Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    jiangli& reward = Button("renzheng");
    reward.object().AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    runtime->input().TouchDown(0, {480, 320});
    runtime->Step(1.0f / 60.0f);
    runtime->input().TouchUp(0);
    runtime->Step(1.0f / 60.0f);
    // The touch sets 1, the Update of the same frame makes it 2, and the frame of the release 3.
    EXPECT_EQ(jiangli::jishi5xing, 3) << "touched in the first frame before its Update";
    EXPECT_TRUE(caption2->activeSelf());
}

TEST_F(PromotionTest, CloseAndLinkButtons) {
    panel->SetActive(true);
    Button("guanbi").OnMouseDown();
    EXPECT_FALSE(panel->activeSelf());
    // activeSelf() is the caption's own flag, so it shows that closing switches the children off
    // themselves and does not just hide them with the panel.
    EXPECT_FALSE(caption1->activeSelf()) << "with its children";

    Button("lianjie").OnMouseDown();
    EXPECT_FALSE(link->activeSelf());
    EXPECT_TRUE(linkUsed->activeSelf());
    EXPECT_EQ(engine::Application::OpenedUrls(), (std::vector<std::string>{AdSettings::PromotionStoreUrl()}));
}

TEST_F(PromotionTest, OtherRolesDoNothing) {
    panel->SetActive(true);
    jiangli& unknown = Button("somethingElse");
    unknown.OnMouseDown();
    StepFrames(3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(caption1->activeSelf());
    EXPECT_EQ(jiangli::jishi5xing, 1000);
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
}

using SwitchTest = AdsFixture;

TEST_F(SwitchTest, OptionalObjectsNeedBothFlags) {
    struct Case {
        int review, adsOff;  // "shenhe2", "guanbiguanggao"; -1 unset
        bool shown;
    };
    // Both flags must be exactly 1; a 2 in either keeps the objects off.
    const Case cases[] = {{-1, -1, false}, {1, 0, false}, {0, 1, false}, {1, -1, false},
                          {2, 1, false},   {1, 2, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.review << ", " << c.adsOff);
        // Flags of the case before must go, since -1 here means that a key is not set at all.
        runtime->settings().DeleteAll();
        if (c.review >= 0) SetKey("shenhe2", c.review);
        if (c.adsOff >= 0) SetKey("guanbiguanggao", c.adsOff);
        engine::Object& a = Create("A", false);
        engine::Object& b = Create("B", false);
        engine::Object& d = Create("D", false);
        Make<shenhejiashijianguanggao>("Optional", [&](shenhejiashijianguanggao& s) {
            s.kai = &a;
            s.kai2 = &b;
            s.kai4 = &d;  // kai3 left unset
        });
        EXPECT_EQ(a.activeSelf(), c.shown);
        EXPECT_EQ(b.activeSelf(), c.shown);
        EXPECT_EQ(d.activeSelf(), c.shown);
    }
}

// The death counter: unset it switches nothing; once started it alternates the two objects on every
// enable.
TEST_F(SwitchTest, TheDeathCounterAlternatesOnceStarted) {
    engine::Object& first = Create("guangkao", false);
    engine::Object& second = Create("huobi", false);
    engine::Object& switchObject = Create("Switch");
    Add<siwangcishukongzhi1>(switchObject, [&](siwangcishukongzhi1& s) {
        s.guangkao = &first;
        s.huobi = &second;
    });
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    // Reading the unset counter must not create it; the starter below is what sets it to 1.
    EXPECT_FALSE(runtime->settings().HasKey("siwangcishu"));

    Make<siwangcishukongzhi2>("Starter");
    EXPECT_EQ(Key("siwangcishu"), 1);

    // A 1 shows the first object and stores 2, a 2 shows the second and stores 1. Switching the
    // object off and on runs one such round.
    const struct {
        bool first, second;
        int keyAfter;
    } expected[] = {{true, false, 2}, {false, true, 1}, {true, false, 2}, {false, true, 1}};
    for (const auto& e : expected) {
        switchObject.SetActive(false);
        switchObject.SetActive(true);
        EXPECT_EQ(first.activeSelf(), e.first);
        EXPECT_EQ(second.activeSelf(), e.second);
        EXPECT_EQ(Key("siwangcishu"), e.keyAfter);
    }

    SetKey("siwangcishu", 5);
    switchObject.SetActive(false);
    switchObject.SetActive(true);
    EXPECT_EQ(Key("siwangcishu"), 5) << "any other value changes nothing";
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
}

TEST_F(SwitchTest, ThePlaceholdersDoNothing) {
    // No controller runs in this test to answer the 3 and clear it, so a changed key would come
    // from the placeholders.
    SetKey("guanggao", 3);
    Make<gc_con>("Placeholder").OnMouseDown();
    Make<gc_conshiyan>("Experiment").OnMouseDown();
    gc_con::shangchuancundang();
    StepFrames(300);
    EXPECT_EQ(Key("guanggao"), 3);
}

}  // namespace
}  // namespace ads_test

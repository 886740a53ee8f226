/*
 * Builds screens from XML text and checks the controls and animations that come out, then checks
 * the animation timing by itself. Build stores the text as a resource, points a new UIHelper at it
 * and at the shared manager, and steps one frame, in which the helper creates the controls and
 * adds them to the manager. UIHelperTest then looks at them through both the helper and the
 * manager, while animated, after the helper is destroyed and after a faulty description.
 * UIAnimationsTest uses no runtime; it calls Start and Update directly and reads state and value
 * after each frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/Object.hpp"
#include "uikit/UIAnimations.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIHelper.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/UIPushButton.hpp"
#include "uikit/UISelectButton.hpp"
#include "uikit/UIText.hpp"
#include "uikit/mgrFont.hpp"

namespace {

// Frames of 0.125 s, exact in binary, so that a pass of 0.5 s takes exactly four.
constexpr float kDt = 0.125f;
// What the helper reads in a frame whose channel has stopped.
constexpr float kStopped = -999;

// Mixes entries that are built with entries that are skipped, such as the toggle button and the
// unknown elements. The spaces inside the number lists, the one-letter flag and the one-character
// line gap matter too, since the tests below depend on how each of them is read.
const char* kScreen = R"(<Screen>
  <UIElem>
    <UIButton type="click" id="1" rect=" 100, 200, 80, 40 " enable="no">
      <Normal rect="0,0,80,40" material="btn"/>
      <Press rect="80,0,80,40" material="btn"/>
      <Disable rect="160,0,80,40" material="btn"/>
      <Hover rect="0,40,90,50" material="btn"/>
    </UIButton>
    <UIButton type="push" id="2" rect="0,0,10,10" enable="n" visible="false"/>
    <UIButton type="toggle" id="9" rect="0,0,10,10"/>
    <Unknown id="8"/>
    <UIImage id="3" rect="300,300,64,32">
      <Texture rect="0,80,64,32" material="btn"/>
    </UIImage>
    <UIText id="4" rect="10,500,400,64" chargap="12" linegap="5" autoline="false" align="center"
            font="fnt" color="255, 0, 0, 255">
       Hi
    </UIText>
  </UIElem>
  <Other/>
  <UIElem>
    <UIButton type="select" id="5" rect="500,100,50,50"/>
  </UIElem>
  <UIAnimation>
    <Animation id="1" control_id="1, 3, 4">
      <Translate time="0.5" offset="100, 0"/>
    </Animation>
    <Animation id="2" control_id="1,3,4">
      <Rotate time="0.5" angle="90" restore=""/>
    </Animation>
    <Ignored id="3"/>
  </UIAnimation>
</Screen>)";

class UIHelperTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        // Must come first, as the materials, fonts and objects made below need the runtime of the
        // base fixture. The material's name has the form in which the helper looks it up: path
        // prefix, then the name from the XML, then _M.
        UiFixture::SetUp();
        material = MakeMaterial("ui/btn_M", 256, 256);
        MakeTestFont("f/fnt");
        engine::Object* screen = engine::Object::Create("Screen");
        manager = screen->AddComponent<UIManager>();
        manager->SetParameter(8, 1, false);
    }

    // The helper's fields have to be set before the first frame, because the screen is built in
    // that frame. Each call stores its text under the same resource name, so a later call replaces
    // the text of an earlier one.
    UIHelper* Build(const std::string& xml) {
        runtime->resources().AddText("screen_xml", xml);
        UIHelper* helper = engine::Object::Create("Helper")->AddComponent<UIHelper>();
        helper->m_ui_cfgxml = "screen_xml";
        helper->m_ui_material_path = "ui/";
        helper->m_font_path = "f/";
        helper->m_UIManagerRef = manager;
        StepFrames(1, kDt);
        return helper;
    }

    // Keeps the order of the manager's list, so that comparing the result also checks the order of
    // building.
    std::vector<int> ControlIds() const {
        std::vector<int> ids;
        for (UIControl* control : manager->GetControls())
            ids.push_back(control->GetId());
        return ids;
    }

    engine::Material* material = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(UIHelperTest, BuildsTheDescribedScreenInDocumentOrder) {
    UIHelper* helper = Build(kScreen);
    // 8 is an unknown element and 9 a button of unknown type; neither is built and neither stops
    // the building. 5 comes from the second UIElem block.
    EXPECT_EQ(ControlIds(), (std::vector<int>{1, 2, 3, 4, 5}));

    auto* click = dynamic_cast<UIClickButton*>(helper->GetControl(1));
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->GetRect(), engine::Rect(100, 200, 80, 40));
    // Two letters other than true disable it; the visible flag was not given.
    EXPECT_FALSE(click->GetEnable());
    EXPECT_TRUE(click->GetVisible());
    EXPECT_EQ(click->GetSprite(UIButtonBase::Pressed)->GetTextureRect(), engine::Rect(80, 0, 80, 40));
    EXPECT_EQ(click->GetSprite(UIButtonBase::Disabled)->GetMaterial(), material);
    // A sprite is placed by its centre: 100 + 80 / 2 = 140 and 200 + 40 / 2 = 220.
    EXPECT_FLOAT_EQ(click->GetSprite(UIButtonBase::Normal)->GetPosition().x, 140);
    EXPECT_FLOAT_EQ(click->GetSprite(UIButtonBase::Normal)->GetPosition().y, 220);
    ASSERT_NE(click->GetHoverSprite(), nullptr);
    EXPECT_EQ(click->GetHoverSprite()->GetTextureRect(), engine::Rect(0, 40, 90, 50));

    auto* push = dynamic_cast<UIPushButton*>(helper->GetControl(2));
    ASSERT_NE(push, nullptr);
    // A one-letter flag is not applied.
    EXPECT_TRUE(push->GetEnable());
    EXPECT_FALSE(push->GetVisible());
    EXPECT_EQ(helper->GetControl(9), nullptr);
    EXPECT_NE(dynamic_cast<UISelectButton*>(helper->GetControl(5)), nullptr);

    auto* image = dynamic_cast<UIImage*>(helper->GetControl(3));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSprite(0)->GetTextureRect(), engine::Rect(0, 80, 64, 32));
    EXPECT_EQ(image->GetSprite(0)->GetMaterial(), material);

    auto* text = dynamic_cast<UIText*>(helper->GetControl(4));
    ASSERT_NE(text, nullptr);
    // The line breaks and indentation around the text in the XML are trimmed.
    EXPECT_EQ(text->GetText(), "Hi");
    EXPECT_EQ(text->GetFont(), mgrFont::Instance().getFont("f/fnt"));
    EXPECT_FLOAT_EQ(text->GetCharacterSpacing(), 12);
    // "5" is one character long, so the default spacing stays.
    EXPECT_FLOAT_EQ(text->GetLineSpacing(), 1);
    EXPECT_FALSE(text->GetAutoLine());
    EXPECT_EQ(text->GetAlignStyle(), UIText::center);
    EXPECT_EQ(text->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(text->SpriteCount(), 2);

    // Each animation's id and control list are logged as written.
    EXPECT_TRUE(LogContains("1, 3, 4"));
    EXPECT_TRUE(LogContains("1,3,4"));
    ASSERT_NE(helper->GetAnimation(1), nullptr);
    EXPECT_TRUE(helper->GetAnimation(1)->translate_have);
    EXPECT_FALSE(helper->GetAnimation(1)->rotate_have);
    // The XML gives the angle in degrees and the animation keeps it in radians.
    EXPECT_FLOAT_EQ(helper->GetAnimation(2)->rotate_angle, 1.5707964f);
    EXPECT_EQ(helper->GetAnimation(3), nullptr);
}

// Both animations run on the same controls at once. An offset of 100 over 0.5 s gives 25 a frame,
// added to where each control stood at the start: the button at 100, the image at 300 and the text
// at 10, hence the + 200 and - 90 below. The angle grows by 1.5707964 / 4 = 0.3926991 a frame.
TEST_F(UIHelperTest, AnimationsMoveAndTurnTheirControls) {
    UIHelper* helper = Build(kScreen);
    auto* click = dynamic_cast<UIClickButton*>(helper->GetControl(1));
    auto* image = dynamic_cast<UIImage*>(helper->GetControl(3));
    auto* text = dynamic_cast<UIText*>(helper->GetControl(4));
    helper->StartAnimation(1);
    helper->StartAnimation(2);
    const float clickX[] = {125, 150, 175, 200, 200, 200, 200};
    const float angle[] = {0.3926991f, 0.7853982f, 1.1780972f, 1.5707964f,
                           1.5707964f, 1.5707964f, 1.5707964f};
    // The end is reached in frame 4; the three frames after it check that the controls stay there
    // and that the animations come to a stop.
    for (int frame = 0; frame < 7; ++frame) {
        StepFrames(1, kDt);
        EXPECT_FLOAT_EQ(click->GetRect().x, clickX[frame]) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(click->GetRect().y, 200) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(click->GetRect().width, 80) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(image->GetRect().x, clickX[frame] + 200) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(text->GetRect().x, clickX[frame] - 90) << "frame " << frame + 1;
        EXPECT_NEAR(click->GetRotate(), angle[frame], 1e-6f) << "frame " << frame + 1;
        EXPECT_NEAR(image->GetRotation(), angle[frame], 1e-6f) << "frame " << frame + 1;
    }
    EXPECT_FALSE(helper->GetAnimation(1)->IsRuning());
    EXPECT_FALSE(helper->GetAnimation(2)->IsRuning());
    // The text is in the rotating animation's list as well, yet its glyphs are not turned.
    EXPECT_FLOAT_EQ(text->GetSprite(0)->GetRotation(), 0);
    // The sprites moved with the rectangle.
    EXPECT_FLOAT_EQ(click->GetSprite(0)->GetPosition().x, 240);

    // Started again, it moves from where the controls stand now.
    helper->StartAnimation(1);
    // Four frames cover one pass: 200 + 100 = 300. The offset counts from the rectangle at the
    // time of starting, not from the one in the XML.
    StepFrames(4, kDt);
    EXPECT_FLOAT_EQ(click->GetRect().x, 300);
    helper->StartAnimation(42);
    EXPECT_TRUE(LogContains("UIHelper screen_xml: no animation 42"));
}

// The manager sits on another object and outlives the helper, so the controls have to leave its
// list when the helper goes.
TEST_F(UIHelperTest, LeavingTakesTheControlsOutOfTheManager) {
    UIHelper* helper = Build(kScreen);
    ASSERT_EQ(manager->GetControls().size(), 5u);
    engine::Object::Destroy(&helper->object());
    StepFrames(2, kDt);
    EXPECT_TRUE(manager->GetControls().empty());
}

// Building stops at the first fault and what came before it stays. All descriptions but the first
// begin with the good image 1, so {1} means that the faulty element was not added and nothing
// after it was built: in the case of a rectangle of three numbers, image 3 is valid but never
// appears. Text that is not well-formed builds nothing at all.
TEST_F(UIHelperTest, BadDescriptionsStopTheBuildingAndKeepWhatWasBuilt) {
    struct Case {
        std::string name;
        std::string xml;
        std::string log;
        std::vector<int> built;
    };
    const std::string good = R"(<UIImage id="1" rect="0,0,10,10"/>)";
    auto screen = [&](const std::string& elements) {
        return "<S><UIElem>" + good + elements + "</UIElem></S>";
    };
    const std::vector<Case> cases = {
        {"not well-formed", "<S><UIElem>", "UIHelper screen_xml: not well-formed XML", {}},
        {"an id that is not a number",
         screen(R"(<UIImage id="x" rect="0,0,1,1"/>)"),
         "UIHelper screen_xml: UIImage id \"x\" is not a whole number",
         {1}},
        {"a missing id", screen(R"(<UIText rect="0,0,1,1"/>)"), "UIText id \"\" is not a whole number", {1}},
        {"a taken id",
         screen(R"(<UIButton type="click" id="1" rect="0,0,1,1"/>)"),
         "UIButton id 1 is taken",
         {1}},
        {"a rectangle of three numbers",
         screen(R"(<UIImage id="2" rect="1,2,3"/><UIImage id="3" rect="0,0,1,1"/>)"),
         "UIImage rect \"1,2,3\" is not four whole numbers",
         {1}},
        {"a sprite rectangle that is not numbers",
         screen(R"(<UIImage id="2" rect="0,0,1,1"><Texture rect="a"/></UIImage>)"),
         "Texture rect \"a\" is not four whole numbers",
         {1}},
        {"a colour of three numbers",
         screen(R"(<UIText id="2" rect="0,0,1,1" color="1,2,3"/>)"),
         "UIText color \"1,2,3\" is not four whole numbers",
         {1}},
        {"a character gap that is not a number",
         screen(R"(<UIText id="2" rect="0,0,1,1" chargap="1x"/>)"),
         "UIText chargap \"1x\" is not a whole number",
         {1}},
        {"an unknown alignment",
         screen(R"(<UIText id="2" rect="0,0,1,1" align="middle"/>)"),
         "UIText align \"middle\" is not left, center or right",
         {1}},
        {"an animation of a control that is not built",
         "<S><UIElem>" + good +
             R"(</UIElem><UIAnimation><Animation id="1" control_id="1,7"/></UIAnimation></S>)",
         "Animation 1 moves control 7, which is not built",
         {1}},
        {"a taken animation id",
         "<S><UIElem>" + good +
             R"(</UIElem><UIAnimation><Animation id="2" control_id="1"/><Animation id="2" control_id="1"/></UIAnimation></S>)",
         "Animation id 2 is taken",
         {1}},
        {"a translation without a time",
         "<S><UIElem>" + good +
             R"(</UIElem><UIAnimation><Animation id="1" control_id="1"><Translate offset="1,2"/></Animation></UIAnimation></S>)",
         "Translate time \"\" is not a number",
         {1}},
        {"an offset of one number",
         "<S><UIElem>" + good +
             R"(</UIElem><UIAnimation><Animation id="1" control_id="1"><Translate time="1" offset="5"/></Animation></UIAnimation></S>)",
         "Translate offset \"5\" is not two whole numbers",
         {1}},
    };
    for (const Case& c : cases) {
        // The log and the manager are shared by the cases. Both are emptied before each build, or
        // a line or control left by an earlier case could meet the expectation of this one.
        runtime->log().ClearCaptured();
        manager->RemoveAll();
        UIHelper* helper = Build(c.xml);
        EXPECT_TRUE(LogContains(c.log)) << c.name;
        EXPECT_EQ(ControlIds(), c.built) << c.name;
        // An animation with a fault is not to be found under its id. In the case of a taken id,
        // the animation that did get in has id 2.
        EXPECT_EQ(helper->GetAnimation(1), nullptr) << c.name;
        engine::Object::Destroy(&helper->object());
    }
}

// Unlike a faulty number, a missing material does not stop the building: the image exists and its
// sprite has no material. The last check shows that the same prefix and suffix do find the
// material that exists.
TEST_F(UIHelperTest, AMissingMaterialIsLoggedAndTheSpriteStaysWithoutOne) {
    UIHelper* helper = Build(
        R"(<S><UIElem><UIImage id="1" rect="0,0,10,10"><Texture rect="0,0,4,4" material="gone"/></UIImage></UIElem></S>)");
    EXPECT_TRUE(LogContains("load material error: ui/gone_M"));
    auto* image = dynamic_cast<UIImage*>(helper->GetControl(1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSprite(0)->GetMaterial(), nullptr);
    EXPECT_EQ(helper->LoadUIMaterial("btn"), material);
}

TEST_F(UIHelperTest, AMissingDescriptionBuildsNothing) {
    UIHelper* helper = engine::Object::Create("Helper")->AddComponent<UIHelper>();
    helper->m_ui_cfgxml = "no_such_screen";
    helper->m_UIManagerRef = manager;
    StepFrames(1, kDt);
    EXPECT_TRUE(manager->GetControls().empty());
}

// Translation of (100, 0) per pass of 0.5 s, or a rotation of 1.5707964 rad, read as the helper reads it
// after each frame of 0.125 s.
TEST(UIAnimationsTest, ValuesFrameByFrame) {
    // The three flags stand in each row in the order restore, loop, reverse. The rows serve both
    // kinds of animation, and rotate chooses which set of fields is filled and read.
    struct Case {
        std::string name;
        bool rotate;
        bool restore, loop, reverse;
        float time;
        std::vector<float> values;
    };
    const float S = kStopped;
    // With no flags the pass covers frames 1 to 4, the end value is held for two more frames, and
    // from frame 7 the state is none. With restore alone the second held frame gives 0 instead, so
    // the start value is still read while the state is not none. With loop, frame 7 begins the
    // next pass, which makes a round of six frames. With reverse the second pass runs from 100
    // back to 0. A pass of no time gives the full 100 in frame 1 and holds it for one frame.
    const std::vector<Case> cases = {
        {"no flags: stays at the end", false, false, false, false, 0.5f, {25, 50, 75, 100, 100, 100, S, S}},
        {"restore: back at the start one frame after the end",
         false,
         true,
         false,
         false,
         0.5f,
         {25, 50, 75, 100, 100, 0, S, S}},
        {"restore and reverse: glides back over a second pass",
         false,
         true,
         false,
         true,
         0.5f,
         {25, 50, 75, 100, 100, 100, 75, 50, 25, 0, 0, 0, S}},
        {"loop: repeats from the same start",
         false,
         false,
         true,
         false,
         0.5f,
         {25, 50, 75, 100, 100, 100, 25, 50, 75, 100, 100, 100, 25}},
        {"loop and reverse: back and forth",
         false,
         true,
         true,
         true,
         0.5f,
         {25, 50, 75, 100, 100, 100, 75, 50, 25, 0, 0, 0, 25, 50}},
        {"a pass of no time ends at once", false, false, false, false, 0, {100, 100, S}},
        {"rotation",
         true,
         false,
         false,
         false,
         0.5f,
         {0.3926991f, 0.7853982f, 1.1780972f, 1.5707964f, 1.5707964f, 1.5707964f, S}},
        {"rotation with restore",
         true,
         true,
         false,
         false,
         0.5f,
         {0.3926991f, 0.7853982f, 1.1780972f, 1.5707964f, 1.5707964f, 0, S}},
    };
    for (const Case& c : cases) {
        UIAnimations a;
        if (c.rotate) {
            a.rotate_have = true;
            a.rotate_time = c.time;
            // Degrees to radians, which gives the 1.5707964 of the rows.
            a.rotate_angle = 90 * 0.017453292f;
            a.rotate_restore = c.restore;
            a.rotate_loop = c.loop;
            a.rotate_reverse = c.reverse;
        } else {
            a.translate_have = true;
            a.translate_time = c.time;
            a.translate_offset = {100, 0};
            a.translate_restore = c.restore;
            a.translate_loop = c.loop;
            a.translate_reverse = c.reverse;
        }
        a.Reset();
        a.Start();
        for (std::size_t frame = 0; frame < c.values.size(); ++frame) {
            a.Update(kDt);
            float value = kStopped;
            // The state is asked before the value, since a value of 0 is also a normal reading in
            // a running frame; kStopped lies outside the values in the rows and so marks a stopped
            // channel clearly.
            if (c.rotate && a.rotate_state != UIAnimations::none) value = a.GetRotate();
            if (!c.rotate && a.translate_state != UIAnimations::none) value = a.GetTranslate().x;
            EXPECT_NEAR(value, c.values[frame], 1e-5f) << c.name << " frame " << frame + 1;
        }
    }
}

TEST(UIAnimationsTest, StopHaltsOnlyTheTranslationAndResetClearsTheRun) {
    UIAnimations a;
    a.translate_have = a.rotate_have = true;
    a.translate_time = a.rotate_time = 1;
    a.translate_offset = {10, 20};
    a.rotate_angle = 1;
    a.Start();
    // Half of the pass of 1 s has gone by, so y is 20 x 0.5 = 10.
    a.Update(0.5f);
    EXPECT_TRUE(a.IsTranslating());
    EXPECT_FLOAT_EQ(a.GetTranslate().y, 10);
    // Acts on the translation alone, so IsRuning stays true on account of the rotation until Reset
    // ends both.
    a.Stop();
    EXPECT_FALSE(a.IsTranslating());
    EXPECT_TRUE(a.IsRotating());
    EXPECT_TRUE(a.IsRuning());
    a.Reset();
    EXPECT_FALSE(a.IsRuning());
    EXPECT_FLOAT_EQ(a.translate_current.x, 0);
    EXPECT_FLOAT_EQ(a.rotate_current, 0);
    // The resting value of this factor is 1, not 0 as for the translation and the angle.
    EXPECT_FLOAT_EQ(a.alpha_deltafactor, 1);
}

}  // namespace

/*
 * Drives the drag grid and the 3D model frame with made-up touches and checks the outcome. Grid
 * tests feed Began, Moved and Ended straight into HandleInput, then read the event that reached
 * the recording parent, where wparam is the slot dragged from and lparam the slot dropped on, and
 * the rectangle where the icon was left. Frame tests read the result from the model's transform
 * and active state instead. A widget lives for a whole test, so one drag starts from what the last
 * one left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/Object.hpp"
#include "gameui/UI3DFrame.hpp"
#include "gameui/UIDragGrid.hpp"

namespace {
using engine::TouchPhase;
using ui_test::RecordingContainer;
using ui_test::Touch;

// Two slots side by side and a smaller third one over the right half of the second:
//   0: (0, 0, 100, 100)   1: (100, 0, 100, 100)   2: (150, 0, 80, 60)
class DragGridTest : public ui_test::UiFixture {
protected:
    static constexpr engine::Rect kSlots[3] = {{0, 0, 100, 100}, {100, 0, 100, 100}, {150, 0, 80, 60}};
    // A point of each slot that no other slot covers.
    static constexpr engine::Vec2 kStart[3] = {{50, 50}, {120, 80}, {210, 30}};

    void SetUp() override {
        UiFixture::SetUp();
        atlas = MakeMaterial("Slots");
        for (const engine::Rect& slot : kSlots)
            grid.AddGrid(slot, atlas, {0, 0, 64, 64});
        for (int i = 0; i < 3; ++i)
            grid.SetGridTexture(i, atlas, {64, 0, 32, 32});
        grid.SetParent(&parent);
        grid.Show();
    }

    // GetGrid returns null for an id outside the grid and this does not check, so slot must be 0
    // to 2.
    UIImage& Icon(int slot) { return grid.GetGrid(slot)->m_Image; }

    // A finger from slot `from` to `to`, moving twice on the way (the drag area reports positions from
    // the second move on).
    void DragAndDrop(int from, const engine::Vec2& to) {
        // The slot's centre would not do as a start: that of slot 1, (150, 50), lies in slot 2 as
        // well.
        const engine::Vec2 start = kStart[from];
        grid.HandleInput(Touch(TouchPhase::Began, start.x, start.y));
        const engine::Vec2 half = (start + to) * 0.5f;
        grid.HandleInput(Touch(TouchPhase::Moved, half.x, half.y));
        grid.HandleInput(Touch(TouchPhase::Moved, to.x, to.y));
        grid.HandleInput(Touch(TouchPhase::Ended, to.x, to.y));
    }

    engine::Material* atlas = nullptr;
    RecordingContainer parent;
    UIDragGrid grid{3};
};

// A slot holds its left and bottom edges but not its right and top ones. So x 100 is past slot 0
// and falls in slot 1, and (175, 60) is past the top of slot 2 and falls in slot 1 behind it. At
// (230, 30) slot 2 has ended and slot 1 ended at 200, so the drop is outside.
TEST_F(DragGridTest, ADropReportsTheSlotUnderTheFingerOrOutside) {
    struct Case {
        std::string name;
        int from;
        engine::Vec2 to;
        int command, target;
        engine::Rect icon;  // where the dragged slot's icon is left
    };
    const engine::Rect parked{-1000, -1000, 200, 200};
    const Case cases[] = {
        {"its own slot", 0, {30, 70}, UIDragGrid::DragExchange, 0, kSlots[0]},
        {"left and bottom edges", 1, {0, 0}, UIDragGrid::DragExchange, 0, kSlots[0]},
        {"the next slot", 0, {120, 50}, UIDragGrid::DragExchange, 1, kSlots[1]},
        {"right edge of slot 0 is slot 1", 0, {100, 50}, UIDragGrid::DragExchange, 1, kSlots[1]},
        {"overlap: the later slot wins", 0, {175, 30}, UIDragGrid::DragExchange, 2, kSlots[2]},
        {"top edge of slot 2 is slot 1", 0, {175, 60}, UIDragGrid::DragExchange, 1, kSlots[1]},
        {"top edge", 1, {50, 100}, UIDragGrid::DragOutSide, 0, parked},
        {"right edge of slot 2", 0, {230, 30}, UIDragGrid::DragOutSide, 0, parked},
        {"far away", 2, {500, 400}, UIDragGrid::DragOutSide, 0, parked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.events.clear();
        // The case before left an icon on another slot or parked, so the icons go home first. The
        // events are already cleared here, so the count of one below also shows that placing icons
        // from code sends nothing.
        for (int i = 0; i < 3; ++i)
            grid.SetGridTexturePosition(i, i);
        DragAndDrop(c.from, c.to);
        ASSERT_EQ(parent.events.size(), 1u);
        EXPECT_EQ(parent.events[0].control, &grid);
        // A drop outside reports target 0, the same number as slot 0, so the command is what tells
        // the two apart.
        EXPECT_EQ(parent.events[0].command, c.command);
        EXPECT_FLOAT_EQ(parent.events[0].wparam, static_cast<float>(c.from));
        EXPECT_FLOAT_EQ(parent.events[0].lparam, static_cast<float>(c.target));
        EXPECT_EQ(Icon(c.from).GetRect(), c.icon);
    }
}

TEST_F(DragGridTest, ATapIsADropOnItsOwnSlot) {
    grid.HandleInput(Touch(TouchPhase::Began, 150, 80));
    grid.HandleInput(Touch(TouchPhase::Ended, 150, 80));
    ASSERT_EQ(parent.events.size(), 1u);
    EXPECT_EQ(parent.events[0].command, UIDragGrid::DragExchange);
    EXPECT_FLOAT_EQ(parent.events[0].wparam, 1);
    EXPECT_FLOAT_EQ(parent.events[0].lparam, 1);
}

TEST_F(DragGridTest, TheDraggedIconFollowsTheFingerAtTheLastSlotsSize) {
    grid.HandleInput(Touch(TouchPhase::Began, 50, 50));
    // The first move leaves the icon in its slot; it follows from the second on.
    grid.HandleInput(Touch(TouchPhase::Moved, 60, 60));
    EXPECT_EQ(Icon(0).GetRect(), kSlots[0]);
    grid.HandleInput(Touch(TouchPhase::Moved, 300, 400));
    // Slot 0 is 100 x 100, yet its icon takes the 80 x 60 of slot 2, centred on the finger: 300 -
    // 40 = 260 and 400 - 30 = 370.
    EXPECT_EQ(Icon(0).GetRect(), (engine::Rect{260, 370, 80, 60}));
    EXPECT_TRUE(parent.events.empty());

    // Drawn over every background.
    parent.sprites.clear();
    grid.Draw();
    ASSERT_EQ(parent.sprites.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parent.sprites[static_cast<std::size_t>(i)], grid.GetGrid(i)->m_Background.GetSprite(0));
        EXPECT_EQ(parent.sprites[static_cast<std::size_t>(3 + i)], Icon(i).GetSprite(0));
    }
}

TEST_F(DragGridTest, TheScreenSetsTheSlotPictures) {
    // The pictures are drawn but not enabled as controls. Their sprites keep the size of the
    // texture rectangle and are not stretched to the slot.
    EXPECT_FALSE(grid.GetGrid(0)->m_Background.GetEnable());
    EXPECT_FALSE(Icon(0).GetEnable());
    EXPECT_EQ(grid.GetGrid(0)->m_Background.GetSprite(0)->GetSize(), (engine::Vec2{64, 64}));
    EXPECT_EQ(Icon(0).GetSprite(0)->GetSize(), (engine::Vec2{32, 32}));

    grid.HideGridTexture(1);
    EXPECT_FALSE(Icon(1).GetVisible());
    parent.sprites.clear();
    grid.Draw();
    EXPECT_EQ(parent.sprites.size(), 5u);
    grid.SetGridTexture(1, atlas, {96, 0, 16, 16});
    EXPECT_TRUE(Icon(1).GetVisible());
    grid.SetGridTexturePosition(0, 2);
    EXPECT_EQ(Icon(0).GetRect(), kSlots[2]);

    // Slot ids outside the grid do nothing.
    grid.SetGridTexture(3, atlas, {0, 0, 8, 8});
    grid.SetGridTexture(-1, atlas, {0, 0, 8, 8});
    grid.HideGridTexture(3);
    // A bad target is refused like a bad source, so icon 0 must still lie on slot 2 below.
    grid.SetGridTexturePosition(0, 3);
    grid.SetGridTexturePosition(-1, 0);
    EXPECT_EQ(Icon(0).GetRect(), kSlots[2]);
    EXPECT_EQ(grid.GetGrid(3), nullptr);
    EXPECT_EQ(grid.GetSlotCount(), 3);

    grid.Hide();
    parent.sprites.clear();
    grid.Draw();
    EXPECT_TRUE(parent.sprites.empty());
}

class Frame3DTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        model = engine::Object::Create("Model");
        child = engine::Object::Create("Gun");
        child->transform().SetParent(&model->transform());
    }

    // A single move carries the whole distance. One pixel turns the model by one degree.
    void Drag(float dx, float dy) {
        frame.HandleInput(Touch(TouchPhase::Began, 100, 100));
        frame.HandleInput(Touch(TouchPhase::Moved, 100 + dx, 100 + dy));
        frame.HandleInput(Touch(TouchPhase::Ended, 100 + dx, 100 + dy));
    }

    UI3DFrame frame{{0, 0, 200, 200}, {1, 2, 3}};
    engine::Object* model = nullptr;
    engine::Object* child = nullptr;
};

// The turn is minus dx degrees, and dy has no effect. From rest, dx 30 turns by -30, so forward
// becomes (-sin 30, 0, cos 30) = (-0.5, 0, 0.866); dx -90 turns by +90 and forward becomes (1, 0,
// 0).
TEST_F(Frame3DTest, ADragTurnsTheModelTheOtherWayAboutItsOwnUpAxis) {
    struct Case {
        engine::Vec3 start;  // Euler degrees
        float dx, dy;
        engine::Vec3 forward, up;
    };
    const Case cases[] = {
        {{0, 0, 0}, 30, 0, {-0.5f, 0, 0.8660254f}, {0, 1, 0}},
        {{0, 0, 0}, -90, 0, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, 0, 40, {0, 0, 1}, {0, 1, 0}},
        // Tilted nose down: its up axis is the world's +z, and a turn about the world's up would not
        // move its nose.
        {{90, 0, 0}, 30, 0, {-0.5f, -0.8660254f, 0}, {0, 0, 1}},
    };
    frame.SetModel(model);
    frame.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start.x) + " dx " + std::to_string(c.dx));
        // Turns add up from drag to drag, so each case sets its own start.
        model->transform().SetLocalEulerAngles(c.start);
        Drag(c.dx, c.dy);
        const engine::Vec3 forward = model->transform().forward();
        const engine::Vec3 up = model->transform().up();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(forward[k], c.forward[k], 1e-5f) << "forward " << k;
            EXPECT_NEAR(up[k], c.up[k], 1e-5f) << "up " << k;
        }
    }
}

TEST_F(Frame3DTest, ShowAndHideNeedAModel) {
    EXPECT_FALSE(frame.GetVisible());
    frame.Show();
    EXPECT_FALSE(frame.GetVisible());
    EXPECT_FALSE(frame.GetEnable());
    Drag(30, 0);

    frame.SetModel(model);
    EXPECT_EQ(frame.GetModel(), model);
    EXPECT_EQ(model->transform().position(), (engine::Vec3{1, 2, 3}));
    // Parent and child start inactive, so the checks after Show prove that it woke both.
    model->SetActiveRecursively(false);
    frame.Show();
    EXPECT_TRUE(frame.GetVisible());
    EXPECT_TRUE(frame.GetEnable());
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(child->activeSelf());
    frame.Hide();
    EXPECT_FALSE(frame.GetVisible());
    EXPECT_FALSE(frame.GetEnable());
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(child->activeSelf());

    frame.Show();
    // The handle reads false once its object is destroyed. ClearModels drops the frame's pointer
    // at once, but the object's end is checked after a step has run.
    engine::Handle<engine::Object> kept(model);
    frame.ClearModels();
    EXPECT_EQ(frame.GetModel(), nullptr);
    StepFrames(1);
    EXPECT_FALSE(kept);
    // Without a model Hide leaves the frame as it is, and a drag turns nothing.
    frame.Hide();
    EXPECT_TRUE(frame.GetVisible());
    Drag(30, 0);
    frame.ClearModels();
}

}  // namespace

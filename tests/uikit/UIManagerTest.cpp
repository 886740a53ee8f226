/*
 * Runs a UIManager in a stepped runtime and checks what comes out of it: the mesh it builds, the
 * camera it sets up, the controls it updates and the events it passes on. The fixture makes the
 * manager on a "Screen" object and gives it a recording handler; each test then adds controls,
 * steps frames and reads the result. The mesh and the camera do not exist before the first frame,
 * so a step has to come before they are read. Touches go straight into the manager's HandleInput,
 * except in the last test, which feeds the runtime's own input and reads the snapshot made from
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "uikit/SpriteCamera.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/UIMesh.hpp"
#include "uikit/UIText.hpp"
#include "uikit/iPhoneInputMgr.hpp"

namespace {
using engine::TouchPhase;
using ui_test::Touch;

// Counts what the manager asks of it.
class CountingControl : public UIControl {
public:
    void Update() override { ++updates; }
    void Draw() override { ++draws; }
    // Answers false, so the touch counts as unused and one counting control does not keep it from
    // another.
    bool HandleInput(const UITouchInner&) override {
        ++touches;
        return false;
    }
    int updates = 0, draws = 0, touches = 0;
};

struct RecordingHandler : UIHandler {
    void HandleEvent(UIControl* control, int command, float, float) override {
        // Stores zeros in place of the two float arguments, so these tests can compare the control
        // and the command but not the parameters.
        events.push_back({control, command, 0, 0});
        // The event is stored before the callback runs, so it is kept whatever the callback does
        // to the controls. Calling an empty std::function would throw, hence the test.
        if (onEvent) onEvent(control);
    }
    std::vector<UIControlEvent> events;
    std::function<void(UIControl*)> onEvent;
};

class UIManagerTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        screen = engine::Object::Create("Screen");
        manager = screen->AddComponent<UIManager>();
        // The 8 comes back as the mesh's layer and as the camera's mask 1 << 8 = 256, the 1 as the
        // camera's depth. Changing them here breaks the expectations of the first test.
        manager->SetParameter(8, 1, false);
        manager->SetUIHandler(&handler);
    }

    // The fixture owns the image through a unique_ptr, so the pointer given to the manager and the
    // returned reference stay valid when the vector grows. The texture area starts at 0, 0 and has
    // the size of the screen rectangle, one texel to one unit.
    UIImage& AddImage(engine::Material* material, engine::Rect rect = {0, 0, 10, 10}) {
        images.push_back(std::make_unique<UIImage>());
        UIImage& image = *images.back();
        image.SetTexture(material, {0, 0, rect.width, rect.height});
        image.SetRect(rect);
        manager->Add(&image);
        return image;
    }
    // Dereferences the UI mesh, which is null until a frame has been stepped, so call it after
    // StepFrames.
    const engine::Mesh& Mesh() const { return *manager->GetUIMesh()->GetMeshFilter()->mesh(); }

    engine::Object* screen = nullptr;
    UIManager* manager = nullptr;
    RecordingHandler handler;
    std::vector<std::unique_ptr<UIImage>> images;
};

TEST_F(UIManagerTest, StartsItsMeshAndCameraAtTheNextFrame) {
    EXPECT_EQ(manager->GetUIMesh(), nullptr);
    StepFrames(1);
    ASSERT_NE(manager->GetUIMesh(), nullptr);
    ASSERT_NE(manager->GetSpriteCamera(), nullptr);
    EXPECT_EQ(manager->GetUIMesh()->object().name(), "UIMesh");
    EXPECT_EQ(manager->GetUIMesh()->object().layer(), 8);
    EXPECT_FALSE(manager->GetUIMesh()->GetMeshRenderer()->castShadows());
    EXPECT_FALSE(manager->GetUIMesh()->GetMeshRenderer()->receiveShadows());

    SpriteCamera& spriteCamera = *manager->GetSpriteCamera();
    EXPECT_EQ(spriteCamera.object().name(), "SpriteCamera");
    EXPECT_EQ(spriteCamera.transform().parent(), &screen->transform());
    const engine::Camera& camera = *spriteCamera.GetCamera();
    engine::Vec3 position = spriteCamera.transform().position();
    // An orthographic size of 320 is half a height of 640, and an aspect of 1.5 makes the width
    // 960. The centre is then (480, 320), and the camera sits half a unit to the right of it and
    // half a unit below.
    EXPECT_FLOAT_EQ(position.x, 480.5f);
    EXPECT_FLOAT_EQ(position.y, 319.5f);
    EXPECT_FLOAT_EQ(position.z, 0.0f);
    EXPECT_TRUE(camera.orthographic);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 320.0f);
    EXPECT_FLOAT_EQ(camera.aspect, 1.5f);
    EXPECT_EQ(camera.cullingMask, 256);
    EXPECT_FLOAT_EQ(camera.depth, 1.0f);
    // The camera stands at z = 0, so planes at -1 and 1 keep the quads, whose vertices also have z
    // = 0, inside the visible range.
    EXPECT_FLOAT_EQ(camera.nearClipPlane, -1.0f);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 1.0f);
    EXPECT_EQ(camera.clearFlags, engine::CameraClearFlags::Nothing);
}

TEST_F(UIManagerTest, CameraViewportAndClear) {
    StepFrames(1);
    SpriteCamera& camera = *manager->GetSpriteCamera();
    camera.SetViewport({100, 50, 200, 100});
    engine::Vec3 position = camera.transform().position();
    // The viewport's centre is 100 + 200 / 2 = 200 and 50 + 100 / 2 = 100, shifted by the same
    // half unit as the full screen. The size is half the height, 50, and the aspect 200 / 100 = 2.
    EXPECT_FLOAT_EQ(position.x, 200.5f);
    EXPECT_FLOAT_EQ(position.y, 99.5f);
    EXPECT_FLOAT_EQ(camera.GetCamera()->orthographicSize, 50.0f);
    EXPECT_FLOAT_EQ(camera.GetCamera()->aspect, 2.0f);
    // The middle of the 960 x 640 screen maps to the viewport's exact centre, without the camera's
    // half-unit shift.
    engine::Vec2 world = camera.ScreenToWorld({480, 320});
    EXPECT_FLOAT_EQ(world.x, 200.0f);
    EXPECT_FLOAT_EQ(world.y, 100.0f);
    camera.SetClear(true);
    EXPECT_EQ(camera.GetCamera()->clearFlags, engine::CameraClearFlags::SolidColor);
}

TEST_F(UIManagerTest, RunsOfOneMaterialBecomeSubmeshes) {
    engine::Material* a = MakeMaterial("A");
    engine::Material* b = MakeMaterial("B");
    // Neighbours with the same material share a submesh, so a, a, b, a gives three. The last image
    // must not join the first two, as it would then no longer be drawn after b.
    for (engine::Material* material : {a, a, b, a})
        AddImage(material);
    StepFrames(1);

    const engine::Mesh& mesh = Mesh();
    ASSERT_EQ(mesh.subMeshCount(), 3);
    EXPECT_EQ(mesh.vertices().size(), 16u);
    EXPECT_EQ(mesh.uv().size(), 16u);
    EXPECT_EQ(mesh.colors().size(), 16u);
    // Each quad takes two triangles, 0 3 1 and 3 2 1, counted from its own first vertex. The
    // indices point into one vertex array shared by the submeshes, so the third submesh starts at
    // 12 and not at 0.
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<std::uint32_t>{0, 3, 1, 3, 2, 1, 4, 7, 5, 7, 6, 5}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<std::uint32_t>{8, 11, 9, 11, 10, 9}));
    EXPECT_EQ(mesh.GetTriangles(2), (std::vector<std::uint32_t>{12, 15, 13, 15, 14, 13}));
    // The renderer needs one material per submesh in the same order, which is why a is listed
    // twice.
    EXPECT_EQ(manager->GetUIMesh()->GetMeshRenderer()->sharedMaterials(),
              (std::vector<engine::Material*>{a, b, a}));
    EXPECT_EQ(manager->GetUIMesh()->GetSubMeshCount(), 3);
}

TEST_F(UIManagerTest, QuadsCarryTheirCornersCoordinatesAndColour) {
    UIImage& image = AddImage(MakeMaterial("A", 20, 10), {30, 40, 10, 10});
    image.SetColor({1, 0, 0, 0.5f});
    StepFrames(1);
    const engine::Mesh& mesh = Mesh();
    EXPECT_EQ(mesh.vertices(),
              (std::vector<engine::Vec3>{{30, 50, 0}, {40, 50, 0}, {40, 40, 0}, {30, 40, 0}}));
    // The image shows 10 x 10 texels of a 20 x 10 texture, so u ends at 10 / 20 = 0.5 and v at 10
    // / 10 = 1. The corners run in the order of the vertices above.
    EXPECT_EQ(mesh.uv(), (std::vector<engine::Vec2>{{0, 1}, {0.5f, 1}, {0.5f, 0}, {0, 0}}));
    // An alpha of 0.5 is 127.5 of 255 and must come out as 128, so the conversion rounds instead
    // of cutting off.
    for (const engine::Color32& color : mesh.colors())
        EXPECT_EQ(color, (engine::Color32{255, 0, 0, 128}));
}

TEST_F(UIManagerTest, SpriteWithoutMaterialAddsNothing) {
    engine::Material* a = MakeMaterial("A");
    // The image without a material is added first, so any vertices or submesh it left behind would
    // shift the indices expected below.
    AddImage(nullptr);
    AddImage(a);
    StepFrames(1);
    EXPECT_EQ(Mesh().vertices().size(), 4u);
    EXPECT_EQ(Mesh().GetTriangles(0), (std::vector<std::uint32_t>{0, 3, 1, 3, 2, 1}));
}

TEST_F(UIManagerTest, FrameWithNothingQueuedLeavesTheUiEmpty) {
    UIImage& image = AddImage(MakeMaterial("A"));
    StepFrames(1);
    ASSERT_EQ(Mesh().vertices().size(), 4u);
    // Hiding the only image leaves the second frame with nothing to draw; the quad of the first
    // frame must not stay in the mesh.
    image.SetVisible(false);
    StepFrames(1);
    EXPECT_TRUE(Mesh().vertices().empty());
    EXPECT_EQ(Mesh().subMeshCount(), 0);
}

TEST_F(UIManagerTest, LaterControlsDrawOnTopAndTakeTouchesFirst) {
    UIClickButton below, above;
    for (UIClickButton* button : {&below, &above}) {
        button->SetRect({0, 0, 100, 100});
        manager->Add(button);
    }
    // Both buttons cover the point. The one added last uses up the press, so the lower one stays
    // Normal and the release yields a single event.
    EXPECT_TRUE(manager->HandleInput(Touch(TouchPhase::Began, 50, 50)));
    EXPECT_TRUE(manager->HandleInput(Touch(TouchPhase::Ended, 50, 50)));
    ASSERT_EQ(handler.events.size(), 1u);
    EXPECT_EQ(handler.events[0].control, &above);
    EXPECT_EQ(below.GetState(), UIButtonBase::Normal);
}

TEST_F(UIManagerTest, FlagsDecideTouchesAndDrawingButEveryControlIsUpdated) {
    CountingControl disabled, invisible;
    disabled.SetEnable(false);
    invisible.SetVisible(false);
    manager->Add(&disabled);
    manager->Add(&invisible);
    StepFrames(2);
    // Neither control uses the touch, so the disabled one is passed over because of its flag and
    // not because the other took the touch.
    manager->HandleInput(Touch(TouchPhase::Began, 1, 1));
    EXPECT_EQ(disabled.updates, 2);
    EXPECT_EQ(disabled.draws, 2);
    EXPECT_EQ(disabled.touches, 0);
    EXPECT_EQ(invisible.updates, 2);
    EXPECT_EQ(invisible.draws, 0);
    EXPECT_EQ(invisible.touches, 1);
}

TEST_F(UIManagerTest, WithoutHandlerEventsAreDropped) {
    manager->SetUIHandler(nullptr);
    UIClickButton button;
    button.SetRect({0, 0, 100, 100});
    manager->Add(&button);
    manager->HandleInput(Touch(TouchPhase::Began, 50, 50));
    // The release still counts as used: whether a handler is set has no bearing on the answer.
    EXPECT_TRUE(manager->HandleInput(Touch(TouchPhase::Ended, 50, 50)));
    EXPECT_TRUE(handler.events.empty());
}

TEST_F(UIManagerTest, HandlerMayChangeTheControlsWhileATouchIsDispatched) {
    UIClickButton first, second;
    CountingControl added;
    for (UIClickButton* button : {&first, &second}) {
        button->SetRect({0, 0, 100, 100});
        manager->Add(button);
    }
    // Emptying the list and adding 64 entries changes it under the dispatch in progress and can
    // move its storage. The same control goes in 64 times and each entry counts, so duplicates are
    // not merged.
    handler.onEvent = [&](UIControl*) {
        manager->RemoveAll();
        for (int i = 0; i < 64; ++i)
            manager->Add(&added);
    };
    manager->HandleInput(Touch(TouchPhase::Began, 50, 50));
    manager->HandleInput(Touch(TouchPhase::Ended, 50, 50));
    EXPECT_EQ(handler.events.size(), 1u);
    EXPECT_EQ(manager->GetControls().size(), 64u);
    EXPECT_EQ(added.touches, 0);
}

TEST_F(UIManagerTest, ControlMayRemoveOthersDuringTheLateStep) {
    struct Remover : CountingControl {
        UIManager* manager = nullptr;
        void Update() override {
            CountingControl::Update();
            manager->RemoveAll();
        }
    } remover;
    remover.manager = manager;
    CountingControl next;
    manager->Add(&remover);
    manager->Add(&next);
    StepFrames(1);
    // The pass runs over the list as it was when it began.
    EXPECT_EQ(next.updates, 1);
    StepFrames(1);
    EXPECT_EQ(next.updates, 1);
    EXPECT_EQ(remover.updates, 1);
}

// A text drawn this frame and rebuilt later in the same frame frees the glyphs it queued; the mesh still
// shows the text as it was drawn, and the new text from the next frame on. The second text, rebuilt at
// once after, tends to take the freed glyphs' memory, so a queue that kept pointers would show its glyphs.
TEST_F(UIManagerTest, ATextRebuiltAfterItWasQueuedDrawsAsItWasQueued) {
    MakeTestFont("test");
    UIText drawn, other;
    for (UIText* text : {&drawn, &other}) {
        text->SetAutoLine(false);
        text->Set("test", "", engine::Color::White());
    }
    drawn.SetRect({100, 200, 300, 100});
    other.SetRect({500, 0, 300, 100});
    drawn.SetText("AB");
    struct Rebuilder : CountingControl {
        UIText* drawn = nullptr;
        UIText* other = nullptr;
        void Update() override {
            // Counts without calling the base and acts in the second frame alone, so the first
            // frame shows the plain text and the third the rebuilt one.
            if (++updates != 2) return;
            drawn->SetText("ABCDEFGH");
            other->SetText("XY");
        }
    } rebuilder;
    rebuilder.drawn = &drawn;
    rebuilder.other = &other;
    // The text has to be added before the rebuilder, so that its glyphs are already queued when
    // the rebuild runs. The other text is not added at all; it is there for its allocations.
    manager->Add(&drawn);
    manager->Add(&rebuilder);
    StepFrames(1);
    ASSERT_EQ(Mesh().vertices().size(), 8u);

    StepFrames(1);
    // The rectangle's top is 200 + 100 = 300, and the 32-high quads span 267 to 299. The second
    // glyph starts at 100 + 20 + 1 = 121: the advance follows the glyph's width of 20, while the
    // quad keeps the full cell width of 32.
    EXPECT_EQ(Mesh().vertices(), (std::vector<engine::Vec3>{{100, 299, 0},
                                                            {132, 299, 0},
                                                            {132, 267, 0},
                                                            {100, 267, 0},
                                                            {121, 299, 0},
                                                            {153, 299, 0},
                                                            {153, 267, 0},
                                                            {121, 267, 0}}));
    EXPECT_EQ(Mesh().subMeshCount(), 1);
    StepFrames(1);
    // The eight letters of the new text now give 8 x 4 = 32 vertices.
    EXPECT_EQ(Mesh().vertices().size(), 32u);
}

TEST_F(UIManagerTest, TouchSnapshotReusesItsArraysForOneOrTwoFingers) {
    runtime->input().TouchDown(3, {10, 20});
    StepFrames(1);
    // Keeps the address of the returned vector, not a copy, so that later calls can be checked for
    // handing out the same object and the same storage.
    const std::vector<UITouchInner>* first = &iPhoneInputMgr::MockTouches();
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ((*first)[0].fingerId, 3);
    EXPECT_EQ((*first)[0].position, (engine::Vec2{10, 20}));
    EXPECT_EQ((*first)[0].phase, TouchPhase::Began);
    const UITouchInner* firstData = first->data();

    runtime->input().TouchMove(3, {15, 20});
    StepFrames(1);
    const auto& second = iPhoneInputMgr::MockTouches();
    EXPECT_EQ(&second, first);
    EXPECT_EQ(second.data(), firstData);
    EXPECT_EQ(second[0].phase, TouchPhase::Moved);
    // The delta is the way since the previous frame: 15 - 10 = 5 in x and nothing in y.
    EXPECT_EQ(second[0].deltaPosition, (engine::Vec2{5, 0}));

    runtime->input().TouchDown(4, {30, 30});
    StepFrames(1);
    const auto& two = iPhoneInputMgr::MockTouches();
    ASSERT_EQ(two.size(), 2u);
    const UITouchInner* twoData = two.data();
    StepFrames(1);
    EXPECT_EQ(iPhoneInputMgr::MockTouches().data(), twoData);

    runtime->input().TouchDown(5, {40, 40});
    StepFrames(1);
    const auto& three = iPhoneInputMgr::MockTouches();
    EXPECT_EQ(three.size(), 3u);
    const UITouchInner* threeData = three.data();
    StepFrames(1);
    // Each call with three fingers makes a new array while the last one is still held.
    EXPECT_NE(iPhoneInputMgr::MockTouches().data(), threeData);

    runtime->input().TouchUp(3);
    runtime->input().TouchUp(4);
    runtime->input().TouchUp(5);
    StepFrames(2);
    EXPECT_TRUE(iPhoneInputMgr::MockTouches().empty());
}

}  // namespace

/*
 * Checks sprites from the single quad up to the finished scene mesh. The first tests work on plain
 * sprites: motion, mounting on a parent, collision shapes, picking and bounds, mostly with numbers
 * that follow from one 40 x 20 sprite. The animation and scene tests need the runtime for
 * materials, objects and the log. In the scene tests sprites are added to a manager, a frame is
 * stepped, and only then is the mesh read, since that is where the batches show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "uikit/Sprite2DAnimated.hpp"
#include "uikit/Sprite2DCollider.hpp"
#include "uikit/Sprite2DManager.hpp"
#include "uikit/SpriteCamera.hpp"
#include "uikit/SpriteMesh.hpp"

namespace {

// Allows 0.001 on each axis, enough for rounding in turned and scaled coordinates; the text names
// the case on failure.
void ExpectNear(const engine::Vec2& actual, const engine::Vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A sprite of 40 x 20 at (100, 50).
Sprite2D MakeSprite() {
    // Half the size is 20 x 10, so the quad covers x 80 to 120 and y 40 to 60. The expected
    // numbers in the shape, picking and bounds tests start from this.
    Sprite2D sprite;
    sprite.SetSize({40, 20});
    sprite.SetPosition({100, 50});
    return sprite;
}

// Half a second at (10, -20) moves (100, 50) to (105, 40), and 0.5 radians per second turn it by
// 0.25.
TEST(Sprite2DTest, UpdateMovesTheQuadToTheWorldPlace) {
    Sprite2D sprite = MakeSprite();
    sprite.SetVelocity({10, -20});
    sprite.SetAngularVelocity(0.5f);
    sprite.Update(0.5f);
    ExpectNear(sprite.GetPosition(), {105, 40}, "local position");
    EXPECT_FLOAT_EQ(sprite.GetRotation(), 0.25f);
    // The qualified call reads the base class's own position, the one that is drawn. Update has to
    // carry the world place over to it; without a parent the two are equal.
    ExpectNear(sprite.Sprite::GetPosition(), {105, 40}, "drawn position");
    EXPECT_FLOAT_EQ(sprite.Sprite::GetRotation(), 0.25f);
}

// Position and rotation are taken over from the parent separately, each only if its mount switch
// is on.
TEST(Sprite2DTest, MountedChildrenFollowTheirParent) {
    struct Case {
        std::string name;
        bool mountPosition, mountRotation;
        engine::Vec2 world;
        float rotation;
    };
    // The parent's world place is (200, 100), so a mounted child at (10, 0) lands on (210, 100).
    // The parent's turn of 1 radian is added to the child's 0.5 but does not swing the child's
    // offset around.
    const Case cases[] = {
        {"position only keeps its own rotation", true, false, {210, 100}, 0.5f},
        {"rotation only keeps its own position", false, true, {10, 0}, 1.5f},
        {"both", true, true, {210, 100}, 1.5f},
        {"neither", false, false, {10, 0}, 0.5f},
    };
    for (const Case& c : cases) {
        Sprite2D grandparent, parent, child;
        grandparent.SetPosition({100, 100});
        parent.SetParent(&grandparent);
        parent.SetMountPosition(true);
        parent.SetMountRotation(true);
        parent.SetRotation(1.0f);
        child.SetParent(&parent);
        child.SetPosition({10, 0});
        child.SetRotation(0.5f);
        child.SetMountPosition(c.mountPosition);
        child.SetMountRotation(c.mountRotation);
        // Moved after the mounting, so the child's place must be worked out through two levels and
        // not fixed when SetParent is called.
        grandparent.SetPosition({200, 100});
        // A time of 0 adds no motion but still writes the world place to the drawn quad. The child
        // alone is updated; its parents need no update first.
        child.Update(0);
        ExpectNear(child.WorldPosition(), c.world, c.name);
        EXPECT_FLOAT_EQ(child.WorldRotation(), c.rotation) << c.name;
        ExpectNear(child.Sprite::GetPosition(), c.world, c.name);
    }
}

// Uses the fixture for its captured log, which plain sprite tests do without.
class Sprite2DLogTest : public ui_test::UiFixture {};

TEST_F(Sprite2DLogTest, RefusesAParentThatClosesALoop) {
    Sprite2D a, b;
    b.SetParent(&a);
    // b already hangs on a, so this would make a ring that a walk up the parents could not leave.
    // Both this and the next call are refused with one log line each, and a keeps no parent.
    a.SetParent(&b);
    a.SetParent(&a);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(b.GetParent(), &a);
    EXPECT_EQ(CountLog("Sprite2D: a sprite cannot be mounted on itself or on one mounted on it"), 2);
}

TEST(Sprite2DTest, GlobalShapes) {
    // local is given in units of the sprite's half size, global in world units. The global type is
    // listed separately because a shape with too few numbers turns into Null.
    struct Case {
        std::string name;
        Sprite2D::CollideType type;
        std::vector<float> local;
        float rotation;
        Sprite2D::CollideType globalType;
        std::vector<float> global;
    };
    // The offset circle has its centre at (100 + 0.5 * 20, 50 - 0.5 * 10) = (110, 45) and radius 2
    // * 10 = 20. An unturned rectangle gives two corners, four numbers; a turned one keeps its
    // type but gives eight. There the turn is applied before the scaling: (-1, -1) becomes (1, -1)
    // and then (120, 40).
    const std::vector<Case> cases = {
        {"unit circle on 40 x 20 has radius 10",
         Sprite2D::Circle,
         {0, 0, 1},
         0,
         Sprite2D::Circle,
         {100, 50, 10}},
        {"offset circle", Sprite2D::Circle, {0.5f, -0.5f, 2}, 0, Sprite2D::Circle, {110, 45, 20}},
        {"rectangle", Sprite2D::Rectangle, {-1, -1, 1, 1}, 0, Sprite2D::Rectangle, {80, 40, 120, 60}},
        {"turned rectangle is four corners",
         Sprite2D::Rectangle,
         {-1, -1, 1, 1},
         1.5707964f,
         Sprite2D::Rectangle,
         {120, 40, 120, 60, 80, 60, 80, 40}},
        {"polygon",
         Sprite2D::Polygon,
         {0, 1, 1, 0, -1, -1},
         0,
         Sprite2D::Polygon,
         {100, 60, 120, 50, 80, 40}},
        {"no shape", Sprite2D::Null, {1, 2, 3}, 0, Sprite2D::Null, {}},
        {"a circle short of its radius is no shape", Sprite2D::Circle, {0, 0}, 0, Sprite2D::Null, {}},
        {"a rectangle short of a corner is no shape", Sprite2D::Rectangle, {0, 0, 1}, 0, Sprite2D::Null, {}},
    };
    for (const Case& c : cases) {
        Sprite2D sprite = MakeSprite();
        sprite.SetRotation(c.rotation);
        sprite.SetLocalCollideType(c.type);
        sprite.SetLocalCollidePointers(c.local);
        EXPECT_EQ(sprite.GetGlobalCollideType(), c.globalType) << c.name;
        const std::vector<float>& global = sprite.GetGlobalCollidePointers();
        // Stops the test on a wrong count, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(global.size(), c.global.size()) << c.name;
        for (std::size_t i = 0; i < global.size(); ++i)
            EXPECT_NEAR(global[i], c.global[i], 1e-3f) << c.name << " number " << i;
    }
}

// The global shape is worked out when it is asked for and then kept; a new position or size makes
// it due again.
TEST(Sprite2DTest, GlobalShapeFollowsTheSpriteLazily) {
    Sprite2D sprite = MakeSprite();
    sprite.SetLocalCollideType(Sprite2D::Circle);
    sprite.SetLocalCollidePointers({0, 0, 1});
    EXPECT_FLOAT_EQ(sprite.GetGlobalCollidePointers()[0], 100);
    // Set directly, the global shape stands until the sprite changes.
    sprite.SetGlobalCollidePointers({7, 7, 7});
    EXPECT_FLOAT_EQ(sprite.GetGlobalCollidePointers()[0], 7);
    sprite.SetPosition({300, 50});
    EXPECT_FLOAT_EQ(sprite.GetGlobalCollidePointers()[0], 300);
    sprite.SetSize({80, 40});
    // Number 2 is the radius: half of the new height of 40.
    EXPECT_FLOAT_EQ(sprite.GetGlobalCollidePointers()[2], 20);
}

TEST(Sprite2DTest, PickCases) {
    struct Case {
        std::string name;
        float rotation;
        engine::Vec2 point;
        bool pick, pickNoRotation;
    };
    // A quarter turn makes the quad cover x 90 to 110 and y 30 to 70, so (100, 69) is inside only
    // when the turn counts and (115, 50) only when it does not. The last point lies beyond 50 + 20
    // + 10 = 80, the upper bound used for turned sprites.
    const Case cases[] = {
        {"top-right corner, edges included", 0, {120, 60}, true, true},
        {"bottom-left corner", 0, {80, 40}, true, true},
        {"just right of the edge", 0, {120.1f, 50}, false, false},
        {"just below", 0, {100, 39.9f}, false, false},
        {"turned upright: inside the turned quad", 1.5707964f, {100, 69}, true, false},
        {"turned upright: outside the turned quad", 1.5707964f, {115, 50}, false, true},
        {"turned: far outside is rejected at once", 1.5707964f, {100, 81}, false, false},
    };
    for (const Case& c : cases) {
        Sprite2D sprite = MakeSprite();
        sprite.SetRotation(c.rotation);
        EXPECT_EQ(sprite.Pick(c.point), c.pick) << c.name;
        EXPECT_EQ(sprite.PickNoRotation(c.point), c.pickNoRotation) << c.name;
    }
}

TEST(Sprite2DTest, CollideTestsBoundsAndReportsNoContact) {
    Sprite2D a = MakeSprite();
    Sprite2D b = MakeSprite();
    // A start value other than zero, so that a write to it would be noticed.
    engine::Vec2 contact{-1, -1};
    EXPECT_FALSE(Sprite2DCollider::Collide(a, b, contact));
    a.SetLocalCollideType(Sprite2D::Circle);
    a.SetLocalCollidePointers({0, 0, 1});
    b.SetLocalCollideType(Sprite2D::Rectangle);
    b.SetLocalCollidePointers({-1, -1, 1, 1});
    EXPECT_FALSE(Sprite2DCollider::Collide(a, b, contact));
    EXPECT_FALSE(Sprite2DCollider::Collide(b, a, contact));
    ExpectNear(contact, {-1, -1}, "the contact is never written");

    engine::Vec2 min, max;
    Sprite2DCollider::Bounds(a, min, max);
    ExpectNear(min, {80, 40}, "bounds min");
    ExpectNear(max, {120, 60}, "bounds max");
    // Once the sprite is turned, the bounds reach 20 + 10 = 30 from the centre on both axes. That
    // is wider than the tight box, which at 0.5 radians reaches about 22.3 in x, but it needs no
    // sine or cosine and holds the quad at any angle.
    a.SetRotation(0.5f);
    Sprite2DCollider::Bounds(a, min, max);
    ExpectNear(min, {70, 20}, "turned bounds min");
    ExpectNear(max, {130, 80}, "turned bounds max");
}

class Sprite2DAnimatedTest : public ui_test::UiFixture {
protected:
    // Four frames at 10 frames per second, frame i at texture x = 10 i.
    Sprite2DAnimated::Animation Walk(bool loop) {
        // The frames point to the fixture's material, so this may be called only after SetUp. All
        // four together last 0.4 seconds.
        Sprite2DAnimated::Animation walk;
        for (int i = 0; i < 4; ++i)
            walk.Frames.push_back({material, {10.0f * static_cast<float>(i), 0, 10, 10}});
        walk.FrameRate = 10;
        walk.Loop = loop;
        return walk;
    }
    // Reads the frame number back from the texture rectangle: x = 20 means frame 2. This works
    // only with the rectangles made by Walk.
    static int FrameShown(const Sprite2DAnimated& sprite) {
        return static_cast<int>(sprite.GetTextureRect().x / 10);
    }
    void SetUp() override {
        UiFixture::SetUp();
        material = MakeMaterial("walk");
    }
    engine::Material* material = nullptr;
};

// The frame is time * 10 without its fraction. At 0.45 that gives 4, past the last frame: with
// looping it wraps to 0, without it frame 3 stays. At 0.55 the loop shows 5 - 4 = 1.
TEST_F(Sprite2DAnimatedTest, FrameAtTime) {
    struct Case {
        bool loop;
        float time;
        int frame;
    };
    const Case cases[] = {{true, 0, 0},      {true, 0.25f, 2}, {false, 0.25f, 2}, {true, 0.45f, 0},
                          {false, 0.45f, 3}, {true, 0.55f, 1}, {false, 10, 3}};
    for (const Case& c : cases) {
        // A new sprite for each case, so that its animation time starts at 0.
        Sprite2DAnimated sprite;
        sprite.AddAnimation("walk", Walk(c.loop));
        sprite.PlayAnimation("walk");
        sprite.Update(c.time);
        EXPECT_EQ(FrameShown(sprite), c.frame) << "loop " << c.loop << " at " << c.time;
        EXPECT_EQ(sprite.GetMaterial(), material);
    }
}

TEST_F(Sprite2DAnimatedTest, PlayStopAndUnknownNames) {
    Sprite2DAnimated sprite;
    sprite.AddAnimation("walk", Walk(true));
    sprite.PlayAnimation("walk");
    sprite.Update(0.25f);
    // An unknown name leaves the running animation and its time as they were.
    sprite.PlayAnimation("never added");
    EXPECT_NE(sprite.GetCurrentAnimation(), nullptr);
    EXPECT_FLOAT_EQ(sprite.GetAnimationTime(), 0.25f);
    // Playing again starts over at frame 0 at once.
    sprite.PlayAnimation("walk");
    EXPECT_EQ(FrameShown(sprite), 0);
    sprite.Update(0.15f);
    sprite.StopAnimation();
    // 0.15 s reached frame 1. Had the time run on to 0.35 s, frame 3 would show; after a stop the
    // last frame stays and there is no current animation.
    sprite.Update(0.2f);
    EXPECT_EQ(FrameShown(sprite), 1);
    EXPECT_EQ(sprite.GetCurrentAnimation(), nullptr);

    // An animation without frames is reported when it is added, and playing it starts nothing.
    sprite.AddAnimation("empty", Sprite2DAnimated::Animation{});
    EXPECT_TRUE(LogContains("Sprite2DAnimated: animation empty has no frames"));
    sprite.PlayAnimation("empty");
    EXPECT_EQ(sprite.GetCurrentAnimation(), nullptr);
}

// A quad whose layer is set past the sprite's own checks.
class LayeredSprite : public Sprite {
public:
    // Writes the member directly so that layers such as 16 and -1 can reach the scene and its own
    // range check is tested.
    explicit LayeredSprite(int layer) { m_Layer = layer; }
};

class SpriteSceneTest : public ui_test::UiFixture {
protected:
    // LAYER is set between BeginBuild and EndBuild, so the scene already has its 5 when the build
    // ends. The mesh object's layer and the camera's mask are expected to follow from it.
    void SetUp() override {
        UiFixture::SetUp();
        a = MakeMaterial("A");
        b = MakeMaterial("B");
        runtime->BeginBuild();
        scene = engine::Object::Create("Scene")->AddComponent<Sprite2DManager>();
        scene->LAYER = 5;
        runtime->EndBuild();
    }
    // A 10 x 10 quad around the given position, so its corners lie 5 away on each axis. The scene
    // is given sprites by address, so callers keep the result in a variable of their own.
    static Sprite Quad(engine::Material* material, int layer, engine::Vec2 position) {
        Sprite sprite;
        sprite.SetMaterial(material);
        sprite.SetLayer(layer);
        sprite.SetSize({10, 10});
        sprite.SetPosition(position);
        return sprite;
    }
    // Looks the mesh up anew on each call; its contents are those of the last stepped frame.
    const engine::Mesh& Mesh() const { return *scene->GetSpriteMesh()->GetMeshFilter()->mesh(); }

    engine::Material* a = nullptr;
    engine::Material* b = nullptr;
    Sprite2DManager* scene = nullptr;
};

TEST_F(SpriteSceneTest, RootMakesItsMeshAndCamera) {
    SpriteMesh* mesh = scene->GetSpriteMesh();
    SpriteCamera* camera = scene->GetSpriteCamera();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(mesh->object().name(), "SpriteMesh");
    EXPECT_EQ(mesh->object().layer(), 5);
    EXPECT_EQ(mesh->transform().parent(), &scene->transform());
    EXPECT_FALSE(mesh->GetMeshRenderer()->castShadows());
    EXPECT_EQ(camera->object().name(), "SpriteCamera");
    // The mask has the single bit of layer 5, so the camera draws this scene's mesh layer and no
    // other.
    EXPECT_EQ(camera->GetCamera()->cullingMask, 1 << 5);
    EXPECT_EQ(camera->GetCamera()->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(camera->GetCamera()->depth, 0);

    // The range is centred on (0, 0), so it begins at minus half the size. The screen is 960 x
    // 640, two pixels to a world unit: pixel (480, 320) is the centre and pixel (0, 0) the corner
    // (-240, -160).
    scene->SetViewport({0, 0}, {480, 320});
    EXPECT_EQ(camera->GetRange(), engine::Rect(-240, -160, 480, 320));
    ExpectNear(scene->ScreenToWorld({480, 320}), {0, 0}, "screen centre");
    ExpectNear(scene->ScreenToWorld({0, 0}), {-240, -160}, "screen corner");
}

TEST_F(SpriteSceneTest, BatchesByLayerThenMaterialInListOrder) {
    Sprite s1 = Quad(a, 1, {0, 0});
    Sprite s2 = Quad(b, 0, {20, 0});
    Sprite s3 = Quad(a, 0, {40, 0});
    Sprite s4 = Quad(b, 0, {60, 0});
    Sprite noMaterial = Quad(nullptr, 0, {80, 0});
    LayeredSprite above(16), below(-1);
    above.SetMaterial(a);
    below.SetMaterial(a);
    // The order of adding is part of the test. In layer 0 material b comes first through s2, so s4
    // joins that batch although s3 was added between them. Batch a with s3 follows, then s1 in
    // layer 1.
    for (Sprite* sprite : std::vector<Sprite*>{&s1, &s2, &s3, &noMaterial, &above, &below, &s4})
        scene->Add(sprite);
    StepFrames(1);

    const engine::Mesh& mesh = Mesh();
    // Three batches, not two: the same material in another layer stays separate, or layer 1 would
    // no longer be drawn after layer 0. The sprite without a material and those in layers 16 and
    // -1 add nothing, which leaves 4 * 4 = 16 vertices.
    ASSERT_EQ(mesh.subMeshCount(), 3);
    EXPECT_EQ(scene->GetSpriteMesh()->GetMeshRenderer()->sharedMaterials(),
              (std::vector<engine::Material*>{b, a, a}));
    ASSERT_EQ(mesh.vertices().size(), 16u);
    // Each quad takes four vertices and six indices. The pattern 0 3 1, 3 2 1 repeats with 4 added
    // per quad, counted through the whole mesh and not from 0 in each batch.
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<std::uint32_t>{0, 3, 1, 3, 2, 1, 4, 7, 5, 7, 6, 5}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<std::uint32_t>{8, 11, 9, 11, 10, 9}));
    EXPECT_EQ(mesh.GetTriangles(2), (std::vector<std::uint32_t>{12, 15, 13, 15, 14, 13}));
    // s2, s4, s3, s1: the top-left corners of their quads.
    const float left[] = {15, 55, 35, -5};
    // Vertex 4 * i is the first of quad i, so its x is the sprite's x minus 5, for example 20 - 5
    // = 15 for s2.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(mesh.vertices()[static_cast<std::size_t>(4 * i)].x, left[i]) << "sprite " << i;
    EXPECT_EQ(mesh.colors().size(), 16u);
    EXPECT_EQ(mesh.uv().size(), 16u);

    // With both b sprites gone their batch disappears. s3 and s1 share a material but still make
    // two batches because of their layers.
    scene->Remove(&s2);
    scene->Remove(&s4);
    StepFrames(1);
    EXPECT_EQ(Mesh().subMeshCount(), 2);
    EXPECT_EQ(scene->GetSpriteMesh()->GetMeshRenderer()->sharedMaterials(),
              (std::vector<engine::Material*>{a, a}));

    scene->RemoveAll();
    // A frame must pass here too, after which the mesh is emptied and does not keep the last
    // sprites.
    StepFrames(1);
    EXPECT_EQ(Mesh().subMeshCount(), 0);
    EXPECT_TRUE(Mesh().vertices().empty());
}

TEST_F(SpriteSceneTest, LayersPastTheMeshMaximumAreLeftOut) {
    // The second number is the count of layers, so the highest layer still drawn is 3. Layer 4 is
    // left out, and the one quad that remains has four vertices.
    scene->GetSpriteMesh()->Initialize(5, 4);
    Sprite low = Quad(a, 3, {0, 0});
    Sprite high = Quad(a, 4, {0, 0});
    scene->Add(&low);
    scene->Add(&high);
    StepFrames(1);
    EXPECT_EQ(Mesh().subMeshCount(), 1);
    EXPECT_EQ(Mesh().vertices().size(), 4u);
}

}  // namespace

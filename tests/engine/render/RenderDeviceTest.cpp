/*
 * Checks what the render device records for a frame: which camera draws which submesh of which
 * renderer, with what material, in what order, and what is left out. The tests place cameras,
 * meshes and materials through the fixture, step the runtime, then read the recorded draws,
 * cameras or GUI draws. The small behaviours act inside a frame, rebuilding a mesh in LateUpdate
 * or destroying and painting in OnGUI, which pins where rendering falls between those callbacks.
 * One test calls Render directly to see the scene while a destruction is still pending.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Gui.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Texture.hpp"

namespace {

using namespace engine;
using render_test::MakeQuads;

class RenderDeviceTest : public render_test::RenderFixture {
protected:
    const std::vector<RenderDevice::Draw>& Draws() { return runtime->render().draws(); }
    // Names come out in draw order, one per recorded draw, so an object seen by two cameras
    // appears twice. The renderer pointers are followed here, which relies on destroyed renderers
    // having left the record.
    std::vector<std::string> DrawnObjects() {
        std::vector<std::string> names;
        for (const auto& d : Draws())
            names.push_back(d.renderer->object().name());
        return names;
    }
};

TEST_F(RenderDeviceTest, TwoQuadMeshWithTwoMaterialsDrawsTwoSubmeshes) {
    Camera* camera = MakeScreenCamera("UICamera", 8);
    Material* buttons = MakeMaterial("Buttons");
    Material* font = MakeMaterial("Font");
    auto mesh = MakeQuads({{10, 10, 20, 20}, {40, 10, 20, 20}}, {0, 1});
    MeshRenderer* renderer = MakeRenderer("UIMesh", mesh, {buttons, font}, 8);
    StepFrames(1);

    ASSERT_EQ(Draws().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& d = Draws()[static_cast<std::size_t>(i)];
        EXPECT_EQ(d.camera, camera);
        EXPECT_EQ(d.renderer, renderer);
        EXPECT_EQ(d.mesh, mesh.get());
        EXPECT_EQ(d.submesh, i);
        EXPECT_EQ(d.indexCount, 6u);
    }
    EXPECT_EQ(Draws()[0].material, buttons);
    EXPECT_EQ(Draws()[1].material, font);
    // Indices count over the whole mesh: the second submesh starts at vertex 4.
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<std::uint32_t>{4, 7, 5, 7, 6, 5}));
}

// The cameras are made as Dialogs, Screen, Both with depths 3, 1, 1, so sorting must move Dialogs
// to the end while Screen stays ahead of Both. No camera's mask includes layer 0, so that quad
// must not show up.
TEST_F(RenderDeviceTest, CamerasDrawTheirLayersInDepthOrder) {
    Material* m = MakeMaterial("M");
    auto quad = MakeQuads({{0, 0, 10, 10}});
    MakeRenderer("OnLayer8", quad, {m}, 8);
    MakeRenderer("OnLayer9", quad, {m}, 9);
    MakeRenderer("OnLayer0", quad, {m}, 0);
    Camera* dialogs = MakeScreenCamera("Dialogs", 9, 3);
    Camera* screen = MakeScreenCamera("Screen", 8, 1);
    Camera* both = MakeScreenCamera("Both", 8, 1);
    // Two bits replace the single one set by MakeScreenCamera, so this camera sees layers 8 and 9,
    // and OnLayer9 is drawn by two cameras.
    both->cullingMask = (1 << 8) | (1 << 9);
    StepFrames(1);

    EXPECT_EQ(runtime->render().cameras(), (std::vector<const Camera*>{screen, both, dialogs}))
        << "by depth, the order they were made among equal depths";
    std::vector<std::pair<const Camera*, std::string>> drawn;
    for (const auto& d : Draws())
        drawn.emplace_back(d.camera, d.renderer->object().name());
    EXPECT_EQ(drawn,
              (std::vector<std::pair<const Camera*, std::string>>{
                  {screen, "OnLayer8"}, {both, "OnLayer8"}, {both, "OnLayer9"}, {dialogs, "OnLayer9"}}));
}

// Each case makes one change to a scene that otherwise gives exactly one draw. The first changes
// nothing and proves that the scene does draw, which gives the zeros of the others their meaning.
TEST_F(RenderDeviceTest, WhatIsNotDrawn) {
    struct Case {
        const char* what;
        std::function<void(Camera&, MeshRenderer&)> change;
    } cases[] = {
        {"nothing changed: drawn", [](Camera&, MeshRenderer&) {}},
        {"disabled renderer", [](Camera&, MeshRenderer& r) { r.SetEnabled(false); }},
        {"renderer on an inactive object", [](Camera&, MeshRenderer& r) { r.object().SetActive(false); }},
        {"renderer under an inactive parent",
         [](Camera&, MeshRenderer& r) {
             Object* parent = Object::Create("Parent");
             r.transform().SetParent(&parent->transform());
             // The renderer's own object stays active; the inactive parent alone has to keep it
             // from being drawn.
             parent->SetActive(false);
         }},
        {"disabled camera", [](Camera& c, MeshRenderer&) { c.SetEnabled(false); }},
        {"camera on an inactive object", [](Camera& c, MeshRenderer&) { c.object().SetActive(false); }},
        {"no material", [](Camera&, MeshRenderer& r) { r.SetSharedMaterials({nullptr}); }},
        {"no mesh",
         [](Camera&, MeshRenderer& r) { r.object().GetComponent<MeshFilter>()->SetMesh(nullptr); }},
        {"emptied mesh",
         [](Camera&, MeshRenderer& r) { r.object().GetComponent<MeshFilter>()->mesh()->Clear(); }},
        {"layer outside the mask", [](Camera& c, MeshRenderer&) { c.cullingMask = ~(1 << 8); }},
    };
    for (const auto& c : cases) {
        Restart();
        Camera* camera = MakeScreenCamera("Camera", 8);
        MeshRenderer* renderer = MakeRenderer("Quad", MakeQuads({{0, 0, 10, 10}}), {MakeMaterial("M")}, 8);
        c.change(*camera, *renderer);
        StepFrames(1);
        // The expected count comes from the label: a text starting with "nothing" expects one
        // draw, any other expects none. A new case that should draw needs that prefix.
        EXPECT_EQ(Draws().size(), std::string(c.what).starts_with("nothing") ? 1u : 0u) << c.what;
    }
}

// MakeQuads sizes the submesh list by the highest index, so {0, 2, 3} gives four submeshes with
// number 1 empty. Three materials cover 0 to 2. Skipping the empty submesh must not shift the
// pairing: submesh 2 still takes material C.
TEST_F(RenderDeviceTest, SubmeshesPastTheMaterialsAndEmptySubmeshesAreNotDrawn) {
    MakeScreenCamera("Camera", 0);
    auto mesh = MakeQuads({{0, 0, 10, 10}, {20, 0, 10, 10}, {40, 0, 10, 10}}, {0, 2, 3});
    Material* a = MakeMaterial("A");
    Material* b = MakeMaterial("B");
    Material* c = MakeMaterial("C");
    MakeRenderer("Mesh", mesh, {a, b, c});
    StepFrames(1);
    ASSERT_EQ(Draws().size(), 1u + 1u) << "submesh 1 is empty; submesh 3 has no material";
    EXPECT_EQ(Draws()[0].submesh, 0);
    EXPECT_EQ(Draws()[1].submesh, 2);
    EXPECT_EQ(Draws()[1].material, c);
}

// Distance is measured to the nearest face along the forward axis, and the smaller of layer
// distance and far plane applies. On layer 0 the limit is 100: a cube at 100.4 begins at 99.9 and
// is drawn, one at 100.6 begins at 100.1 and is not. On layer 17 the limit is 200 despite the
// 1000.
TEST_F(RenderDeviceTest, LayerCullDistanceAlongTheForwardAxis) {
    Camera* camera = MakePerspectiveCamera("Eye", {0, 0, 0});
    camera->farClipPlane = 200.0f;
    camera->layerCullDistances.fill(100.0f);
    camera->layerCullDistances[17] = 1000.0f;  // beyond the far plane: the far plane still holds
    Material* m = MakeMaterial("M");
    // The cube at (300, 0, 50) is about 304 units from the eye but just 50 ahead, so it passes.
    // The one at the origin spans -0.5 to 0.5 and reaches in front of the eye, while the one at -5
    // ends at -4.5, wholly behind it.
    struct Case {
        const char* name;
        int layer;
        Vec3 position;  // of a unit cube, so its nearest face lies 0.5 closer
        bool drawn;
    } cases[] = {
        {"near", 0, {0, 0, 100.4f}, true},
        {"far", 0, {0, 0, 100.6f}, false},
        {"far off to the side, but planar", 0, {300, 0, 50}, true},
        {"sky within the far plane", 17, {0, 0, 200.4f}, true},
        {"sky beyond the far plane", 17, {0, 0, 200.6f}, false},
        {"behind the eye", 0, {0, 0, -5}, false},
        {"around the eye", 0, {0, 0, 0}, true},
    };
    for (const auto& c : cases)
        MakeRenderer(c.name, Mesh::Primitive("Cube"), {m}, c.layer, c.position);
    StepFrames(1);
    std::vector<std::string> drawn = DrawnObjects();
    for (const auto& c : cases)
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), c.name) != drawn.end(), c.drawn) << c.name;

    // With layer 0 back on the far plane at 200, the cube at 100.6 that was just culled has to
    // appear.
    camera->layerCullDistances[0] = 0.0f;  // 0: the far plane
    StepFrames(1);
    drawn = DrawnObjects();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "far"), drawn.end());
}

TEST_F(RenderDeviceTest, CullingPlacesPartsOfAModelThroughAllTheirAncestors) {
    // Parts of a model share their ancestors: a turned and scaled root, a bone moved off it, parts on
    // the bone and beside it. The camera looks along +z and draws up to 40 units ahead.
    Camera* camera = MakePerspectiveCamera("Eye", {0, 0, 0});
    camera->farClipPlane = 40.0f;
    Material* m = MakeMaterial("M");
    Object* root = runtime->CreateObject("Root");
    root->transform().SetEulerAngles({0, 90, 0});  // its +z is the world's +x
    root->transform().SetLocalScale({2, 2, 2});
    Object* bone = runtime->CreateObject("Bone");
    // Passing false lets the bone take on the root's turn and scale instead of keeping its own
    // place in the world. The numbers in the cases depend on that.
    bone->transform().SetParent(&root->transform(), false);
    bone->transform().SetLocalPosition({0, 0, 5});  // 10 units along the world's +x
    // The root's scale doubles local offsets, and its turn points local +x along the world's -z.
    // From the bone, x -30 lands at z 60, past the far plane of 40, while z 30 lands at x 70 and z
    // 0, which is still drawn.
    struct Case {
        const char* name;
        Transform* parent;
        Vec3 local;
        bool drawn;
    } cases[] = {
        {"on the bone", &bone->transform(), {0, 0, 0}, true},
        {"along the bone's +z, off to the side", &bone->transform(), {0, 0, 30}, true},
        {"along the bone's -x: 60 ahead", &bone->transform(), {-30, 0, 0}, false},
        {"along the root's +x: 20 behind", &root->transform(), {10, 0, 0}, false},
        {"along the root's -x: 16 ahead", &root->transform(), {-8, 0, 0}, true},
    };
    for (const Case& c : cases) {
        MeshRenderer* part = MakeRenderer(c.name, Mesh::Primitive("Cube"), {m});
        part->transform().SetParent(c.parent, false);
        part->transform().SetLocalPosition(c.local);
    }
    StepFrames(1);
    std::vector<std::string> drawn = DrawnObjects();
    for (const Case& c : cases)
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), c.name) != drawn.end(), c.drawn) << c.name;

    // A part whose ancestor is to be destroyed is no longer drawn, the others are.
    Object::Destroy(bone);
    // Rendering directly, without stepping a frame, makes a new record while the bone is marked
    // for destruction but not yet gone.
    runtime->render().Render();
    drawn = DrawnObjects();
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "on the bone"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "along the root's -x: 16 ahead"), drawn.end());
}

// What a UI does: it rebuilds its mesh in LateUpdate, and the same frame draws it.
class LateMeshBuilder : public Behaviour {
public:
    using Behaviour::Behaviour;
    int quads = 0;
    void LateUpdate() override {
        std::vector<Rect> rects;
        for (int i = 0; i < quads; ++i)
            rects.push_back({10.0f * static_cast<float>(i), 0, 5, 5});
        Mesh& mesh = object().GetComponent<MeshFilter>()->EnsureMesh();
        // Clearing first drops the previous frame's geometry, so the early return for zero quads
        // leaves nothing to draw instead of the old quads.
        mesh.Clear();
        if (rects.empty()) return;
        auto built = render_test::MakeQuads(rects);
        mesh.SetVertices(built->vertices());
        mesh.SetUV(built->uv());
        mesh.SetTriangles(built->GetTriangles(0), 0);
    }
};

TEST_F(RenderDeviceTest, DrawsWhatLateUpdateBuiltInTheSameFrame) {
    MakeScreenCamera("Camera", 8);
    MeshRenderer* renderer = MakeRenderer("UIMesh", nullptr, {MakeMaterial("Atlas")}, 8);
    auto* builder = renderer->object().AddComponent<LateMeshBuilder>();
    builder->quads = 3;
    StepFrames(1);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].indexCount, 18u);
    builder->quads = 0;
    StepFrames(1);
    EXPECT_TRUE(Draws().empty()) << "a frame without quads draws nothing";
}

// Destroys its targets during the GUI pass, after the frame was drawn.
class LateDestroyer : public Behaviour {
public:
    using Behaviour::Behaviour;
    std::vector<Object*> targets;
    void OnGUI() override {
        for (Object* o : targets)
            Object::Destroy(o);
        // Emptied after use, so that a later frame's pass does not touch pointers to objects
        // already destroyed.
        targets.clear();
    }
};

// Covers two moments of destruction: before the frame, when the doomed are not drawn at all, and
// during OnGUI, when they have been drawn and their entries must be taken out again.
TEST_F(RenderDeviceTest, WhatIsDoomedIsNotDrawnAndLeavesTheRecord) {
    Camera* kept = MakeScreenCamera("Kept", 0);
    Camera* doomedCamera = MakeScreenCamera("Doomed camera", 0);
    MeshRenderer* doomed = MakeRenderer("Doomed", MakeQuads({{0, 0, 4, 4}}), {MakeMaterial("M")});
    MeshRenderer* child = MakeRenderer("Child", MakeQuads({{0, 0, 4, 4}}), {MakeMaterial("M")});
    child->transform().SetParent(&doomed->transform());
    MeshRenderer* swapped = MakeRenderer("Swapped", MakeQuads({{0, 0, 4, 4}}), {MakeMaterial("M")});
    MeshRenderer* stays = MakeRenderer("Stays", MakeQuads({{0, 0, 4, 4}}), {MakeMaterial("N")});
    Object::Destroy(&doomed->object());
    Object::Destroy(&doomedCamera->object());
    Object::Destroy(swapped);
    // The old renderer component is doomed but its object lives on. Destruction is deferred, so
    // the old renderer can still be read for its materials. The replacement is the last renderer
    // made, which puts Swapped after Stays.
    MeshRenderer* replacement = swapped->object().AddComponent<MeshRenderer>();
    replacement->SetSharedMaterials(swapped->sharedMaterials());
    StepFrames(1);
    EXPECT_EQ(DrawnObjects(), (std::vector<std::string>{"Stays", "Swapped"}))
        << "in the order renderers were made";
    EXPECT_EQ(Draws()[1].renderer, replacement);
    EXPECT_EQ(Draws()[0].camera, kept);
    EXPECT_EQ(runtime->render().cameras(), (std::vector<const Camera*>{kept}));

    auto* destroyer = runtime->CreateObject("Destroyer")->AddComponent<LateDestroyer>();
    Camera* late = MakeScreenCamera("Late camera", 0);
    StepFrames(1);
    destroyer->targets = {&stays->object(), &late->object()};
    // Two cameras see two renderers, so this frame makes four draws. Destroying Stays and the late
    // camera takes out three, leaving Swapped under the kept camera.
    StepFrames(1);
    EXPECT_EQ(DrawnObjects(), (std::vector<std::string>{"Swapped"}))
        << "drawn, then destroyed at the end of the frame: gone from the record";
    EXPECT_EQ(runtime->render().cameras(), (std::vector<const Camera*>{kept}));
}

class GuiPainter : public Behaviour {
public:
    using Behaviour::Behaviour;
    Texture* texture = nullptr;
    void OnGUI() override { Gui::DrawTexture({5, 6, 7, 8}, texture, {1, 1, 1, 0.5f}); }
};

TEST_F(RenderDeviceTest, GuiDrawsAreRecordedDuringOnGuiOnly) {
    Texture reticle("Reticle", 16, 16);
    runtime->CreateObject("Hud")->AddComponent<GuiPainter>()->texture = &reticle;
    StepFrames(2);
    ASSERT_EQ(runtime->render().guiDraws().size(), 1u) << "each frame's pass replaces the last";
    const auto& draw = runtime->render().guiDraws()[0];
    EXPECT_EQ(draw.pixelsYDown, Rect(5, 6, 7, 8));
    EXPECT_EQ(draw.texture, &reticle);
    EXPECT_EQ(draw.tint, Color(1, 1, 1, 0.5f));

    // Called from the test body, outside a GUI pass: the last frame's record stays as it was and a
    // line is logged.
    Gui::DrawTexture({0, 0, 1, 1}, &reticle);
    EXPECT_EQ(runtime->render().guiDraws().size(), 1u);
    EXPECT_TRUE(LogContains("Gui.DrawTexture outside OnGUI is ignored"));
}

}  // namespace

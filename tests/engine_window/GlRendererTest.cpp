#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "ImageCompare.hpp"
#include "RenderFixture.hpp"
#include "TestWindow.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Gui.hpp"
#include "engine/Platform.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Texture.hpp"

namespace {

using namespace engine;
using render_test::MakeQuads;
using test_support::Compare;

// Draws a texture with the immediate GUI every frame.
class GuiPicture : public Behaviour {
public:
    using Behaviour::Behaviour;
    void OnGUI() override { Gui::DrawTexture(rect, texture, tint); }
    Rect rect;
    Texture* texture = nullptr;
    Color tint = Color::White();
};

// A small screen in a window, drawn both ways after each frame.
class GlRendererTest : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        runtime->SetScreenSize(160, 120);
    }
    void TearDown() override {
        window.reset();
        RenderFixture::TearDown();
    }
    void Open() {
        window = test_support::OpenTestWindow(*runtime);
        ASSERT_TRUE(window);
    }
    // One frame shown in the window, then what it shows against the capture of the same frame.
    test_support::ImageDifference Frame(Image* shown = nullptr) {
        StepFrames(1);
        window->Present();
        Image gl = window->ReadFrame();
        Image software = CaptureScreen(*runtime);
        EXPECT_EQ(gl.width, software.width);
        EXPECT_EQ(gl.height, software.height);
        auto d = Compare(gl, software, 3);
        if (shown) *shown = std::move(gl);
        return d;
    }
    // A perspective camera that clears to a dark slate, under a light toward `towardLight` (ambient 0.3,
    // diffuse 0.7).
    Camera* MakeLitEye(const Vec3& position, float fieldOfView, const Vec3& towardLight) {
        runtime->render().SetLight({Vector3::Normalize(towardLight), 0.3f, 0.7f});
        Camera* eye = MakePerspectiveCamera("Eye", position);
        eye->clearFlags = CameraClearFlags::SolidColor;
        eye->backgroundColor = Color(0.2f, 0.25f, 0.3f);
        eye->fieldOfView = fieldOfView;
        return eye;
    }
    // 4 x 4 texels in four colours, the bottom-right ones at half alpha.
    Texture* Checker() {
        texture_ = std::make_unique<Texture>("Checker", 4, 4);
        std::vector<Color32> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                pixels.push_back(y < 2 ? (x < 2 ? Color32{220, 40, 40, 255} : Color32{40, 220, 40, 255})
                                       : (x < 2 ? Color32{40, 40, 220, 255} : Color32{250, 250, 250, 128}));
        texture_->SetPixels(std::move(pixels));
        return texture_.get();
    }
    // A window opened on the scene shows the capture's picture of it, closely and on the whole, and
    // the picture is not empty.
    void ExpectASceneAsTheCapturesOwn(const Color& background) {
        Open();
        Image shown;
        const auto d = Frame(&shown);
        EXPECT_LT(d.FractionBeyond(), 0.003) << d.Describe();
        EXPECT_LT(d.meanChannelDifference, 0.5) << d.Describe();
        EXPECT_GT(Drawn(shown, background), 10000) << "the frame shows the scene";
    }
    // Pixels that differ from the background: what shows the frame is not empty.
    static long Drawn(const Image& image, const Color& background) {
        const std::uint8_t bg[3] = {ToColor32(background).r, ToColor32(background).g,
                                    ToColor32(background).b};
        long count = 0;
        for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
            if (image.rgb[i] != bg[0] || image.rgb[i + 1] != bg[1] || image.rgb[i + 2] != bg[2]) ++count;
        return count;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Texture> texture_;
};

TEST_F(GlRendererTest, CamerasMaterialsLayersAndTheGuiDrawAsTheCaptureDraws) {
    // A perspective camera clears to grey and sees layer 0 only: a tilted cube behind a see-through quad.
    Camera* eye = MakePerspectiveCamera("Eye", {0, 0, -4}, 1 << 0);
    eye->clearFlags = CameraClearFlags::SolidColor;
    eye->backgroundColor = Color(0.3f, 0.3f, 0.3f);
    eye->fieldOfView = 60.0f;
    MeshRenderer* cube =
        MakeRenderer("Cube", Mesh::Primitive("Cube"), {MakeMaterial("Red", Color(0.9f, 0.2f, 0.1f))});
    cube->transform().SetLocalEulerAngles({30, 40, 0});
    cube->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    MakeRenderer("Glass", Mesh::Primitive("Quad"), {MakeMaterial("Glass", Color(0.1f, 0.9f, 0.2f, 0.5f))}, 0,
                 {0.4f, 0.3f, -1.5f});
    MakeRenderer("Hidden", Mesh::Primitive("Cube"), {MakeMaterial("Blue", Color(0, 0, 1))}, 5, {-1, 0, 0});
    // A screen camera drawn after it keeps the colour and draws layer 8: textured, vertex-coloured,
    // scaled and offset (wrapping) quads in two materials, one half transparent.
    Camera* ui = MakeScreenCamera("UI", 8, 1.0f);
    ui->clearFlags = CameraClearFlags::Depth;
    Material* atlas = MakeMaterial("Atlas", Color(1, 1, 0.8f, 1));
    atlas->SetMainTexture(Checker());
    atlas->SetTextureScale("_MainTex", {2, 1});
    atlas->SetTextureOffset("_MainTex", {0.25f, 0});
    Material* fade = MakeMaterial("Fade", Color(1, 1, 1, 0.4f));
    auto quads = MakeQuads({{8, 8, 40, 32}, {100, 70, 48, 40}}, {0, 1});
    quads->SetColors({{255, 255, 255, 255},
                      {255, 128, 0, 255},
                      {0, 255, 255, 255},
                      {255, 255, 255, 200},
                      {255, 255, 255, 255},
                      {255, 255, 255, 255},
                      {255, 255, 255, 255},
                      {255, 255, 255, 255}});
    MakeRenderer("Quads", quads, {atlas, fade}, 8);
    // The immediate GUI over all of it, y down, stretched and tinted.
    auto* gui = runtime->CreateObject("Gui")->AddComponent<GuiPicture>();
    gui->rect = {110, 10, 30, 20};
    gui->texture = atlas->mainTexture();
    gui->tint = Color(1, 1, 1, 0.75f);
    Open();

    Image shown;
    const auto d = Frame(&shown);
    EXPECT_LT(d.FractionBeyond(), 0.003) << d.Describe();
    EXPECT_GT(Drawn(shown, eye->backgroundColor), 3000) << "the frame shows the cube, quads and picture";
}

TEST_F(GlRendererTest, TheLightTexturesVertexColoursAndTintsOfPerspectiveDrawsAreTheCapturesOwn) {
    // Under a light from above and to the side: a lit turned cube, a floor tiled by world position, a
    // vertex-coloured round post, a see-through wall whose tint lets it through, and an unlit marker.
    Camera* eye = MakeLitEye({0, 1.5f, -5}, 50.0f, {-0.5f, 1.0f, -0.3f});
    eye->transform().SetEulerAngles({15, 0, 0});
    Material* lit = MakeMaterial("Lit", Color(0.9f, 0.6f, 0.3f));
    lit->SetShader("iPhone/SolidTexture");
    MeshRenderer* cube = MakeRenderer("Cube", Mesh::Primitive("Cube"), {lit}, 0, {-0.8f, 0.5f, 0});
    cube->transform().SetLocalEulerAngles({0, 35, 0});
    Material* tiles = MakeMaterial("Tiles", Color(0.8f, 0.8f, 0.8f));
    tiles->SetShader("iPhone/SolidTexture");
    // Opaque texels: a see-through texel of an opaque face lets the capture see behind it, not the window.
    Texture* checker = Checker();
    std::vector<Color32> opaque = checker->pixels();
    for (Color32& texel : opaque)
        texel.a = 255;
    checker->SetPixels(std::move(opaque));
    tiles->SetMainTexture(checker);
    tiles->SetFloat("_WorldTile", 1.5f);
    MeshRenderer* floor = MakeRenderer("Floor", Mesh::Primitive("Cube"), {tiles}, 0, {0, -0.1f, 2});
    floor->transform().SetLocalScale({8, 0.2f, 10});
    auto post = Mesh::Primitive("Cylinder");
    std::vector<Color32> colours(post->vertices().size(), Color32{60, 200, 90, 255});
    for (std::size_t i = 0; i < colours.size(); i += 6)
        colours[i] = Color32{220, 220, 60, 255};
    post->SetColors(colours);
    Material* plain = MakeMaterial("Plain");
    plain->SetShader("iPhone/SolidTexture");
    MeshRenderer* pole = MakeRenderer("Post", post, {plain}, 0, {1.2f, 1, 1});
    pole->transform().SetLocalScale({0.5f, 1, 0.5f});
    Material* glass = MakeMaterial("Glass", Color(0.6f, 0.7f, 0.9f));
    glass->SetShader("iPhone/AlphaBlend_Color");
    glass->SetColor("_TintColor", Color(1, 1, 1, 0.3f));
    MeshRenderer* wall = MakeRenderer("Wall", Mesh::Primitive("Cube"), {glass}, 0, {0.2f, 0.8f, -1.5f});
    wall->transform().SetLocalScale({1.2f, 1.2f, 0.1f});
    Material* marker = MakeMaterial("Marker", Color(1, 0.2f, 0.2f));
    marker->SetShader("iPhone/AlphaBlend_Color");
    MakeRenderer("Marker", Mesh::Primitive("Sphere"), {marker}, 0, {-1.8f, 1.6f, 1});
    ExpectASceneAsTheCapturesOwn(eye->backgroundColor);
}

TEST_F(GlRendererTest, BoxesAcrossTheEdgesOfTheViewAreDrawnAsTheCaptureDrawsThem) {
    // A floor wider than the view, then lit boxes reaching out of the view across each of its sides,
    // through the near plane, past the far plane, and wholly beyond each side of it.
    Camera* eye = MakeLitEye({0, 1, -4}, 60.0f, {-0.4f, 1.0f, -0.5f});
    eye->nearClipPlane = 0.3f;
    eye->farClipPlane = 12.0f;
    Material* ground = MakeMaterial("Ground", Color(0.5f, 0.6f, 0.4f));
    ground->SetShader("iPhone/SolidTexture");
    MakeRenderer("Floor", Mesh::Primitive("Cube"), {ground}, 0, {0, -0.1f, 2})
        ->transform()
        .SetLocalScale({30, 0.2f, 30});
    Material* lit = MakeMaterial("Lit", Color(0.9f, 0.6f, 0.3f));
    lit->SetShader("iPhone/SolidTexture");
    const Vec3 places[] = {
        {-2.6f, 1, 0},
        {2.6f, 1, 0},
        {0, 2.8f, 0},
        {0.8f, 0.3f, -2.6f},   // across the sides
        {0.7f, 0.8f, -3.75f},  // through the near plane
        {1, 1, 7.8f},          // past the far plane
        {-9, 1, 0},
        {9, 1, 0},
        {0, 9, 0},
        {0, 1, -6},  // outside it
        {0, 1, 9},
    };
    for (const Vec3& at : places) {
        MeshRenderer* box = MakeRenderer("Box", Mesh::Primitive("Cube"), {lit}, 0, at);
        box->transform().SetLocalEulerAngles({20, 30, 0});
        box->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    }
    ExpectASceneAsTheCapturesOwn(eye->backgroundColor);
}

// Cubes of one mesh, each of `size` around its place; an inward one has its faces wound the other way.
std::shared_ptr<Mesh> Cubes(const std::vector<std::tuple<Vec3, float, bool>>& cubes) {
    const auto unit = Mesh::Primitive("Cube");
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;
    for (const auto& [centre, size, inward] : cubes) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const Vec3& v : unit->vertices())
            vertices.push_back(centre + v * size);
        const auto& faces = unit->GetTriangles(0);
        for (std::size_t t = 0; t + 2 < faces.size(); t += 3) {
            triangles.push_back(first + faces[t]);
            triangles.push_back(first + faces[t + (inward ? 2 : 1)]);
            triangles.push_back(first + faces[t + (inward ? 1 : 2)]);
        }
    }
    auto mesh = std::make_shared<Mesh>("Cubes");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles), 0);
    return mesh;
}

TEST_F(GlRendererTest, MeshesOfClosedPartsAreDrawnAsTheCaptureDrawsThemWhicheverWayThePartsFace) {
    // What the window leaves out of a mesh that closes space must be hidden whichever way its parts
    // face: parts stacked face to face, a part wound inward beside a larger one wound outward (leaving
    // out the faces turned away from the larger part's side would show the smaller one's far side), and
    // a mesh wound inward as a whole.
    const std::vector<std::tuple<Vec3, float, bool>> meshes[] = {
        {{{0, 0, 0}, 1.0f, false}, {{0, 1, 0}, 1.0f, false}},
        {{{-0.6f, 0, 0}, 1.2f, false}, {{0.9f, 0.2f, 0}, 0.8f, true}},
        {{{0, 0, 0}, 1.0f, true}, {{0, 1, 0}, 1.0f, true}},
    };
    Camera* eye = MakeLitEye({0, 1, -4}, 50.0f, {-0.5f, 1.0f, -0.3f});
    Material* lit = MakeMaterial("Lit", Color(0.9f, 0.6f, 0.3f));
    lit->SetShader("iPhone/SolidTexture");
    MeshRenderer* shown = MakeRenderer("Cubes", Cubes(meshes[0]), {lit});
    shown->transform().SetLocalEulerAngles({20, 35, 0});
    Open();
    for (std::size_t i = 0; i < std::size(meshes); ++i) {
        shown->filter()->SetMesh(Cubes(meshes[i]));
        Image image;
        const auto d = Frame(&image);
        EXPECT_LT(d.FractionBeyond(), 0.003) << "mesh " << i << ": " << d.Describe();
        EXPECT_GT(Drawn(image, eye->backgroundColor), 2000) << "mesh " << i;
    }
}

TEST_F(GlRendererTest, WhatASolidBoxHidesWhollyIsNotDrawnAndThePictureStaysTheCaptures) {
    // A lit wall, with a box wholly behind it, one behind it peeking past its side and one before it;
    // then the same wall see-through.
    Camera* eye = MakeLitEye({0, 1, -5}, 60.0f, {-0.5f, 1.0f, -0.3f});
    Material* brick = MakeMaterial("Brick", Color(0.8f, 0.5f, 0.4f));
    brick->SetShader("iPhone/SolidTexture");
    MakeRenderer("Wall", Mesh::Primitive("Cube"), {brick}, 0, {0, 1, 0})
        ->transform()
        .SetLocalScale({4, 2, 0.2f});
    Material* lit = MakeMaterial("Lit", Color(0.3f, 0.6f, 0.9f));
    lit->SetShader("iPhone/SolidTexture");
    for (const Vec3& at : {Vec3(0, 1, 2), Vec3(2.8f, 1, 2), Vec3(-1, 0.5f, -2)}) {
        MeshRenderer* box = MakeRenderer("Box", Mesh::Primitive("Cube"), {lit}, 0, at);
        box->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    Open();
    // The triangles the frame hands to the driver: 12 a box.
    auto frame = [this](Image& shown) {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        const auto d = Frame(&shown);
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint triangles = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
        glDeleteQueries(1, &query);
        EXPECT_LT(d.FractionBeyond(), 0.003) << d.Describe();
        return triangles;
    };
    Image shown;
    EXPECT_EQ(frame(shown), 3u * 12u) << "the box wholly behind the wall is left out";
    const long behindOpaque = Drawn(shown, eye->backgroundColor);
    brick->SetShader("iPhone/AlphaBlend_Color");
    brick->SetColor("_TintColor", Color(1, 1, 1, 0.3f));
    EXPECT_EQ(frame(shown), 4u * 12u) << "a see-through wall hides nothing";
    EXPECT_GT(behindOpaque, 5000) << "the frame shows the wall and the boxes";
}

TEST_F(GlRendererTest, ACameraThatClearsNothingKeepsWhatWasDrawnAndItsDepths) {
    struct Case {
        CameraClearFlags second;
    } cases[] = {{CameraClearFlags::Nothing}, {CameraClearFlags::Depth}, {CameraClearFlags::Skybox}};
    Camera* first = MakePerspectiveCamera("First", {0, 0, -4});
    first->clearFlags = CameraClearFlags::SolidColor;
    first->backgroundColor = Color(0.1f, 0.1f, 0.4f);
    MakeRenderer("Near", Mesh::Primitive("Cube"), {MakeMaterial("Near", Color(0.8f, 0.8f, 0.2f))}, 0,
                 {0.5f, 0, -1});
    Camera* second = MakePerspectiveCamera("Second", {0, 0, -4});
    second->depth = 1.0f;
    second->farClipPlane = 50.0f;
    second->cullingMask = 1 << 3;
    second->backgroundColor = Color(0.5f, 0.1f, 0.1f);
    MakeRenderer("Far", Mesh::Primitive("Cube"), {MakeMaterial("Far", Color(0.2f, 0.8f, 0.8f))}, 3,
                 {0, 0, 1});
    Open();
    for (const Case& c : cases) {
        second->clearFlags = c.second;
        const auto d = Frame();
        EXPECT_LT(d.FractionBeyond(), 0.003) << static_cast<int>(c.second) << ": " << d.Describe();
    }
}

TEST_F(GlRendererTest, ChangedMeshesAndTexturesAndANewResolutionShowInTheNextFrame) {
    Camera* ui = MakeScreenCamera("UI", 0);
    ui->clearFlags = CameraClearFlags::SolidColor;
    ui->backgroundColor = Color::Black();
    Material* atlas = MakeMaterial("Atlas");
    atlas->SetMainTexture(Checker());
    auto quad = MakeQuads({{20, 20, 60, 40}});
    MakeRenderer("Quad", quad, {atlas});
    Open();
    Image before;
    ASSERT_LT(Frame(&before).FractionBeyond(), 0.003);

    quad->SetColors(std::vector<Color32>(4, Color32{255, 0, 255, 255}));
    texture_->SetPixels(std::vector<Color32>(16, Color32{200, 200, 0, 255}));
    Image after;
    const auto changed = Frame(&after);
    EXPECT_LT(changed.FractionBeyond(), 0.003) << changed.Describe();
    EXPECT_GT(Compare(before, after, 8).beyondTolerance, 2000) << "the new colours show";

    // The screen camera was made for the old size; the picture follows the new one.
    Screen::SetResolution(200, 100, false);
    Image resized;
    const auto d = Frame(&resized);
    EXPECT_EQ(resized.width, 200);
    EXPECT_EQ(resized.height, 100);
    EXPECT_LT(d.FractionBeyond(), 0.003) << d.Describe();

    // Full screen, where the desktop allows it, changes the window, not the picture of the screen.
    Screen::SetResolution(160, 120);
    Image full;
    const auto f = Frame(&full);
    EXPECT_EQ(full.width, 160);
    EXPECT_EQ(full.height, 120);
    EXPECT_LT(f.FractionBeyond(), 0.003) << f.Describe();
}

}  // namespace

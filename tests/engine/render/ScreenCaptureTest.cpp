/*
 * Draws small scenes in software and checks chosen pixels against colours worked out by hand. A
 * test builds cameras, materials and meshes through the fixture, Capture steps one frame and takes
 * the picture, and the probes read it: PixelAt with y up, PixelYDown with y down, as the GUI
 * counts. Scene state lives in the fixture's runtime, so tests that loop over cases call Restart
 * and then set the screen size again before building the next scene. The last two tests leave the
 * drawing aside and take pictures to and from PNG files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "RenderFixture.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Gui.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Resources.hpp"
#include "engine/Texture.hpp"

namespace {

using namespace engine;
using render_test::MakeQuads;
using render_test::PixelAt;
using Rgb = std::vector<int>;

// Image rows are stored from the top, so y goes to At unchanged. This suits GUI rectangles, while
// PixelAt counts y from the bottom.
Rgb PixelYDown(const Image& image, int x, int yFromTop) {
    const std::uint8_t* p = image.At(x, yFromTop);
    return {p[0], p[1], p[2]};
}

class ScreenCaptureTest : public render_test::RenderFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the next line already uses the runtime.
        RenderFixture::SetUp();
        runtime->SetScreenSize(64, 48);
    }
    // Each call advances the scene by one frame before reading it, so a change made to an object
    // between two calls shows in the second picture.
    Image Capture() {
        StepFrames(1);
        return CaptureScreen(*runtime);
    }
    // 2 x 2 texels: light grey, green / blue, white at half alpha.
    Texture* Checker() {
        // The fixture owns the texture and materials get a bare pointer. A second call in one test
        // would destroy the first texture while a material may still point to it.
        texture_ = std::make_unique<Texture>("Checker", 2, 2);
        texture_->SetPixels({{200, 200, 200, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}});
        return texture_.get();
    }
    std::unique_ptr<Texture> texture_;
};

TEST_F(ScreenCaptureTest, TexturedVertexColouredQuadOfAnOrthographicCamera) {
    Camera* camera = MakeScreenCamera("UI", 8);
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1);
    // The blue factor of 0.5 and the green vertex colour of 128 below act on different channels,
    // so a missing factor shows up in its own channel.
    Material* atlas = MakeMaterial("Atlas", Color(1, 1, 0.5f, 1));
    atlas->SetMainTexture(Checker());
    // The quad spans x 16 to 48 and y 12 to 36. The four probes inside sit at a quarter and three
    // quarters of each side, the middles of the four texels.
    auto quad = MakeQuads({{16, 12, 32, 24}});
    quad->SetColors(std::vector<Color32>(4, Color32{255, 128, 255, 255}));
    MakeRenderer("Quad", quad, {atlas}, 8);
    Image image = Capture();

    // These two stop the test on a wrong size, so that no probe below reads outside the picture.
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    // World (x, y) shows at screen (x - 0.5, y + 0.5). texel x vertex colour x "_Color":
    EXPECT_EQ(PixelAt(image, 23.5f, 30.5f), (Rgb{200, 100, 100})) << "top-left texel";
    EXPECT_EQ(PixelAt(image, 39.5f, 30.5f), (Rgb{0, 128, 0})) << "top-right texel";
    EXPECT_EQ(PixelAt(image, 23.5f, 18.5f), (Rgb{0, 0, 128})) << "bottom-left texel";
    // The white texel becomes (255, 128, 128) after both tints. At alpha 128/255, about half, over
    // blue (0, 0, 255) it gives 128, 64 and 64 + 127 = 191.
    EXPECT_EQ(PixelAt(image, 39.5f, 18.5f), (Rgb{128, 64, 191}))
        << "half-transparent texel over the background";
    EXPECT_EQ(PixelAt(image, 31.5f, 24.5f), (Rgb{128, 64, 191}))
        << "the centre samples where four texels meet: it takes the one past both edges";
    EXPECT_EQ(PixelAt(image, 5, 5), (Rgb{0, 0, 255})) << "outside the quad";
    EXPECT_EQ(PixelAt(image, 50, 30), (Rgb{0, 0, 255})) << "just right of the quad";
}

TEST_F(ScreenCaptureTest, QuadEdgesCoverEachPixelOnce) {
    // A half-transparent quad made of two triangles: a pixel filled twice would come out darker.
    Camera* camera = MakeScreenCamera("UI", 0);
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    MakeRenderer("Glass", MakeQuads({{10, 10, 20, 20}}), {MakeMaterial("Glass", Color(1, 1, 1, 0.6f))});
    Image image = Capture();
    int covered = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            int red = image.At(x, y)[0];
            // White at alpha 0.6 over black gives 0.6 x 255 = 153. A second blend on the same
            // pixel would give 153 + 0.4 x 153 = 214 and fail here, while a gap along the diagonal
            // stays 0 and lowers the count below.
            EXPECT_TRUE(red == 0 || red == 153) << x << ", " << y << ": " << red;
            covered += red == 153;
        }
    }
    EXPECT_EQ(covered, 400) << "a 20 x 20 quad covers 400 pixels";
}

TEST_F(ScreenCaptureTest, LaterDrawsCoverEarlierOnesAndMaterialOffsetsShiftTheTexture) {
    MakeScreenCamera("UI", 0);
    Material* plain = MakeMaterial("Plain", Color::Red());
    Material* shifted = MakeMaterial("Shifted");
    shifted->SetMainTexture(Checker());
    shifted->SetTextureOffset("_MainTex", {0.5f, 0});  // the right column of texels on the left half
    MakeRenderer("Under", MakeQuads({{0, 0, 64, 48}}), {plain});
    MakeRenderer("Over", MakeQuads({{16, 12, 32, 24}}), {shifted});
    Image image = Capture();
    // The left half's middle has u = 0.25, and the offset makes it 0.75: the green column.
    EXPECT_EQ(PixelAt(image, 23.5f, 30.5f), (Rgb{0, 255, 0}));
    // Here u = 0.75 + 0.5 = 1.25, which repeats to 0.25, the grey column.
    EXPECT_EQ(PixelAt(image, 39.5f, 30.5f), (Rgb{200, 200, 200})) << "wrapped round";
    EXPECT_EQ(PixelAt(image, 5, 5), (Rgb{255, 0, 0}));
}

TEST_F(ScreenCaptureTest, ClearFlagsOfTheLaterCamera) {
    struct Case {
        CameraClearFlags flags;
        Rgb background;  // where no quad is
        Rgb onQuad;      // where the first camera drew its quad
    } cases[] = {
        {CameraClearFlags::SolidColor, {0, 255, 0}, {0, 255, 0}},
        {CameraClearFlags::Skybox, {0, 255, 0}, {0, 255, 0}},
        {CameraClearFlags::Depth, {255, 0, 0}, {255, 255, 255}},
        {CameraClearFlags::Nothing, {255, 0, 0}, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        Restart();
        runtime->SetScreenSize(64, 48);
        Camera* first = MakeScreenCamera("First", 0, 0);
        first->clearFlags = CameraClearFlags::SolidColor;
        first->backgroundColor = Color::Red();
        MakeRenderer("Quad", MakeQuads({{0, 0, 10, 10}}), {MakeMaterial("White")}, 0);
        // It looks at layer 1, where no renderer is, so all it can add to the picture is its
        // clear. Its depth of 5 puts it after the first camera.
        Camera* second = MakeScreenCamera("Second", 1, 5);
        second->clearFlags = c.flags;
        second->backgroundColor = Color::Green();
        Image image = Capture();
        EXPECT_EQ(PixelAt(image, 40, 40), c.background) << static_cast<int>(c.flags);
        EXPECT_EQ(PixelAt(image, 5, 5), c.onQuad) << static_cast<int>(c.flags);
    }
}

TEST_F(ScreenCaptureTest, PerspectiveCubesAreFlatShadedWithADepthTest) {
    // Both orders of creation must give the same picture. With the far cube drawn last, only the
    // depth test keeps it from covering the near one.
    for (bool nearFirst : {true, false}) {
        Restart();
        runtime->SetScreenSize(64, 48);
        // The faces the eye sees look down -z; the light comes from above the eye: cos = 0.8.
        runtime->render().SetLight({Vector3::Normalize({0, 0.6f, -0.8f}), 0.2f, 0.8f});
        Camera* eye = MakePerspectiveCamera("Eye", {0, 0, 0});
        eye->clearFlags = CameraClearFlags::SolidColor;
        eye->backgroundColor = Color::Black();
        auto addNear = [&] {
            MakeRenderer("Near", Mesh::Primitive("Cube"), {MakeMaterial("Red", Color::Red())}, 0, {0, 0, 5});
        };
        auto addFar = [&] {
            MeshRenderer* far = MakeRenderer("Far", Mesh::Primitive("Cube"),
                                             {MakeMaterial("Green", Color::Green())}, 0, {0, 0, 10});
            // At 24 / z pixels to the unit, the far face at z 9.5 reaches 4 x 24 / 9.5, about 10
            // pixels from the centre, and the near one at z 4.5 only about 3. The probe 6 pixels
            // up therefore meets the far cube alone.
            far->transform().SetLocalScale({8, 8, 1});
        };
        if (nearFirst) {
            addNear();
            addFar();
        } else {
            addFar();
            addNear();
        }
        Image image = Capture();
        EXPECT_EQ(PixelAt(image, 32, 24), (Rgb{214, 0, 0})) << "the near face: 0.2 + 0.8 x 0.8";
        EXPECT_EQ(PixelAt(image, 32, 30), (Rgb{0, 214, 0}))
            << "the far face around it, as square to the light";
        EXPECT_EQ(PixelAt(image, 1, 1), (Rgb{0, 0, 0})) << "nothing in the corner";
    }
}

TEST_F(ScreenCaptureTest, LitFacesTakeTheLightByTheirAngleAndUnlitOnesKeepTheirColour) {
    // Red is (0.2 + 0.8 x cos) x 255 for a lit shader: cos 0.8 gives 214 and cos 1 gives 255. A
    // light from behind has a negative cos, which counts as 0 and leaves 51.
    struct Case {
        const char* what;
        Vec3 towardLight;
        const char* shader;
        int red;
    } cases[] = {
        {"lit from above the eye", {0, 0.6f, -0.8f}, "iPhone/SolidTexture", 214},
        {"lit from straight ahead", {0, 0, -1}, "iPhone/SolidTexture", 255},
        {"lit from behind: the ambient alone", {0, 0, 1}, "iPhone/SolidTexture", 51},
        {"a blended effect is not lit", {0, 0, 1}, "iPhone/AlphaBlend_Color", 255},
        // Both faces of the box over the black, each at a tenth: 0.1 + 0.9 x 0.1 of red.
        {"a see-through wall: its tint's alpha lets the backdrop through",
         {0, 0, 1},
         "iPhone/AlphaBlend_Color",
         49},
        // The power buff's glow: half the red, and the tint's alpha does not make it see-through.
        {"a lit shader takes its tint's colour", {0, 0, -1}, "iPhone/SolidTextureBright", 128},
    };
    for (const Case& c : cases) {
        Restart();
        runtime->SetScreenSize(64, 48);
        runtime->render().SetLight({Vector3::Normalize(c.towardLight), 0.2f, 0.8f});
        MakePerspectiveCamera("Eye", {0, 0, 0})->backgroundColor = Color::Black();
        Material* material = MakeMaterial("Red", Color::Red());
        material->SetShader(c.shader);
        // The case's text doubles as a switch: a case gets a tint only if its description contains
        // "tint", so rewording one can change what it tests. The lit shader gets half red, 0.5 x
        // 255 = 128, and the unlit one keeps full red so that its alpha alone matters.
        if (std::string(c.what).find("tint") != std::string::npos)
            material->SetColor("_TintColor", Color(material->lit() ? 0.5f : 1.0f, 1, 1, 0.1f));
        MakeRenderer("Box", Mesh::Primitive("Cube"), {material}, 0, {0, 0, 5});
        EXPECT_EQ(PixelAt(Capture(), 32, 24), (Rgb{c.red, 0, 0})) << c.what;
    }
}

TEST_F(ScreenCaptureTest, PerspectiveDrawsTakeVertexColoursAndWorldTiledTextures) {
    // A wall 4 x 4 units at z 5, 4.8 pixels to the unit from the screen's centre (32, 24).
    MakePerspectiveCamera("Eye", {0, 0, 0})->backgroundColor = Color::Black();
    Material* tiled = MakeMaterial("Tiled");
    tiled->SetShader("Unlit/Texture");
    tiled->SetMainTexture(Checker());
    // World x and y divided by 2 give the texture coordinates: 0.5 becomes 0.25, and -1.5 becomes
    // -0.75, which repeats to 0.25. By the quad's own coordinates, world 0.5 would be 2.5 / 4 =
    // 0.625, another texel.
    tiled->SetFloat("_WorldTile", 2.0f);
    MakeRenderer("Wall", MakeQuads({{-2, -2, 4, 4}}), {tiled}, 0, {0, 0, 5});
    // From y -6 to -3 at 4.8 pixels to the unit, this quad runs from below the screen up to about
    // row 9.6, so it also has to be cut at the screen's edge.
    auto painted = MakeQuads({{-2, -6, 4, 3}});
    painted->SetColors(std::vector<Color32>(4, Color32{255, 128, 0, 255}));
    Material* plain = MakeMaterial("Plain");
    plain->SetShader("Unlit/Color");
    MakeRenderer("Painted", painted, {plain}, 0, {0, 0, 5});
    Image image = Capture();
    // The checker repeats every 2 units of x and y, whatever the quad's own coordinates.
    EXPECT_EQ(PixelAt(image, 34.4f, 26.4f), (Rgb{0, 0, 255})) << "world (0.5, 0.5): bottom-left texel";
    EXPECT_EQ(PixelAt(image, 39.2f, 31.2f), (Rgb{0, 255, 0})) << "world (1.5, 1.5): top-right texel";
    EXPECT_EQ(PixelAt(image, 24.8f, 31.2f), (Rgb{200, 200, 200})) << "world (-1.5, 1.5): top-left, wrapped";
    EXPECT_EQ(PixelAt(image, 32, 2), (Rgb{255, 128, 0})) << "the vertex colour";
}

TEST_F(ScreenCaptureTest, OpaqueFacesSeenAtAGrazingAngleHideWhatIsDrawnAfterThem) {
    // A long round bar pointing at the eye from below it, alone, then with a wall behind it drawn later:
    // wherever the bar shows alone, it hides the wall.
    runtime->SetScreenSize(480, 320);
    Camera* eye = MakePerspectiveCamera("Eye", {0, 0.36f, -2});
    eye->fieldOfView = 38;
    eye->backgroundColor = Color::Black();
    MeshRenderer* bar = MakeRenderer("Bar", Mesh::Primitive("Cylinder"), {MakeMaterial("Red", Color::Red())});
    // The quarter turn about x lays the cylinder's axis along z, so its long side is seen nearly
    // edge on.
    bar->transform().SetEulerAngles({90, 0, 0});
    bar->transform().SetLocalScale({0.08f, 0.3f, 0.08f});
    const Image alone = Capture();
    // The wall is made only after the first capture, which leaves that picture as a mask of the
    // bar and makes the wall the later draw.
    MeshRenderer* wall =
        MakeRenderer("Wall", Mesh::Primitive("Cube"), {MakeMaterial("Green", Color::Green())}, 0, {0, 0, 2});
    wall->transform().SetLocalScale({4, 4, 0.1f});
    const Image both = Capture();
    int bars = 0, through = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x) {
            // The background is black and the bar red, so any red marks a pixel of the bar.
            if (alone.At(x, y)[0] == 0) continue;
            ++bars;
            // The bar has no green of its own, so green at one of its pixels can only come from
            // the wall.
            through += both.At(x, y)[1] != 0;
        }
    // Without this, a bar that was not drawn at all would pass the check below.
    EXPECT_GT(bars, 500);
    EXPECT_EQ(through, 0) << "pixels of the bar that let the wall through";
}

TEST_F(ScreenCaptureTest, AnEyeInsideAMeshSeesItsInsideClippedAtTheNearPlane) {
    MakePerspectiveCamera("Eye", {0, 0, 0})->backgroundColor = Color::Black();
    MeshRenderer* room =
        MakeRenderer("Room", Mesh::Primitive("Cube"), {MakeMaterial("Walls", Color::White())});
    // The walls stand 5 units from the eye on each side, and the side walls run on behind it.
    // Those must be cut at the near plane before the perspective divide, which has no meaning for
    // points at or behind the eye.
    room->transform().SetLocalScale({10, 10, 10});
    Image image = Capture();
    // Two opposite corners and the middle. If faces seen from behind were dropped, the black
    // background would show here.
    for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {32, 24}}) {
        EXPECT_GT(image.At(x, y)[0], 80) << x << ", " << y << " shows a wall";
    }
}

TEST_F(ScreenCaptureTest, IndicesPastTheVerticesAreSkipped) {
    MakeScreenCamera("UI", 0);
    auto mesh = MakeQuads({{0, 0, 10, 10}});
    // The quad has vertices 0 to 3, so 99 names none. The second triangle must be dropped without
    // reading past the vertices, and without losing the first.
    mesh->SetTriangles({0, 3, 1, 3, 2, 99}, 0);
    MakeRenderer("Broken", mesh, {MakeMaterial("White")});
    Image image = Capture();
    EXPECT_EQ(PixelAt(image, 1, 8), (Rgb{255, 255, 255})) << "the good triangle";
    EXPECT_EQ(PixelAt(image, 8, 1), (Rgb{0, 0, 0})) << "the bad one";
}

TEST_F(ScreenCaptureTest, CamerasSqueezedToNothingShowNothing) {
    // A case spoils one value and leaves usable numbers in the others. Size 0, aspect 0 and field
    // of view 0 would lead to a division by zero, and 200 degrees has a half angle past 90, where
    // the tangent turns negative.
    struct Case {
        const char* what;
        bool orthographic;
        float size, fieldOfView, aspect;
    } cases[] = {
        {"orthographic size 0", true, 0, 60, 1.5f},
        {"negative size", true, -5, 60, 1.5f},
        {"aspect 0", true, 5, 60, 0},
        {"field of view 0", false, 5, 0, 1.5f},
        {"field of view 200", false, 5, 200, 1.5f},
    };
    for (const auto& c : cases) {
        Restart();
        runtime->SetScreenSize(64, 48);
        Camera* camera = MakePerspectiveCamera("Eye", {0, 0, -5});
        camera->orthographic = c.orthographic;
        camera->orthographicSize = c.size;
        camera->fieldOfView = c.fieldOfView;
        camera->aspect = c.aspect;
        camera->backgroundColor = Color::Black();
        // The box lies straight ahead, so a working camera would show it white at the centre
        // pixel, and black there means that nothing was drawn.
        MakeRenderer("Box", Mesh::Primitive("Cube"), {MakeMaterial("White")});
        Image image = Capture();
        EXPECT_EQ(PixelAt(image, 32, 24), (Rgb{0, 0, 0})) << c.what;
    }
}

// Draws one texture through the immediate GUI. OnGUI reads the fields afresh when it runs, so the
// test changes them between captures. The texture is not owned and must outlive the frames that
// draw it.
class Reticle : public Behaviour {
public:
    using Behaviour::Behaviour;
    Texture* texture = nullptr;
    Color tint = Color::White();
    // Covers x 10 to 30 and y 5 to 15 from the top, the far edges excluded: row 15 is already
    // below it.
    Rect area{10, 5, 20, 10};
    void OnGUI() override { Gui::DrawTexture(area, texture, tint); }
};

TEST_F(ScreenCaptureTest, GuiTexturesAreStretchedIntoTheirYDownRectangleLast) {
    MakeScreenCamera("UI", 0);
    MakeRenderer("Backdrop", MakeQuads({{0, 0, 64, 48}}), {MakeMaterial("Blue", Color::Blue())});
    Texture halves("Halves", 2, 1);
    halves.SetPixels({{255, 0, 0, 255}, {0, 255, 0, 255}});
    auto* reticle = runtime->CreateObject("Hud")->AddComponent<Reticle>();
    reticle->texture = &halves;
    Image image = Capture();
    EXPECT_EQ(PixelYDown(image, 15, 8), (Rgb{255, 0, 0})) << "left half";
    EXPECT_EQ(PixelYDown(image, 25, 8), (Rgb{0, 255, 0})) << "right half";
    EXPECT_EQ(PixelYDown(image, 5, 8), (Rgb{0, 0, 255})) << "left of the rectangle";
    EXPECT_EQ(PixelYDown(image, 15, 15), (Rgb{0, 0, 255})) << "below it";

    // Comparisons with NaN are false and turning one into an integer is undefined, so such a
    // rectangle has to be rejected before it becomes pixel bounds.
    reticle->area = {std::nanf(""), 5, 20, 10};
    EXPECT_EQ(PixelYDown(Capture(), 15, 8), (Rgb{0, 0, 255}))
        << "a rectangle that is not a number draws nothing";
    reticle->area = {10, 5, 20, 10};
    // Half of the red texel over the blue backdrop: 0.5 x 255 = 128 in both channels.
    reticle->tint = Color(1, 1, 1, 0.5f);
    image = Capture();
    EXPECT_EQ(PixelYDown(image, 15, 8), (Rgb{128, 0, 128})) << "tinted half clear";
}

TEST_F(ScreenCaptureTest, PngRoundTripThroughTheTextureLoader) {
    // Declared before the loader, so the folder object is destroyed after the runtime that uses
    // its path.
    test_support::ScratchFolder assets;
    std::filesystem::create_directories(assets.path() / "textures");
    Image image;
    image.width = 3;
    image.height = 2;
    // Three bytes a pixel, top row first. Pixel (1, 1) is number 1 x 3 + 1 = 4, at bytes 12 to 14:
    // 40, 50, 60.
    image.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 255, 255, 255};
    ASSERT_TRUE(WritePng(image, (assets.path() / "textures" / "Shot.png").string()));

    RuntimeOptions options = Options();
    // With the scratch folder as an asset root, the picture is found by its bare name, without the
    // subfolder or the extension.
    options.assetRoots = {assets.path().string()};
    Runtime loader(options);
    Texture* texture = Resources::GetTexture("Shot");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "Shot");
    ASSERT_EQ(texture->width(), 3);
    ASSERT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel(2, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(texture->GetPixel(1, 1), (Color32{40, 50, 60, 255}));
    // Column 3 is one past the last. Reading it gives clear black instead of wrapping or failing,
    // whereas the picture's own pixels come back with alpha 255, which the RGB data never held.
    EXPECT_EQ(texture->GetPixel(3, 0), (Color32{0, 0, 0, 0})) << "outside the picture";
}

TEST_F(ScreenCaptureTest, WritePngReportsWhatCannotBeWritten) {
    Image image = CaptureScreen(*runtime);
    // WritePng does not create missing folders: it returns false and logs the reason.
    EXPECT_FALSE(WritePng(image, (dataRoot / "no such folder" / "shot.png").string()));
    EXPECT_TRUE(LogContains("WritePng: cannot write "));
    // A picture without pixels is refused with its own message, and no empty file is left behind.
    EXPECT_FALSE(WritePng(Image{}, (dataRoot / "empty.png").string()));
    EXPECT_TRUE(LogContains("empty.png: the picture has no pixels"));
    EXPECT_FALSE(std::filesystem::exists(dataRoot / "empty.png"));
}

}  // namespace

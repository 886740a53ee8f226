/*
 * Checks how materials, textures, meshes and scenes load from an asset root on disk, and how bad
 * or missing files are reported. A test writes its files into a scratch folder, calls Reload to
 * get a runtime that uses that folder, then looks resources up by name or loads a scene that names
 * them. Results are judged by the loaded values, by pointer equality where a resource is shared,
 * and by the log. A failed lookup gives null, and repeating it for a bad file must not log a
 * second time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RuntimeFixture.hpp"
#include "engine/Camera.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"

namespace {

using namespace engine;

// Textures, materials and scenes of a test live in a scratch asset root of their own.
class RenderResourcesTest : public test_support::RuntimeFixture {
protected:
    test_support::ScratchFolder assets;
    // The folders have to exist before a test writes to them, as opening an output file does not
    // create its directory.
    void SetUp() override {
        for (const char* folder : {"textures", "materials", "scenes", "meshes"})
            std::filesystem::create_directories(assets.path() / folder);
        RuntimeFixture::SetUp();
    }
    RuntimeOptions Options() const {
        auto options = RuntimeFixture::Options();
        options.assetRoots = {assets.path().string()};
        return options;
    }
    // The path is relative to the scratch asset root. Binary mode keeps the bytes as given, and
    // the temporary stream closes at the end of the statement, so the file is complete when Reload
    // follows.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(assets.path() / relative, std::ios::binary) << text;
    }
    void WriteTexture(const std::string& name, int width, int height) {
        Image image;
        image.width = width;
        image.height = height;
        // Three bytes per pixel: an 8 by 4 picture takes 96, each of them 77, so its pixels read
        // back as one grey.
        image.rgb.assign(static_cast<std::size_t>(width * height * 3), 77);
        ASSERT_TRUE(WritePng(image, (assets.path() / "textures" / (name + ".png")).string()));
    }
    void Reload() {
        // The old runtime is destroyed before the new one is built; assignment alone would
        // construct the second while the first still lives. Pointers obtained from the old runtime
        // must not be used after this call.
        runtime.reset();
        runtime = std::make_unique<Runtime>(Options());
    }
    // Counts lines, not occurrences, as the comparison adds 0 or 1 per line. This tells a message
    // logged once from one logged again on a second lookup.
    std::size_t LinesContaining(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : LogLines())
            n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(RenderResourcesTest, MaterialFileWithEverySection) {
    WriteTexture("Buttons", 8, 4);
    Write("materials/ButtonsMat.json",
          R"({"shader": "iPhone/AlphaBlend_Color", "textures": {"_MainTex": "Buttons"},
        "colors": {"_Color": [1, 0.5, 0.25, 0.75], "_TintColor": [0.1, 0.2, 0.3]}, "floats": {"_Alpha": 0.5},
        "offsets": {"_MainTex": [0.25, 0.5]}, "scales": {"_MainTex": [2, 1]}})");
    Write("materials/Plain.json", "{}");
    Reload();

    Material* m = Resources::GetMaterial("ButtonsMat");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "ButtonsMat");
    EXPECT_EQ(m->shader(), "iPhone/AlphaBlend_Color");
    ASSERT_NE(m->mainTexture(), nullptr);
    EXPECT_EQ(m->mainTexture(), Resources::GetTexture("Buttons")) << "textures by name, shared";
    EXPECT_EQ(m->mainTexture()->width(), 8);
    EXPECT_EQ(m->mainTexture()->height(), 4);
    // Pixel (7, 3) is the corner opposite (0, 0) in the 8 by 4 picture. The image was given as
    // RGB, and alpha comes back as 255.
    EXPECT_EQ(m->mainTexture()->GetPixel(7, 3), (Color32{77, 77, 77, 255}));
    EXPECT_EQ(m->color(), Color(1, 0.5f, 0.25f, 0.75f));
    // The file gives three numbers for this colour; the omitted alpha becomes 1.
    EXPECT_EQ(m->GetColor("_TintColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m->GetFloat("_Alpha"), 0.5f);
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vec2(0.25f, 0.5f));
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vec2(2, 1));
    EXPECT_EQ(Resources::GetMaterial("ButtonsMat"), m) << "loaded once";

    Material* plain = Resources::GetMaterial("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->shader(), "");
    EXPECT_EQ(plain->mainTexture(), nullptr);
}

TEST_F(RenderResourcesTest, BadFilesGiveOneLineNamingTheFileAndNull) {
    // The name is both the file's stem and the name looked up, and the line is the message
    // expected in the log. The cases cover broken JSON, a wrong top-level type, an unknown key,
    // and values or sections of the wrong shape.
    struct Case {
        const char* name;
        const char* text;
        const char* line;
    } cases[] = {
        {"NotJson", "{\"shader\": ", "materials/NotJson.json: not a JSON object"},
        {"List", "[1, 2]", "materials/List.json: not a JSON object"},
        {"Unknown", R"({"shaders": "x"})", "materials/Unknown.json: unknown key 'shaders'"},
        {"ShortColour", R"({"colors": {"_Color": [1, 1]}})",
         "materials/ShortColour.json: bad value for colors._Color"},
        {"WordFloat", R"({"floats": {"_Alpha": "half"}})",
         "materials/WordFloat.json: bad value for floats._Alpha"},
        {"Section", R"({"offsets": [0, 0]})", "materials/Section.json: \"offsets\" must be an object"},
        {"Shader", R"({"shader": 3})", "materials/Shader.json: bad value for shader"},
    };
    for (const auto& c : cases)
        Write(std::string("materials/") + c.name + ".json", c.text);
    Write("textures/Broken.png", "not a picture at all");
    Reload();
    for (const auto& c : cases) {
        EXPECT_EQ(Resources::GetMaterial(c.name), nullptr) << c.name;
        // The second lookup must give null again without another log line, which the counts of 1
        // below check.
        EXPECT_EQ(Resources::GetMaterial(c.name), nullptr) << c.name;
        EXPECT_EQ(LinesContaining(c.line), 1u) << c.line;
        // Searching by file name also catches a second message with different wording, which the
        // check above would miss.
        EXPECT_EQ(LinesContaining(std::string("materials/") + c.name + ".json"), 1u)
            << "one line only: " << c.name;
    }
    EXPECT_EQ(Resources::GetTexture("Broken"), nullptr);
    EXPECT_EQ(Resources::GetTexture("Broken"), nullptr);
    EXPECT_EQ(LinesContaining("textures/Broken.png: not a readable PNG"), 1u);
    // Broader than the check before it: the second lookup must not report a missing texture named
    // Broken either.
    EXPECT_EQ(LinesContaining("Broken"), 1u);

    EXPECT_EQ(Resources::GetTexture("Absent"), nullptr);
    EXPECT_TRUE(LogContains("Resources: no texture named 'Absent'"));
}

// A material survives a texture that cannot be found: the lookup still returns it with its colour
// set, and the texture alone stays null.
TEST_F(RenderResourcesTest, MissingTextureLeavesItsPropertyUnset) {
    Write("materials/Orphan.json",
          R"({"textures": {"_MainTex": "Gone"}, "colors": {"_Color": [0, 1, 0, 1]}})");
    Reload();
    Material* m = Resources::GetMaterial("Orphan");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mainTexture(), nullptr);
    EXPECT_EQ(m->color(), Color::Green());
    EXPECT_TRUE(LogContains("Resources: no texture named 'Gone'"));
}

TEST_F(RenderResourcesTest, SceneKindsOfMeshesRenderersAndCameras) {
    Write("materials/Skin.json", R"({"colors": {"_Color": [1, 0, 0, 1]}})");
    Write("materials/Eyes.json", R"({})");
    // Zombie and Main Camera carry valid values for the fields checked below. Odd has one bad
    // value in each of its three components, to show that a bad value is logged and loading goes
    // on.
    Write("scenes/Yard.json", R"({"objects": [
        {"name": "Zombie", "layer": 9, "components": [
            {"type": "MeshFilter", "mesh": "Capsule"},
            {"type": "MeshRenderer", "materials": ["Skin", "Eyes"], "castShadows": false, "receiveShadows": false,
             "enabled": false}]},
        {"name": "Main Camera", "position": [0, 1, -10], "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 320, "fieldOfView": 38, "aspect": 1,
             "nearClipPlane": -1, "farClipPlane": 1, "depth": 3, "cullingMask": 512, "clearFlags": "Depth",
             "backgroundColor": [0, 0, 0, 1], "layerCullDistances": [100, 100, 100], "enabled": false}]},
        {"name": "Odd", "components": [
            {"type": "MeshFilter", "mesh": "Teapot"},
            {"type": "MeshRenderer", "materials": ["Skin", "Nowhere"]},
            {"type": "Camera", "clearFlags": "Sky"}]}
    ]})");
    Reload();
    runtime->scenes().RegisterFile("Yard");
    runtime->LoadSceneNow("Yard");

    Object* zombie = Object::Find("Zombie");
    ASSERT_NE(zombie, nullptr);
    ASSERT_NE(zombie->GetComponent<MeshFilter>()->mesh(), nullptr);
    EXPECT_EQ(zombie->GetComponent<MeshFilter>()->mesh()->name(), "Capsule");
    auto* renderer = zombie->GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0], Resources::GetMaterial("Skin"));
    EXPECT_EQ(renderer->sharedMaterials()[1], Resources::GetMaterial("Eyes"));
    EXPECT_FALSE(renderer->castShadows());
    EXPECT_FALSE(renderer->receiveShadows());
    EXPECT_FALSE(renderer->enabled());

    auto* camera = Object::Find("Main Camera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize, 320);
    EXPECT_EQ(camera->fieldOfView, 38);
    EXPECT_EQ(camera->aspect, 1);
    EXPECT_EQ(camera->nearClipPlane, -1);
    EXPECT_EQ(camera->farClipPlane, 1);
    EXPECT_EQ(camera->depth, 3);
    // 512 is 1 << 9, the layer Zombie is on in this scene.
    EXPECT_EQ(camera->cullingMask, 512);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(camera->backgroundColor, Color::Black());
    EXPECT_EQ(camera->layerCullDistances[2], 100);
    // The file gives three distances, for layers 0 to 2; layer 3 keeps 0, which stands for the far
    // plane.
    EXPECT_EQ(camera->layerCullDistances[3], 0);
    EXPECT_FALSE(camera->enabled());

    EXPECT_TRUE(LogContains("scenes/Yard.json: Odd: mesh: bad value for MeshFilter.mesh"));
    EXPECT_TRUE(LogContains("scenes/Yard.json: Odd: materials: bad value for MeshRenderer.materials"));
    EXPECT_TRUE(LogContains("scenes/Yard.json: Odd: clearFlags: bad value for Camera.clearFlags"));
    auto* odd = Object::Find("Odd")->GetComponent<MeshRenderer>();
    ASSERT_EQ(odd->sharedMaterials().size(), 2u) << "the names that are found are kept";
    EXPECT_EQ(odd->sharedMaterials()[0], Resources::GetMaterial("Skin"));
    // The missing name leaves a null in its slot instead of shortening the list. Materials pair
    // with submeshes by index, so closing such a gap would shift the ones after it.
    EXPECT_EQ(odd->sharedMaterials()[1], nullptr);
}

TEST_F(RenderResourcesTest, MeshFilesAreSharedByTheFiltersThatNameThem) {
    // The vertex data are flat lists with three numbers per vertex, four per colour and two per
    // uv. Here 12, 16 and 8 numbers describe four vertices: (0, 0, 0), (1, 0, 0), (0, 2, 0) and
    // (0, 0, 3).
    Write("meshes/Wedge.json", R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3],
        "colors": [255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128],
        "uv": [0, 0, 1, 0, 0, 1, 1, 1], "submeshes": [[0, 1, 2], [0, 2, 3, 0, 3, 1]]})");
    // Short has two numbers where a vertex takes three, FewColours has three colour numbers for
    // one vertex instead of four, PastTheEnd uses index 3 when the vertices are 0 to 2, and Stray
    // adds a key that is not accepted.
    struct Bad {
        const char* name;
        const char* text;
        const char* line;
    } bad[] = {
        {"Short", R"({"vertices": [0, 0], "submeshes": []})",
         "meshes/Short.json: \"vertices\" must be a list"},
        {"FewColours", R"({"vertices": [0, 0, 0], "colors": [1, 2, 3], "submeshes": []})",
         "meshes/FewColours.json: \"colors\" must hold r, g, b, a for every vertex"},
        {"PastTheEnd", R"({"vertices": [0, 0, 0, 1, 1, 1, 2, 2, 2], "submeshes": [[0, 1, 3]]})",
         "meshes/PastTheEnd.json: a submesh names a vertex that is not there"},
        {"Stray", R"({"vertices": [], "submeshes": [], "normals": []})", "meshes/Stray.json: unknown key"},
    };
    for (const Bad& b : bad)
        Write(std::string("meshes/") + b.name + ".json", b.text);
    Write("scenes/Shelf.json", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshFilter", "mesh": "Wedge"}]},
        {"name": "B", "components": [{"type": "MeshFilter", "mesh": "Wedge"}]}]})");
    Reload();
    runtime->scenes().RegisterFile("Shelf");
    runtime->LoadSceneNow("Shelf");

    Mesh* a = Object::Find("A")->GetComponent<MeshFilter>()->mesh();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Object::Find("B")->GetComponent<MeshFilter>()->mesh(), a) << "one mesh for both";
    EXPECT_EQ(a->name(), "Wedge");
    ASSERT_EQ(a->vertices().size(), 4u);
    EXPECT_EQ(a->vertices()[2], Vec3(0, 2, 0));
    EXPECT_EQ(a->colors()[3], (Color32{9, 9, 9, 128}));
    EXPECT_EQ(a->uv()[3], Vec2(1, 1));
    ASSERT_EQ(a->subMeshCount(), 2);
    EXPECT_EQ(a->GetTriangles(1), (std::vector<std::uint32_t>{0, 2, 3, 0, 3, 1}));
    // Each axis takes its maximum from a different vertex: 1, 2 and 3 come from the second, third
    // and fourth.
    EXPECT_EQ(a->boundsMax(), Vec3(1, 2, 3));

    for (const Bad& b : bad) {
        EXPECT_EQ(runtime->resources().GetMesh(b.name), nullptr) << b.name;
        // A bad mesh file behaves like a bad material file: null both times, but reported once.
        EXPECT_EQ(runtime->resources().GetMesh(b.name), nullptr) << b.name;
        EXPECT_EQ(LinesContaining(b.line), 1u) << b.line;
    }
    EXPECT_EQ(runtime->resources().GetMesh("Absent"), nullptr);
    EXPECT_TRUE(LogContains("Resources: no mesh named 'Absent'"));
}

}  // namespace

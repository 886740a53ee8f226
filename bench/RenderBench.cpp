/*
 * Times two rendering jobs without a window: making the draw list of a field of cubes, and
 * capturing a whole UI screen as an image. Each benchmark builds its scene once, and the loop then
 * repeats the same unchanged frame. Materials and textures belong to local vectors while renderers
 * and materials refer to them by raw pointer, so the vectors must live until the last frame is
 * drawn.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Renderer.hpp"
#include "engine/Runtime.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"

namespace {

using namespace engine;

RuntimeOptions QuietOptions() {
    RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    return options;
}

// The headless device's cost of one frame's draw list: 1,000 cubes in 3 materials seen by a battle camera.
void BM_RenderThousandRenderers(benchmark::State& state) {
    Runtime runtime(QuietOptions());
    std::vector<std::unique_ptr<Material>> materials;
    for (const char* name : {"Wall", "Floor", "Zombie"})
        materials.push_back(std::make_unique<Material>(name));
    Object* eye = runtime.CreateObject("Main Camera");
    eye->transform().SetPosition({0, 10, -20});
    auto* camera = eye->AddComponent<Camera>();
    // The farthest cube is about 80 units from the eye, so at 100 no cube is culled by distance.
    camera->layerCullDistances.fill(100.0f);
    auto cube = Mesh::Primitive("Cube");
    for (int i = 0; i < 1000; ++i) {
        Object* o = runtime.CreateObject("Box");
        // 40 columns by 25 rows, 2 units apart: the last cube, 999, lands at x 38, z 48.
        o->transform().SetPosition(
            {static_cast<float>(i % 40) * 2.0f - 40.0f, 0, static_cast<float>(i / 40) * 2.0f});
        o->AddComponent<MeshFilter>()->SetMesh(cube);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<std::size_t>(i % 3)].get());
    }
    for (auto _ : state) {
        runtime.render().Render();
        benchmark::DoNotOptimize(runtime.render().draws().data());
    }
    // Counts the draws of the last frame only; the scene does not change, so it stands for the
    // others.
    state.counters["draws"] = static_cast<double>(runtime.render().draws().size());
}
BENCHMARK(BM_RenderThousandRenderers)->Unit(benchmark::kMicrosecond);

// One 960 x 640 screenshot of a UI screen: one mesh of 1,000 textured, vertex-coloured quads of
// 40 x 24 pixels in runs of 3 atlas materials, seen by the toolkit's orthographic camera.
void BM_CaptureUiScreen(benchmark::State& state) {
    Runtime runtime(QuietOptions());
    Object* cameraObject = runtime.CreateObject("SpriteCamera");
    cameraObject->transform().SetPosition({480.5f, 319.5f, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the view's height: 640 units over 640 pixels, so one unit of the mesh covers one pixel.
    camera->orthographicSize = 320;
    camera->nearClipPlane = -1;
    camera->farClipPlane = 1;
    camera->clearFlags = CameraClearFlags::SolidColor;

    std::vector<std::unique_ptr<Texture>> atlases;
    std::vector<std::unique_ptr<Material>> materials;
    for (int m = 0; m < 3; ++m) {
        auto atlas = std::make_unique<Texture>("Atlas", 256, 256);
        std::vector<Color32> pixels(256 * 256);
        // Red follows the texel's column and green its row, while blue tells the atlases apart (0,
        // 80, 160). Every third texel is half transparent, so a quad mixes both kinds of alpha.
        for (std::size_t p = 0; p < pixels.size(); ++p)
            pixels[p] = {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                         static_cast<std::uint8_t>(m * 80),
                         static_cast<std::uint8_t>(p % 3 == 0 ? 128 : 255)};
        atlas->SetPixels(std::move(pixels));
        materials.push_back(std::make_unique<Material>("AtlasMat", "iPhone/AlphaBlend_Color"));
        materials.back()->SetMainTexture(atlas.get());
        // Moving the unique_ptr leaves the texture at its address, so the pointer given to the
        // material above stays valid.
        atlases.push_back(std::move(atlas));
    }

    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Color32> colors;
    std::vector<std::vector<std::uint32_t>> submeshes(30);
    for (int q = 0; q < 1000; ++q) {
        // The remainders keep each quad within 960 by 640: x is at most 919 plus 40, y at most 615
        // plus 24. The quads' areas add up to more than the screen, so some overlap and blend.
        float x = static_cast<float>((q * 37) % 920), y = static_cast<float>((q * 53) % 616);
        auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {{x, y + 24, 0}, {x + 40, y + 24, 0}, {x + 40, y, 0}, {x, y, 0}});
        float u = static_cast<float>(q % 6) * 40.0f / 256.0f;
        uv.insert(uv.end(), {{u, 1},
                             {u + 40.0f / 256.0f, 1},
                             {u + 40.0f / 256.0f, 1 - 24.0f / 256.0f},
                             {u, 1 - 24.0f / 256.0f}});
        colors.insert(colors.end(), 4, Color32{255, 255, static_cast<std::uint8_t>(q), 230});
        // 34 quads to a submesh: 29 full ones, and the last, from quad 986 on, holds 14. The
        // corners go top left, top right, bottom right, bottom left, and both triangles wind the
        // same way.
        submeshes[static_cast<std::size_t>(q / 34)].insert(
            submeshes[static_cast<std::size_t>(q / 34)].end(),
            {base, base + 3, base + 1, base + 3, base + 2, base + 1});
    }
    auto mesh = std::make_shared<Mesh>("UIMesh");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(colors));
    std::vector<Material*> runs;
    // Submesh s is drawn with runs[s], so the two must stay equal in number; the material changes
    // at each of the 30 runs.
    for (std::size_t s = 0; s < submeshes.size(); ++s) {
        mesh->SetTriangles(std::move(submeshes[s]), static_cast<int>(s));
        runs.push_back(materials[s % 3].get());
    }
    Object* ui = runtime.CreateObject("UIMesh");
    ui->AddComponent<MeshFilter>()->SetMesh(mesh);
    ui->AddComponent<MeshRenderer>()->SetSharedMaterials(runs);

    for (auto _ : state) {
        Image image = CaptureScreen(runtime);
        benchmark::DoNotOptimize(image.rgb.data());
    }
}
BENCHMARK(BM_CaptureUiScreen)->Unit(benchmark::kMillisecond);

}  // namespace

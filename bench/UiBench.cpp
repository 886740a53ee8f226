/*
 * Times the two costly rebuilds of the UI toolkit: the batched mesh of a screen full of images,
 * and the layout of a long wrapped text. Textures, materials and the font description are
 * registered in the runtime's resources first, since the controls find or use them from there. The
 * loops then call LateUpdate and UpdateText directly, which keeps the rest of a frame out of the
 * figures.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"
#include "engine/Texture.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/UIText.hpp"

namespace {

engine::RuntimeOptions QuietOptions() {
    engine::RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    return options;
}

// Registers a blank texture and a material that shows it under the same name. Both are handed over
// to the runtime's resources, so the returned pointer is not the caller's to delete.
engine::Material* MakeMaterial(engine::Runtime& runtime, const std::string& name, int width, int height) {
    engine::Texture* texture =
        runtime.resources().AddTexture(name, std::make_unique<engine::Texture>(name, width, height));
    auto material = std::make_unique<engine::Material>(name);
    material->SetMainTexture(texture);
    return runtime.resources().AddMaterial(name, std::move(material));
}

// One screen's late step: every control updates and queues its quad, and the batched mesh is rebuilt.
// Range 0: the three materials in three runs, as screens lay out their atlases; 1: interleaved, one
// submesh per quad, the worst case.
void BM_UIManagerFrame(benchmark::State& state) {
    engine::Runtime runtime(QuietOptions());
    engine::Material* atlases[3] = {MakeMaterial(runtime, "A", 1024, 1024),
                                    MakeMaterial(runtime, "B", 1024, 1024),
                                    MakeMaterial(runtime, "C", 512, 512)};
    const bool interleaved = state.range(0) == 1;
    UIManager* manager = runtime.CreateObject("Screen")->AddComponent<UIManager>();
    manager->SetParameter(8, 1, false);
    constexpr int kSprites = 1000;
    std::vector<std::unique_ptr<UIImage>> images;
    for (int i = 0; i < kSprites; ++i) {
        auto image = std::make_unique<UIImage>();
        // Integer division makes the three runs: images 0 to 333 take the first atlas, 334 to 666
        // the second, 667 to 999 the third.
        engine::Material* material = atlases[interleaved ? i % 3 : i * 3 / kSprites];
        // 16 cells of 32 pixels reach exactly 512, the width of the smallest atlas.
        image->SetTexture(material, {static_cast<float>(i % 16) * 32, 0, 32, 32});
        image->SetRect({static_cast<float>(i % 30) * 32, static_cast<float>(i / 30) * 19, 32, 32});
        // The manager is given a raw pointer; the images vector keeps the control alive through
        // the loop.
        manager->Add(image.get());
        images.push_back(std::move(image));
    }
    runtime.Step(1.0f / 60.0f);  // the manager has started
    for (auto _ : state) {
        manager->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_UIManagerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Laying out a 500-character wrapped paragraph again, as a text whose colour changes every frame does.
void BM_UITextRebuild(benchmark::State& state) {
    engine::Runtime runtime(QuietOptions());
    MakeMaterial(runtime, "bench_M", 512, 256);
    std::string widths;
    // One width for each of the 95 printable ASCII codes, in code order, varying from 10 to 21 so
    // that the lines break unevenly: 'A', code 65, gets 15.
    for (int code = 32; code < 127; ++code)
        widths += std::to_string(10 + code % 12) + " ";
    runtime.resources().AddText("bench_cfg", "512 256 32 32 0 0\n" + widths + "\n");
    const char* words[] = {"the", "dead", "walk", "again", "tonight", "and", "every", "barricade", "holds"};
    std::string text;
    for (int i = 0; text.size() < 500; ++i)
        text += std::string(words[i % 9]) + " ";
    // The loop above stops after the word that reaches 500, so the surplus is cut off here.
    text.resize(500);
    UIText label;
    label.SetAlignStyle(UIText::center);
    label.SetRect({20, 20, 600, 600});
    label.Set("bench", text, engine::Color::White());
    for (auto _ : state) {
        label.UpdateText();
        benchmark::DoNotOptimize(label.SpriteCount());
    }
    // Items are characters, so the reported rate is characters laid out per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_UITextRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Times three separate jobs of the UI toolkit: a frame of animated 2D sprites, the building of a
 * screen from XML, and the parsing of a font description. The inputs are generated in code before
 * the loop, so no file is read. Each loop calls the toolkit's methods directly and does not step
 * the runtime.
 */
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Runtime.hpp"
#include "engine/Texture.hpp"
#include "uikit/Configure.hpp"
#include "uikit/Sprite2DAnimated.hpp"
#include "uikit/Sprite2DManager.hpp"
#include "uikit/SpriteMesh.hpp"
#include "uikit/UIHelper.hpp"

namespace {

engine::RuntimeOptions QuietOptions() {
    engine::RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    return options;
}

engine::Material* MakeAtlas(engine::Runtime& runtime, const std::string& name) {
    engine::Texture* texture =
        runtime.resources().AddTexture(name, std::make_unique<engine::Texture>(name, 1024, 1024));
    auto material = std::make_unique<engine::Material>(name);
    material->SetMainTexture(texture);
    return runtime.resources().AddMaterial(name, std::move(material));
}

// One frame of a 2D scene: 1000 flipbook sprites on 4 sprite layers and 2 atlases move and advance,
// then the scene mesh is rebuilt.
void BM_SpriteSceneFrame(benchmark::State& state) {
    engine::Runtime runtime(QuietOptions());
    engine::Material* atlases[2] = {MakeAtlas(runtime, "A"), MakeAtlas(runtime, "B")};
    Sprite2DManager* scene = runtime.CreateObject("Scene")->AddComponent<Sprite2DManager>();
    constexpr int kSprites = 1000;
    std::vector<std::unique_ptr<Sprite2DAnimated>> sprites;
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = std::make_unique<Sprite2DAnimated>();
        Sprite2DAnimated::Animation walk;
        // Eight cells side by side, played at 12 a second: a picture lasts five steps of 1/60 s
        // and the loop 40 steps. The sprites all start together, so they change picture in the
        // same iterations.
        for (int f = 0; f < 8; ++f)
            walk.Frames.push_back({atlases[i % 2], {static_cast<float>(f) * 32, 0, 32, 32}});
        walk.FrameRate = 12;
        walk.Loop = true;
        sprite->AddAnimation("walk", std::move(walk));
        sprite->PlayAnimation("walk");
        // The layer's parity matches the atlas index, so each layer holds a single atlas: A on
        // layers 0 and 2, B on 1 and 3.
        sprite->SetLayer(i % 4);
        sprite->SetSize({32, 32});
        sprite->SetPosition({static_cast<float>(i % 40) * 24, static_cast<float>(i / 40) * 24});
        // Moves a sprite by 1/6 and 1/12 of a unit a step, so its corners differ in each frame
        // even while its picture stays.
        sprite->SetVelocity({10, 5});
        scene->Add(sprite.get());
        sprites.push_back(std::move(sprite));
    }
    SpriteMesh* mesh = scene->GetSpriteMesh();
    for (auto _ : state) {
        // The sprites move before the mesh is rebuilt, so that the mesh shows this frame's
        // positions and not the last one's.
        for (auto& sprite : sprites)
            sprite->Update(1.0f / 60.0f);
        mesh->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpriteSceneFrame)->Unit(benchmark::kMicrosecond);

// Building a screen of 100 buttons and images and 10 animations from its XML description.
void BM_UIHelperBuild(benchmark::State& state) {
    engine::Runtime runtime(QuietOptions());
    // The XML below names this material "ui", without the suffix.
    MakeAtlas(runtime, "ui_M");
    std::string xml = "<Screen><UIElem>";
    for (int i = 0; i < 100; ++i) {
        // Odd ids become images and even ones buttons with three state pictures, 50 of each.
        if (i % 2)
            xml +=
                fmt::format(R"(<UIImage id="{}" rect="{},{},64,64"><Texture rect="0,0,64,64" material="ui"/>)"
                            "</UIImage>",
                            i, i * 8, i * 5);
        else
            xml += fmt::format(
                R"(<UIButton type="click" id="{}" rect="{},{},64,64">)"
                R"(<Normal rect="0,0,64,64" material="ui"/><Press rect="64,0,64,64" material="ui"/>)"
                R"(<Disable rect="128,0,64,64" material="ui"/></UIButton>)",
                i, i * 8, i * 5);
    }
    xml += "</UIElem><UIAnimation>";
    // Animation i drives controls 2i and 2i + 1, a button and an image, so the ten of them use ids
    // 0 to 19, which are all declared above.
    for (int i = 0; i < 10; ++i)
        xml += fmt::format(R"(<Animation id="{}" control_id="{},{}"><Translate time="0.5" offset="100,0"/>)"
                           R"(<Rotate time="1" angle="90" loop="true"/></Animation>)",
                           i, i * 2, i * 2 + 1);
    xml += "</UIAnimation></Screen>";
    runtime.resources().AddText("screen", xml);
    UIHelper* helper = runtime.CreateObject("Helper")->AddComponent<UIHelper>();
    // Has to match the name the text was added under, and be set before Start is called.
    helper->m_ui_cfgxml = "screen";
    for (auto _ : state) {
        // Start is called by hand on the same helper, so each pass repeats the build. Control 99
        // is the last one declared.
        helper->Start();
        benchmark::DoNotOptimize(helper->GetControl(99));
    }
}
BENCHMARK(BM_UIHelperBuild)->Unit(benchmark::kMicrosecond);

// Reading a proportional font description of 512 glyphs.
void BM_ConfigureLoadFont(benchmark::State& state) {
    std::string text = "# glyphs\n[font]\nheight = 24\nchars = (\n";
    // 32 glyphs to a row in cells of 16 by 24: code 65 falls in column 1 of row 2 and gives "(65 c
    // 16 48 14.5 24)".
    for (int code = 0; code < 512; ++code)
        text += fmt::format("\t({} c {} {} 14.5 24)\n", code, (code % 32) * 16, (code / 32) * 24);
    text += ")\n";
    for (auto _ : state) {
        // A new object for each pass, so that every load starts empty; its construction and
        // destruction are timed too.
        Configure conf;
        benchmark::DoNotOptimize(conf.Load(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConfigureLoadFont)->Unit(benchmark::kMicrosecond);

}  // namespace

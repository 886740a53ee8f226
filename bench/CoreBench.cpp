/*
 * Measures loading the game's configuration and saving and loading its progress. The configuration
 * is timed twice over the same text, once through GameConfig and once through the XML parser
 * alone, so the difference is the game's own share. The progress benchmarks share a fixture that
 * fills the GameApp singleton, which they then reach through GetInstance. Setup stays outside the
 * timed loops.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "core/BinaryStream.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "engine/Runtime.hpp"
#include "weapons/WeaponsRegistration.hpp"

namespace {

// Read in binary so that the length equals the file's bytes, which the throughput figures use. A
// file that can't be opened gives an empty string.
std::string ShippedConfigText() {
    std::ifstream in(std::string(DREADKIN_BENCH_ASSETS_DIR) + "/text/config.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::RuntimeOptions QuietOptions() {
    engine::RuntimeOptions options;
    // Log lines are swallowed, so writing them neither costs time nor mixes with the results.
    options.logOutput = [](std::string_view) {};
    return options;
}

// What reading the configuration costs the first menu, against pugixml parsing the same text alone.
void BM_ConfigLoadFromXML(benchmark::State& state) {
    engine::Runtime runtime(QuietOptions());
    const std::string text = ShippedConfigText();
    for (auto _ : state) {
        // A new object for each pass, so no pass builds on what the last one loaded.
        Dreadkin::GameConfig config;
        config.LoadFromText(text);
        benchmark::DoNotOptimize(config.GetWeapons().size());
    }
    // Total bytes over all passes, from which the library reports a rate; the bare parse counts
    // the same way, so the two can be compared.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConfigLoadFromXML)->Unit(benchmark::kMicrosecond);

void BM_ConfigBarePugixmlParse(benchmark::State& state) {
    const std::string text = ShippedConfigText();
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer parses a copy, so the text stays whole for the next pass.
        benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConfigBarePugixmlParse)->Unit(benchmark::kMicrosecond);

// A full game: every weapon of the document, some of them upgraded and owned, achievements under way.
struct FullGame {
    FullGame() : runtime(QuietOptions()) {
        Dreadkin::GameApp::ResetInstanceForTests();
        // The progress makes its weapons through the factory the weapons register.
        Dreadkin::RegisterWeaponsKinds(runtime.content());
        Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
        // Comes before InitWeapons, since the weapons are made from this document.
        app.GetGameConfig().LoadFromText(ShippedConfigText());
        Dreadkin::GameState& s = app.GetGameState();
        s.Init();
        s.InitWeapons();
        s.AddCash(50000);
        for (const auto& w : s.GetWeapons()) {
            w->SetExist(Dreadkin::WeaponExistState::Owned);
            w->Upgrade(1.0f, 0.01f, 1.0f);
        }
        s.Achievement().enemyKills = 2500;
    }
    // The body runs before the runtime member is destroyed, so the singleton's game is dropped
    // while the runtime still exists.
    ~FullGame() { Dreadkin::GameApp::ResetInstanceForTests(); }
    engine::Runtime runtime;
};

void BM_SaveDataFullGame(benchmark::State& state) {
    FullGame game;
    Dreadkin::GameState& s = Dreadkin::GameApp::GetInstance().GetGameState();
    for (auto _ : state) {
        // A fresh writer each time, so its growing buffer is part of the measured cost.
        Dreadkin::BinaryWriter writer;
        s.SaveData(writer);
        benchmark::DoNotOptimize(writer.bytes().data());
    }
}
BENCHMARK(BM_SaveDataFullGame)->Unit(benchmark::kMicrosecond);

void BM_LoadDataFullGame(benchmark::State& state) {
    FullGame game;
    Dreadkin::GameState& s = Dreadkin::GameApp::GetInstance().GetGameState();
    Dreadkin::BinaryWriter writer;
    s.SaveData(writer);
    // Saved once before the loop; each pass reads these same bytes from the start with its own
    // reader.
    const std::string bytes = writer.bytes();
    for (auto _ : state) {
        Dreadkin::BinaryReader reader(bytes);
        // A refused load returns early and would look fast, so it is reported as an error instead.
        if (!s.LoadData(reader)) state.SkipWithError("the saved game did not load");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadDataFullGame)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

// A generated clip as the sound device reads it: 16-bit mono samples.
struct Clip {
    double seconds = 0.0;
    double peak = 0.0;
    double crossingsPerSecond = 0.0;  // how often the wave crosses zero: high for noise, low for a groan
    std::vector<std::int16_t> samples;
};

Clip Load(const std::filesystem::path& file) {
    Clip clip;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) return clip;
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << file;
    EXPECT_EQ(spec.channels, 1) << file;
    clip.samples.assign(reinterpret_cast<std::int16_t*>(data),
                        reinterpret_cast<std::int16_t*>(data + length));
    SDL_FreeWAV(data);
    clip.seconds = static_cast<double>(clip.samples.size()) / spec.freq;
    long crossings = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        clip.peak = std::max(clip.peak, std::abs(clip.samples[i]) / 32768.0);
        if (i && (clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
    }
    clip.crossingsPerSecond = clip.seconds > 0 ? crossings / clip.seconds : 0.0;
    return clip;
}

TEST(StandInClips, EveryClipOfTheListHasASoundOfItsLengthAndItsKind) {
    const char* build = std::getenv("DREADKIN_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "run through ctest";
    std::ifstream in(std::filesystem::path(DREADKIN_TEST_ASSETS_DIR) / "audio" / "clips.json");
    const auto list = nlohmann::json::parse(in);
    std::map<std::string, Clip> clips;
    for (const auto& [name, length] : list.items()) {
        const Clip clip = Load(std::filesystem::path(build) / "generated-assets" / "audio" / (name + ".wav"));
        EXPECT_NEAR(clip.seconds, length.get<double>(), 0.001) << name;
        EXPECT_GT(clip.peak, 0.1) << name << " is heard";
        clips[name] = clip;
    }
    ASSERT_EQ(clips.size(), list.size());
    // No two clips are the same sound.
    std::set<std::vector<std::int16_t>> distinct;
    for (const auto& [name, clip] : clips)
        distinct.insert(clip.samples);
    EXPECT_EQ(distinct.size(), clips.size());
    // Kinds sound apart: a shot is noise, a groan a low voice, a step a short thump.
    EXPECT_GT(clips["Shot_M4"].crossingsPerSecond, 3.0 * clips["zombie_shout"].crossingsPerSecond);
    EXPECT_GT(clips["Shot_AK47"].crossingsPerSecond, 3.0 * clips["tank_dead"].crossingsPerSecond);
    EXPECT_LT(clips["zombie_attack"].crossingsPerSecond, 1000.0);
    EXPECT_GT(clips["Battle_Music"].seconds, 60.0);
}

}  // namespace

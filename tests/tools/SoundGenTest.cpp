#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "ClipSynth.hpp"

namespace {

// Every clip of the shipped list at the generator's rate: its loudest sample and how many samples sit at
// full scale, where a 16-bit sample is cut off.
TEST(SoundGen, EveryClipStaysInsideFullScaleAndEachShoutIsItsVoicesLoudest) {
    std::ifstream in(std::filesystem::path(DREADKIN_TEST_ASSETS_DIR) / "audio" / "clips.json");
    const auto list = nlohmann::json::parse(in);
    std::map<std::string, float> peaks;
    for (const auto& [name, length] : list.items()) {
        const std::vector<float> samples = soundgen::Synthesize(name, length.get<float>(), 22050);
        float peak = 0.0f;
        int atFullScale = 0;
        for (const float v : samples) {
            peak = std::max(peak, std::fabs(v));
            atFullScale += std::fabs(v) >= 1.0f;
        }
        EXPECT_EQ(atFullScale, 0) << name;
        EXPECT_LE(peak, 0.95f) << name;
        EXPECT_GT(peak, 0.1f) << name << " is heard";
        peaks[name] = peak;
    }
    // Turned down, a shout still rises over its enemy's attack, death and special sounds.
    for (const char* enemy : {"zombie", "nurse", "boomer", "swat", "hunter", "tank"}) {
        const std::string voice = enemy;
        ASSERT_TRUE(peaks.count(voice + "_shout")) << enemy;
        for (const char* other : {"_attack", "_dead", "_special"}) {
            if (peaks.count(voice + other)) {
                EXPECT_GT(peaks[voice + "_shout"], peaks[voice + other]) << enemy << other;
            }
        }
    }
}

}  // namespace

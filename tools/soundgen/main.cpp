// Writes a stand-in sound for every clip of the clip list: <out>/audio/<name>.wav, 16-bit mono.
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ClipSynth.hpp"

namespace {
// Used both for synthesis and in the WAV header; if the two differed, clips would play at the
// wrong pitch and length.
constexpr int kRate = 22050;

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const auto count = static_cast<sf_count_t>(samples.size());
    // The result is kept rather than returned at once, so that the file is closed even after a
    // short write. In mono, items and frames are the same count.
    const bool written = sf_write_float(file, samples.data(), count) == count;
    return sf_close(file) == 0 && written;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dreadkin_soundgen CLIP_LIST OUTPUT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    // With exceptions off, malformed text gives a discarded value, and so does a list that can't
    // be opened, since it reads as empty.
    nlohmann::json clips = nlohmann::json::parse(in, nullptr, false);
    if (clips.is_discarded() || !clips.is_object()) {
        std::fprintf(stderr, "dreadkin_soundgen: %s is not a JSON object of clip lengths\n", argv[1]);
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[2]) / "audio";
    std::filesystem::create_directories(folder);
    for (const auto& [name, length] : clips.items()) {
        // The name becomes part of the output path, so one with a slash or ".." is passed over, as
        // is a length that isn't a number. Skipping doesn't change the exit code, whereas a failed
        // write ends the run with 1.
        if (!length.is_number() || name.find('/') != std::string::npos ||
            name.find("..") != std::string::npos) {
            std::fprintf(stderr, "dreadkin_soundgen: skipping the clip '%s'\n", name.c_str());
            continue;
        }
        const auto samples = soundgen::Synthesize(name, length.get<float>(), kRate);
        if (!WriteWav(folder / (name + ".wav"), samples)) {
            std::fprintf(stderr, "dreadkin_soundgen: cannot write %s: %s\n",
                         (folder / (name + ".wav")).c_str(), sf_strerror(nullptr));
            return 1;
        }
    }
    return 0;
}

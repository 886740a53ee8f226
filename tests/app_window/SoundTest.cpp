#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "WindowFixture.hpp"
#include "battle/InputController.hpp"
#include "engine/Audio.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Object.hpp"

namespace {

// How long the sound device or the game may take to show a sign on a loaded machine under the
// sanitizer, in milliseconds; a healthy run takes a fraction of it.
constexpr Uint64 kLimitMs = 120000;

// The arena in a window whose sound goes to a file through SDL's disk driver (16-bit mono samples), with
// the wave director and the battle music off so that only what the player does is heard.
class SoundTest : public app_window_test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        output = dataRoot / "sound.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        OpenWindow(true);
        Dreadkin::InputController::SetTouchScreen(false);
        runtime->LoadSceneNow("Dreadkin_Arena");
        if (engine::Object* director = engine::Object::Find("ArenaTrigger")) director->SetActive(false);
        PlayFrames(90);
        engine::Object* camera = engine::Object::Find("Main Camera");
        ASSERT_NE(camera, nullptr);
        engine::AudioSource* music = camera->GetComponent<engine::AudioSource>();
        ASSERT_NE(music, nullptr);
        ASSERT_TRUE(music->isPlaying() && music->loop) << "the battle music plays in a loop";
        music->mute = true;
    }
    void TearDown() override {
        WindowFixture::TearDown();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Frames at about the wall clock's pace until the device has written `seconds` of sound more, so that
    // what is looked at next was mixed after what the test did before: the device's thread may lag the
    // frames by far on a loaded machine, and it is waited for, not timed.
    void PlayUntilWritten(double seconds) {
        PlayFrames(1);
        const std::uintmax_t target = SamplesWritten() + static_cast<std::uintmax_t>(seconds * 44100.0);
        const Uint64 limit = SDL_GetTicks64() + kLimitMs;
        while (SamplesWritten() < target) {
            ASSERT_LT(SDL_GetTicks64(), limit) << "the sound device stopped writing";
            SDL_Delay(16);
            PlayFrames(1);
        }
    }
    // Space held until the game has started a shot's sound, then let go.
    void FireOnce() {
        runtime->audio().ClearStarted();
        test_support::PushKey(SDL_KEYDOWN, SDLK_SPACE);
        const Uint64 limit = SDL_GetTicks64() + kLimitMs;
        while (!AShotStarted() && SDL_GetTicks64() < limit) {
            PlayFrames(1);
            SDL_Delay(16);
        }
        test_support::PushKey(SDL_KEYUP, SDLK_SPACE);
        PlayFrames(1);
    }
    std::uintmax_t SamplesWritten() const {
        std::error_code ignored;
        const std::uintmax_t bytes = std::filesystem::file_size(output, ignored);
        return bytes == static_cast<std::uintmax_t>(-1) ? 0 : bytes / 2;
    }
    // The loudest sample written since the last call, 0 to 1.
    double PeakSinceLastLook() {
        std::ifstream in(output, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(read));
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t samples = bytes.size() / 2;
        read += samples * 2;
        double peak = 0.0;
        for (std::size_t i = 0; i < samples; ++i) {
            std::int16_t s;
            std::memcpy(&s, &bytes[i * 2], 2);
            peak = std::max(peak, std::abs(static_cast<double>(s)) / 32768.0);
        }
        written += samples;
        return peak;
    }
    bool AShotStarted() const {
        for (const auto& started : runtime->audio().started())
            if (started.clip.rfind("Shot_", 0) == 0) return true;
        return false;
    }

    std::filesystem::path output;
    std::size_t read = 0;
    std::size_t written = 0;
};

TEST_F(SoundTest, AShotIsHeardAndVolumeZeroIsSilence) {
    PlayUntilWritten(0.2);
    PeakSinceLastLook();
    PlayUntilWritten(0.3);
    EXPECT_EQ(PeakSinceLastLook(), 0.0) << "nothing plays before the shot";

    FireOnce();
    ASSERT_TRUE(AShotStarted()) << "Space fires";
    PlayUntilWritten(0.3);
    EXPECT_GT(PeakSinceLastLook(), 0.05) << "the shot is heard";

    engine::AudioListener::SetVolume(0.0f);
    PlayUntilWritten(0.2);
    PeakSinceLastLook();
    FireOnce();
    ASSERT_TRUE(AShotStarted());
    PlayUntilWritten(0.3);
    EXPECT_EQ(PeakSinceLastLook(), 0.0) << "the listener's volume 0 is silence";
    EXPECT_GT(written, 44100u) << "the device wrote a second's worth of sound or more";
}

}  // namespace

/*
 * Checks what the audio device tells an attached output: which voices start and stop, their gains
 * and the master gain. A recording output takes the place of real sound and keeps a map of the
 * voices it was told to play and not yet told to stop. Sources stand at known distances from a
 * camera at the origin, so the expected gains can be worked out by hand. Starts and stops reach
 * the output at once, whereas a changed position or mute is checked after a stepped frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RuntimeFixture.hpp"
#include "engine/Audio.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Camera.hpp"
#include "engine/Object.hpp"

namespace {

using namespace engine;

// Keeps what the device asked of it: the voices that sound now, with their gains.
class RecordingOutput : public AudioOutput {
public:
    struct Voice {
        std::string clip;
        float gain;
        float pitch;
        bool loop;
    };
    void Play(std::uint64_t voice, const AudioClip& clip, float gain, float pitch, bool loop) override {
        voices[voice] = {clip.name(), gain, pitch, loop};
    }
    // at() throws for an id that is not in the map, so a gain sent to a voice that never started
    // or was already stopped fails the test. Stop, in contrast, accepts an unknown id.
    void SetGain(std::uint64_t voice, float gain) override { voices.at(voice).gain = gain; }
    void Stop(std::uint64_t voice) override { voices.erase(voice); }
    void SetMasterGain(float gain) override { master = gain; }
    // Returns copies in order of voice id. They do not follow later gain changes, so it has to be
    // called again after each frame.
    std::vector<Voice> Of(const std::string& clip) const {
        std::vector<Voice> found;
        for (const auto& [id, v] : voices)
            if (v.clip == clip) found.push_back(v);
        return found;
    }
    std::map<std::uint64_t, Voice> voices;
    // Negative until the device sets it, which makes the first master gain visible.
    float master = -1.0f;
};

class AudioOutputTest : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        shot = runtime->resources().AddClip("Shot", std::make_unique<AudioClip>("Shot", 0.5f));
        music = runtime->resources().AddClip("Music", std::make_unique<AudioClip>("Music", 2.0f));
        Object* eye = runtime->CreateObject("Main Camera");
        eye->AddComponent<Camera>();
        runtime->audio().SetOutput(&output);
    }
    void TearDown() override {
        // Members of this class are destroyed before those of the base, so without this the
        // runtime could still point to an output that is gone.
        runtime->audio().SetOutput(nullptr);
        RuntimeFixture::TearDown();
    }
    AudioSource* MakeSource(const Vec3& at, AudioClip* clip = nullptr) {
        Object* o = runtime->CreateObject("Speaker");
        o->transform().SetPosition(at);
        auto* source = o->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }
    RecordingOutput output;
    AudioClip* shot = nullptr;
    AudioClip* music = nullptr;
};

TEST_F(AudioOutputTest, GainFallsWithTheDistanceToTheMainCameraByTheRollOff) {
    struct Case {
        float distance;
        AudioRolloffMode mode;
        // Logarithmic gain is volume / distance, held at full volume up to 1 and no longer falling
        // beyond 500: 0.8 / 4 = 0.2, and at 800 it is still 0.8 / 500 = 0.0016. Linear gain falls
        // from distance 1 to 500: at 250.5 it is 0.8 × 249.5 / 499 = 0.4.
        float gain;
    } cases[] = {
        {0.0f, AudioRolloffMode::Logarithmic, 0.8f}, {1.0f, AudioRolloffMode::Logarithmic, 0.8f},
        {4.0f, AudioRolloffMode::Logarithmic, 0.2f}, {800.0f, AudioRolloffMode::Logarithmic, 0.0016f},
        {1.0f, AudioRolloffMode::Linear, 0.8f},      {250.5f, AudioRolloffMode::Linear, 0.4f},
        {500.0f, AudioRolloffMode::Linear, 0.0f},    {900.0f, AudioRolloffMode::Linear, 0.0f},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource({0, 0, c.distance}, shot);
        source->volume = 0.8f;
        source->rolloffMode = c.mode;
        source->Play();
        ASSERT_EQ(output.voices.size(), 1u);
        EXPECT_NEAR(output.voices.begin()->second.gain, c.gain, 1e-5f) << c.distance;
        // Leaves the map empty, so that the next case again finds its own voice at begin().
        source->Stop();
        EXPECT_TRUE(output.voices.empty());
    }
}

TEST_F(AudioOutputTest, VoicesFollowTheirSourcesFrameByFrame) {
    AudioSource* source = MakeSource({0, 0, 2}, music);
    source->loop = true;
    source->pitch = 1.5f;
    source->Play();
    // At distance 2 the roll-off is 1 / 2, so the music sounds at 0.5 and the one-shot at 0.5 ×
    // 0.5 = 0.25.
    source->PlayOneShot(shot, 0.5f);
    ASSERT_EQ(output.Of("Music").size(), 1u);
    EXPECT_TRUE(output.Of("Music")[0].loop);
    EXPECT_FLOAT_EQ(output.Of("Music")[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(output.Of("Music")[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(output.Of("Shot")[0].gain, 0.25f) << "the one-shot's scale times the roll-off";

    source->transform().SetPosition({0, 0, 4});
    StepFrames(1);
    EXPECT_FLOAT_EQ(output.Of("Music")[0].gain, 0.25f) << "the source moved away";
    source->mute = true;
    StepFrames(1);
    EXPECT_FLOAT_EQ(output.Of("Music")[0].gain, 0.0f);
    source->mute = false;

    // Playing again replaces the source's own voice; Stop ends it and leaves the one-shot.
    source->Play();
    EXPECT_EQ(output.Of("Music").size(), 1u);
    source->Stop();
    EXPECT_TRUE(output.Of("Music").empty());
    EXPECT_EQ(output.Of("Shot").size(), 1u);
    // A finished one-shot is no longer followed; the output ends it by itself.
    StepFrames(31, 1.0f / 60.0f);
    // The 31 frames of 1/60 s make about 0.517 s, past the shot's 0.5 s. Distance 1 would raise a
    // one-shot that is still followed to 0.5; this one keeps 0.5 / 4 = 0.125 from distance 4.
    source->transform().SetPosition({0, 0, 1});
    StepFrames(1);
    EXPECT_FLOAT_EQ(output.Of("Shot")[0].gain, 0.125f) << "the gain stays where it was at the end";
}

TEST_F(AudioOutputTest, ASourceThatIsDestroyedTakesItsSoundsAlong) {
    AudioSource* source = MakeSource({0, 0, 0}, music);
    source->loop = true;
    source->Play();
    source->PlayOneShot(shot);
    EXPECT_EQ(output.voices.size(), 2u);
    runtime->Destroy(&source->object());
    // The music loops and would not end by itself, so an empty map shows that destroying the
    // object stopped its voices.
    StepFrames(2);
    EXPECT_TRUE(output.voices.empty());
}

TEST_F(AudioOutputTest, TheMasterGainIsTheListenersVolumeClamped) {
    EXPECT_FLOAT_EQ(output.master, 1.0f) << "set when the output is attached";
    // The listener takes 100, but the output is handed no more than 1.
    AudioListener::SetVolume(100.0f);
    EXPECT_FLOAT_EQ(output.master, 1.0f);
    AudioListener::SetVolume(0.0f);
    EXPECT_FLOAT_EQ(output.master, 0.0f);
    AudioListener::SetVolume(0.2f);
    EXPECT_FLOAT_EQ(output.master, 0.2f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.2f);
    // Detaching stops what plays there.
    AudioSource* source = MakeSource({0, 0, 0}, music);
    source->loop = true;
    source->Play();
    // TearDown detaches once more, so setting a null output twice in a row has to stay allowed.
    runtime->audio().SetOutput(nullptr);
    EXPECT_TRUE(output.voices.empty());
}

}  // namespace

/*
 * Checks the sound logic with no output attached: how long a source counts as playing, what the
 * device records as started, and how volume and play-on-awake behave. Clip names and lengths come
 * from a JSON file that is written to a scratch folder before the runtime is built. The tests then
 * start sources, step frames and look at the source or at the device's record of starts. Sound
 * time follows real time and not the scaled game clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RuntimeFixture.hpp"
#include "engine/Audio.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Time.hpp"

namespace {

using namespace engine;

// A binary fraction, so sums of frames are exact: Walk ends after 2 frames and Dead after 5.
constexpr float kFrame = 0.25f;

class AudioTest : public test_support::RuntimeFixture {
protected:
    test_support::ScratchFolder assets;
    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "audio");
        std::filesystem::create_directories(assets.path() / "scenes");
        std::ofstream(assets.path() / "audio" / "clips.json")
            << R"({"Walk": 0.5, "Battle": 60, "Dead": 1.25})";
        RuntimeFixture::SetUp();
        // The base has already built a runtime. It is replaced by one with the scratch folder as
        // its asset root, and destroyed first so that the two never exist together.
        runtime.reset();
        runtime = std::make_unique<Runtime>(Options());
    }
    RuntimeOptions Options() const {
        auto options = RuntimeFixture::Options();
        options.assetRoots = {assets.path().string()};
        return options;
    }
    AudioSource* MakeSource(const std::string& clip, bool loop = false) {
        auto* source = runtime->CreateObject("Speaker")->AddComponent<AudioSource>();
        // Assigning the clip starts nothing; the tests call Play or PlayOneShot themselves.
        source->clip = Resources::GetClip(clip);
        source->loop = loop;
        return source;
    }
    // Hands out the device's own list, so it shows later starts too. An index stays valid for an
    // entry only until the record is trimmed.
    const std::vector<AudioDevice::Started>& Started() { return runtime->audio().started(); }
};

TEST_F(AudioTest, IsPlayingUntilTheClipLengthHasPassedUnlessLooping) {
    AudioSource* once = MakeSource("Walk");
    AudioSource* looping = MakeSource("Walk", true);
    EXPECT_FALSE(once->isPlaying());
    once->Play();
    looping->Play();
    StepFrames(1, kFrame);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0.25f);
    StepFrames(1, kFrame);
    EXPECT_FALSE(once->isPlaying()) << "0.5 s of a 0.5 s clip have passed";
    EXPECT_TRUE(looping->isPlaying());
    StepFrames(20, kFrame);
    EXPECT_TRUE(looping->isPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());

    once->Play();
    EXPECT_TRUE(once->isPlaying()) << "Play starts again from the beginning";
    EXPECT_FLOAT_EQ(once->time(), 0.0f);
}

TEST_F(AudioTest, SoundsRunOnRealTimeWhilePaused) {
    AudioSource* dead = MakeSource("Dead");
    Time::SetScale(0);
    dead->Play();
    // Five frames of 0.25 s are exactly the 1.25 s of Dead. On scaled time nothing would have
    // passed and the source would still be playing.
    StepFrames(5, kFrame);
    EXPECT_FALSE(dead->isPlaying());
}

TEST_F(AudioTest, TheDeviceRecordsWhatStarted) {
    AudioSource* source = MakeSource("Walk");
    source->volume = 0.5f;
    // Two frames put the clock at 0.5 s, the realTime expected of the first entry.
    StepFrames(2, kFrame);
    source->Play();
    source->PlayOneShot(Resources::GetClip("Dead"), 0.5f);
    source->PlayOneShot(nullptr);
    MakeSource("Battle")->Play();
    auto* silent = runtime->CreateObject("Silent")->AddComponent<AudioSource>();
    silent->Play();  // no clip: nothing
    // Five calls leave three entries: the null one-shot and the source without a clip are not
    // recorded.
    ASSERT_EQ(Started().size(), 3u);
    EXPECT_FLOAT_EQ(Started()[0].realTime, 0.5f);
    EXPECT_EQ(Started()[0].clip, "Walk");
    EXPECT_EQ(Started()[0].object, "Speaker");
    EXPECT_FLOAT_EQ(Started()[0].volume, 0.5f);
    EXPECT_FALSE(Started()[0].loop);
    EXPECT_EQ(Started()[1].clip, "Dead");
    EXPECT_FLOAT_EQ(Started()[1].volume, 0.25f) << "the one-shot's scale times the source's volume";
    EXPECT_EQ(Started()[2].clip, "Battle");
    // After one more second Walk (0.5 s) is over but Dead (1.25 s) is not, so isPlaying() can only
    // be looking at the source's own clip.
    StepFrames(4, kFrame);
    EXPECT_FALSE(source->isPlaying()) << "the one-shot does not keep the source playing";
}

// An hour of shooting starts tens of thousands of sounds: the record keeps the latest, not all.
TEST_F(AudioTest, TheRecordOfALongSessionKeepsItsLatestStartsOnly) {
    AudioSource* source = MakeSource("Walk");
    for (std::size_t i = 0; i < AudioDevice::kMaxRecorded; ++i)
        source->PlayOneShot(source->clip);
    // Reaching the limit drops nothing yet.
    ASSERT_EQ(Started().size(), 4096u);
    source->PlayOneShot(Resources::GetClip("Dead"));
    // The start that goes over the limit drops the older half: 4096 − 2048 + 1 = 2049. This keeps
    // trimming rare, as the next one is 2048 starts away.
    ASSERT_EQ(Started().size(), 2049u);
    EXPECT_EQ(Started().back().clip, "Dead");
    EXPECT_EQ(Started().front().clip, "Walk");
}

TEST_F(AudioTest, MasterVolumeAcceptsAnyValueAndOutputClamps) {
    struct Case {
        float set;
        float output;
    } cases[] = {{100, 1}, {0, 0}, {0.25f, 0.25f}, {-3, 0}};
    for (const auto& c : cases) {
        AudioListener::SetVolume(c.set);
        // The value reads back as it was set, even 100 or −3. The clamp to the range 0 to 1
        // applies only to what the device puts out.
        EXPECT_EQ(AudioListener::Volume(), c.set);
        EXPECT_EQ(runtime->audio().outputVolume(), c.output) << c.set;
    }
}

TEST_F(AudioTest, PlayOnAwakeWhenTheObjectFirstBecomesActive) {
    std::ofstream(assets.path() / "scenes" / "Arena.json") << R"({"objects": [
        {"name": "Main Camera", "components": [
            {"type": "AudioSource", "clip": "Battle", "loop": true, "volume": 0.8, "playOnAwake": true}]},
        {"name": "Later", "active": false, "components": [{"type": "AudioSource", "clip": "Dead", "playOnAwake": true}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Walk"}]},
        {"name": "Odd", "components": [{"type": "AudioSource", "clip": "Nope"}]}
    ]})";
    runtime->scenes().RegisterFile("Arena");
    runtime->LoadSceneNow("Arena");

    AudioSource* music = Object::Find("Main Camera")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_EQ(Started().size(), 1u) << "the inactive one waits, the quiet one never plays";
    EXPECT_EQ(Started()[0].clip, "Battle");
    EXPECT_TRUE(Started()[0].loop);
    EXPECT_FALSE(Object::Find("Quiet")->GetComponent<AudioSource>()->isPlaying());

    Object* later = nullptr;
    // The runtime's list holds inactive objects too, so Later can be found before it is activated.
    for (Object* o : runtime->objects())
        if (o->name() == "Later") later = o;
    ASSERT_NE(later, nullptr);
    later->SetActive(true);
    // Activation itself starts the sound: no frame is stepped between SetActive and this check.
    ASSERT_EQ(Started().size(), 2u);
    EXPECT_EQ(Started()[1].clip, "Dead");
    later->SetActive(false);
    later->SetActive(true);
    EXPECT_EQ(Started().size(), 2u) << "only the first time";

    // The unknown clip leaves two lines, one naming file, object and field and one from the
    // lookup, and the rest of the scene still loads.
    EXPECT_TRUE(LogContains("scenes/Arena.json: Odd: clip: bad value for AudioSource.clip"));
    EXPECT_TRUE(LogContains("Resources: no sound clip named 'Nope'"));
}

}  // namespace

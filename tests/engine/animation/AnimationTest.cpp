/*
 * Checks how the Animation component advances clip time, ends clips and hands over from one clip
 * to the next. The tests build a model with a fixed set of clips, or load templates from a scratch
 * folder, then step the runtime frame by frame and read the clip states back. Playing time moves
 * on when a frame is stepped, so the number of frames before a check is part of the expected
 * value. A small behaviour that samples the time in two callbacks shows where in the frame the
 * advance takes place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RuntimeFixture.hpp"
#include "engine/Animation.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"

namespace {

using namespace engine;

// Frames of a quarter second: exact in binary, so clip times are exact.
constexpr float kFrame = 0.25f;

class AnimationTest : public test_support::RuntimeFixture {
protected:
    // The tests count on these four clips, so adding a fifth name brings clipCount() to 5. Reload
    // is given no wrap mode, which leaves the choice to the component's wrapMode.
    Animation* MakeModel(const std::string& name = "Model") {
        Animation* a = runtime->CreateObject(name)->AddComponent<Animation>();
        a->AddClip("Idle01", 1.0f, WrapMode::Loop);
        a->AddClip("Shoot01", 0.5f, WrapMode::Once);
        a->AddClip("Death01", 1.0f, WrapMode::ClampForever);
        a->AddClip("Reload", 1.0f);  // the component's wrap mode
        return a;
    }
    void Frames(int n) { StepFrames(n, kFrame); }
};

TEST_F(AnimationTest, WrapModesAtTheEndOfTheClip) {
    struct Case {
        const char* clip;
        WrapMode componentMode;
        bool playingAfter;
        // Looping and clamped clips let the time run on past the length, so a 1 s clip reads 1.25
        // after five frames of 0.25 s. A clip that ran once is back at 0.
        float timeAfter;  // one frame past the end
    } cases[] = {
        {"Shoot01", WrapMode::Once, false, 0.0f},        {"Death01", WrapMode::Once, true, 1.25f},
        {"Idle01", WrapMode::Once, true, 1.25f},         {"Reload", WrapMode::Once, false, 0.0f},
        {"Reload", WrapMode::ClampForever, true, 1.25f}, {"Reload", WrapMode::Default, false, 0.0f},
    };
    for (const auto& c : cases) {
        Animation* a = MakeModel();
        a->wrapMode = c.componentMode;
        a->Play(c.clip);
        const AnimationState& state = *(*a)[c.clip];
        // The cast drops nothing, because the lengths are whole multiples of kFrame: 0.5 / 0.25 =
        // 2 and 1.0 / 0.25 = 4. Any other length would put the checks below on the wrong frames.
        int frames = static_cast<int>(state.length / kFrame);
        Frames(frames - 1);
        EXPECT_TRUE(a->IsPlaying(c.clip)) << c.clip << ": a frame before the end";
        Frames(1);
        EXPECT_EQ(a->IsPlaying(c.clip), c.playingAfter) << c.clip << ": at the end";
        Frames(1);
        EXPECT_EQ(a->IsPlaying(c.clip), c.playingAfter) << c.clip;
        EXPECT_FLOAT_EQ(state.time, c.timeAfter) << c.clip << ": never wrapped, 0 once stopped";
        // `state` refers to a clip of this component, so the object goes only after the last read.
        Object::Destroy(&a->object());
    }
}

TEST_F(AnimationTest, SpeedScalesTimeAndNormalizedTimeIsAFraction) {
    Animation* a = MakeModel();
    a->AddClip("Rush01", 2.0f, WrapMode::ClampForever, 2.0f);
    a->Play("Rush01");
    // Three frames at speed 2 give 3 × 0.25 × 2 = 1.5 s, which is 0.75 of the 2 s length.
    Frames(3);
    EXPECT_FLOAT_EQ((*a)["Rush01"]->time, 1.5f);
    EXPECT_FLOAT_EQ((*a)["Rush01"]->normalizedTime(), 0.75f);
    // Replacing the clip keeps its time of 1.5 s, so with the new length the fraction becomes 1.5
    // / 4 = 0.375.
    a->AddClip("Rush01", 4.0f, WrapMode::Once, 1.0f);
    EXPECT_EQ(a->clipCount(), 5) << "adding a clip again replaces it";
    EXPECT_FLOAT_EQ((*a)["Rush01"]->normalizedTime(), 0.375f);
}

TEST_F(AnimationTest, PlayAndCrossFadeKeepAPlayingClipsTimeAndStopTheOthers) {
    Animation* a = MakeModel();
    a->Play("Idle01");
    Frames(2);
    a->CrossFade("Idle01");
    EXPECT_FLOAT_EQ((*a)["Idle01"]->time, 0.5f) << "cross-fade to a playing clip keeps its time";
    a->Play("Idle01");
    EXPECT_FLOAT_EQ((*a)["Idle01"]->time, 0.5f) << "so does Play";

    a->CrossFade("Death01");
    EXPECT_TRUE(a->IsPlaying("Death01"));
    EXPECT_FALSE(a->IsPlaying("Idle01")) << "the others stop at once";
    EXPECT_FLOAT_EQ((*a)["Idle01"]->time, 0.0f);
    // Moves Death01 on to 0.25, so that the 0 read after Stop and Play shows a restart and not a
    // clip that never moved.
    Frames(1);
    a->Stop();
    a->Play("Death01");
    EXPECT_FLOAT_EQ((*a)["Death01"]->time, 0.0f) << "a stopped clip starts again from 0";
    EXPECT_FALSE(a->isPlaying() && a->IsPlaying("Idle01"));

    // Death01 is still playing here, so it would show if a missing name stopped the other clips
    // before the lookup failed.
    a->Play("Nonsense");
    a->CrossFade("Nonsense");
    EXPECT_TRUE(a->IsPlaying("Death01")) << "a missing clip is a no-op";
    EXPECT_EQ((*a)["Nonsense"], nullptr);
    EXPECT_FALSE(a->IsPlaying("Nonsense"));
}

TEST_F(AnimationTest, CrossFadeQueuedStartsWhenTheCurrentClipEnds) {
    Animation* a = MakeModel();
    a->Play("Shoot01");  // 0.5 s, once
    // Queued clips wait in the order of the calls: Death01 follows Shoot01, and Idle01 follows
    // Death01.
    a->CrossFadeQueued("Death01");
    a->CrossFadeQueued("Idle01");
    Frames(1);
    EXPECT_TRUE(a->IsPlaying("Shoot01"));
    EXPECT_FALSE(a->IsPlaying("Death01"));
    Frames(1);
    EXPECT_FALSE(a->IsPlaying("Shoot01"));
    EXPECT_TRUE(a->IsPlaying("Death01")) << "in the frame the first one ends";
    // A clip that takes over does not advance in the frame that starts it, so Death01 needs four
    // more frames to reach its 1 s.
    EXPECT_FLOAT_EQ((*a)["Death01"]->time, 0.0f);
    Frames(3);
    EXPECT_TRUE(a->IsPlaying("Death01"));
    // With nothing queued a ClampForever clip goes on playing past its length. A waiting clip
    // makes it give way at 1.0 s.
    Frames(1);
    EXPECT_TRUE(a->IsPlaying("Idle01")) << "a clamped clip ends when it reaches its length";
    EXPECT_FALSE(a->IsPlaying("Death01"));

    // Behind a loop: at the end of the loop's current round.
    Frames(1);  // Idle01 at 0.25
    // Two frames take Idle01 from 0.25 to 0.75 and a third takes it to 1.0, where the round ends
    // and Reload takes over.
    a->CrossFadeQueued("Reload");
    Frames(2);
    EXPECT_TRUE(a->IsPlaying("Idle01"));
    Frames(1);
    EXPECT_TRUE(a->IsPlaying("Reload"));

    a->Stop();
    a->CrossFadeQueued("Shoot01");
    EXPECT_TRUE(a->IsPlaying("Shoot01")) << "nothing playing: at once";
    a->CrossFadeQueued("Idle01");
    a->Play("Death01");
    // Eight frames are 2 s, twice the length of Death01. Had Idle01 stayed in the queue, it would
    // have taken over after four.
    Frames(8);
    EXPECT_TRUE(a->IsPlaying("Death01")) << "Play forgets the queue";
}

// Reads the clip time in Update and in LateUpdate: the states advance between the two (step 7).
class TimeWatcher : public Behaviour {
public:
    using Behaviour::Behaviour;
    // Has to be set before the first frame, since both callbacks read through it without a check.
    Animation* animation = nullptr;
    // A playing clip has no negative time here, so -1 shows that a callback has not run.
    float inUpdate = -1, inLateUpdate = -1;
    void Update() override { inUpdate = (*animation)["Idle01"]->time; }
    void LateUpdate() override { inLateUpdate = (*animation)["Idle01"]->time; }
};

TEST_F(AnimationTest, StatesAdvanceAfterUpdateByFrameTimeWhileActiveAndEnabled) {
    Animation* a = MakeModel();
    auto* watcher = runtime->CreateObject("Watcher")->AddComponent<TimeWatcher>();
    watcher->animation = a;
    a->Play("Idle01");
    Frames(2);
    // In the second frame Update still sees the 0.25 left by the first; the advance to 0.5 comes
    // before LateUpdate.
    EXPECT_FLOAT_EQ(watcher->inUpdate, 0.25f);
    EXPECT_FLOAT_EQ(watcher->inLateUpdate, 0.5f);

    Time::SetScale(0);
    Frames(2);
    EXPECT_FLOAT_EQ((*a)["Idle01"]->time, 0.5f) << "paused";
    Time::SetScale(0.5f);
    // At half scale two frames add 2 × 0.25 × 0.5 = 0.25 to the 0.5 reached before the pause.
    Frames(2);
    EXPECT_FLOAT_EQ((*a)["Idle01"]->time, 0.75f) << "frame time, not real time";
    // Back to full scale, so that below only the inactive object and then the disabled component
    // can hold the time still.
    Time::SetScale(1);

    a->object().SetActive(false);
    Frames(2);
    EXPECT_FLOAT_EQ((*a)["Idle01"]->time, 0.75f) << "inactive";
    a->object().SetActive(true);
    a->SetEnabled(false);
    Frames(2);
    EXPECT_FLOAT_EQ((*a)["Idle01"]->time, 0.75f) << "disabled";
    EXPECT_TRUE(a->IsPlaying("Idle01"));
}

TEST_F(AnimationTest, TemplateClipsAndTheDefaultClip) {
    test_support::ScratchFolder assets;
    std::filesystem::create_directories(assets.path() / "templates");
    std::ofstream(assets.path() / "templates" / "Zombie.json") << R"({"name": "Zombie", "components": [
        {"type": "Animation", "wrapMode": "Loop", "clip": "Idle01", "clips": [
            {"name": "Idle01", "length": 1.5},
            {"name": "Attack01", "length": 0.8, "wrapMode": "ClampForever", "speed": 2},
            {"name": "Death01", "length": 2, "wrapMode": "Once"}]}]})";
    std::ofstream(assets.path() / "templates" / "Still.json") << R"({"components": [
        {"type": "Animation", "playAutomatically": false, "clip": "Idle01", "clips": [{"name": "Idle01", "length": 1}]}]})";
    // One clip that reads and three that are refused: a length given as text, an entry with no
    // name, and an unknown key. Idle01 shows that a missing length alone is accepted.
    std::ofstream(assets.path() / "templates" / "Odd.json") << R"({"components": [
        {"type": "Animation", "clip": "Walk", "wrapMode": "PingPong", "clips": [
            {"name": "Idle01"}, {"name": "Bad", "length": "long"}, {"length": 1}, {"name": "Extra", "loop": true}]}]})";
    RuntimeOptions options = Options();
    options.assetRoots = {assets.path().string()};
    // Destroys the old runtime first; a plain assignment would construct the new one while the old
    // one still existed.
    runtime.reset();
    runtime = std::make_unique<Runtime>(options);

    Object* zombie = Object::Instantiate(Resources::GetTemplate("Zombie"));
    auto* a = zombie->GetComponent<Animation>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->clipCount(), 3);
    EXPECT_TRUE(a->IsPlaying("Idle01")) << "the default clip plays when the object becomes active";
    EXPECT_EQ(a->wrapMode, WrapMode::Loop);
    const AnimationState* attack = (*a)["Attack01"];
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->length, 0.8f);
    EXPECT_EQ(attack->wrapMode, WrapMode::ClampForever);
    EXPECT_FLOAT_EQ(attack->speed, 2.0f);
    // An entry without a wrapMode stays Default and does not copy the component's Loop.
    EXPECT_EQ((*a)["Idle01"]->wrapMode, WrapMode::Default);
    EXPECT_EQ((*a)["Death01"]->wrapMode, WrapMode::Once);

    auto* still = Object::Instantiate(Resources::GetTemplate("Still"))->GetComponent<Animation>();
    EXPECT_FALSE(still->isPlaying());

    auto* odd = Object::Instantiate(Resources::GetTemplate("Odd"))->GetComponent<Animation>();
    EXPECT_EQ(odd->clipCount(), 1) << "only the clip that reads";
    EXPECT_TRUE(odd->HasClip("Idle01"));
    // Bad values are logged and passed over while the rest of the component still loads. The
    // default clip Walk matches no clip, so that ends in a log line too.
    EXPECT_TRUE(LogContains("templates/Odd.json: Odd: clips: bad value for Animation.clips"));
    EXPECT_TRUE(LogContains("templates/Odd.json: Odd: wrapMode: bad value for Animation.wrapMode"));
    EXPECT_TRUE(LogContains("Animation on 'Odd': no clip named 'Walk' to play"));
}

}  // namespace

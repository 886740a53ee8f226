/*
 * Runs the tutorial as a chain of steps with one current at a time. Start launches a routine that
 * waits a frame, gathers the steps, the HUD and the player, and starts the first step; until that
 * succeeds, Update does nothing. From then on Update passes each frame to the current step, which
 * calls GoToNextStep when it is done.
 */
#include "hud/TutorialScript.hpp"

#include <fmt/format.h>

#include "battle/GameScene.hpp"
#include "core/GameApp.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/Time.hpp"
#include "hud/GameUIScript.hpp"
#include "hud/TutorialSteps.hpp"

namespace {
// The step behaviours of `holder`, in order; a missing one is null.
std::array<TutorialStepScript*, TutorialScript::kStepCount> FindSteps(const engine::Object& holder) {
    return {holder.GetComponent<Step1Script>(), holder.GetComponent<Step2Script>(),
            holder.GetComponent<Step3Script>(), holder.GetComponent<Step4Script>(),
            holder.GetComponent<Step5Script>(), holder.GetComponent<Step6Script>(),
            holder.GetComponent<Step7Script>(), holder.GetComponent<Step8Script>(),
            holder.GetComponent<Step9Script>()};
}
}  // namespace

void TutorialScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<TutorialScript>("TutorialScript");
}

Dreadkin::Player* TutorialScript::CurrentPlayer() {
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    return scene ? scene->GetPlayer() : nullptr;
}

void TutorialScript::Start() {
    StartRoutine(BindRoutine());
}

// One frame late: by then the battle and its player exist.
engine::Routine TutorialScript::BindRoutine() {
    co_await engine::NextFrame{};
    currentStepNum = 0;
    Dreadkin::Player* player = CurrentPlayer();
    GameUIScript* hud = GameUIScript::GetGameUIScript();
    const auto found = FindSteps(object());
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The whole set is checked before anything is bound, so one missing step leaves the
        // tutorial wholly off; a null at i = 2 is logged as Step3Script.
        if (found[i]) continue;
        engine::Log(fmt::format("TutorialScript: no Step{}Script, the tutorial does not start", i + 1));
        co_return;
    }
    if (!player || !hud) {
        engine::Log("TutorialScript: no battle player or HUD, the tutorial does not start");
        co_return;
    }
    guis = hud;
    for (std::size_t i = 0; i < found.size(); ++i) {
        steps[i] = found[i];
        found[i]->SetGameGUI(hud);
    }
    tutorialStep = steps[0];
    bound = true;
    hud->SetTutorialUIEvent(found[0]);
    StepAt(0)->StartStep(*this, *player);
}

ITutorialStep* TutorialScript::StepAt(int index) const {
    if (index < 0 || index >= kStepCount) return nullptr;
    return steps[static_cast<std::size_t>(index)].get();
}

ITutorialStep* TutorialScript::CurrentStep() const {
    return tutorialStep.get();
}

void TutorialScript::Update() {
    if (!bound) return;
    Dreadkin::Player* player = CurrentPlayer();
    // Read once per frame: if this step moves the tutorial on, the new one gets its first update
    // in the next frame.
    ITutorialStep* step = CurrentStep();
    if (player && step) step->UpdateTutorialStep(engine::Time::Delta(), *player);
}

void TutorialScript::GoToNextStep() {
    currentStepNum += 1;
    // From index 8 the count becomes 9 and the method stops here, with the last step still current
    // and not ended.
    if (currentStepNum >= kStepCount) return;
    Dreadkin::Player* player = CurrentPlayer();
    ITutorialStep* current = CurrentStep();
    ITutorialStep* next = StepAt(currentStepNum);
    if (!player || !next) return;
    // The old step ends before the new one starts, so that its clean-up cannot undo what the new
    // StartStep sets.
    if (current) current->EndStep(*player);
    tutorialStep = steps[static_cast<std::size_t>(currentStepNum)];
    // The HUD hears of the new step before that step shows its dialog, so the answer goes to the
    // right one.
    if (GameUIScript* hud = guis.get()) hud->SetTutorialUIEvent(tutorialStep.get());
    next->StartStep(*this, *player);
}

#pragma once
#include <array>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

namespace engine {
class ComponentKinds;
}
namespace Dreadkin {
class Player;
}
class GameUIScript;
class ITutorialStep;
class TutorialStepScript;

// Leads the player through the nine steps of the tutorial, behaviours Step1Script to Step9Script on the
// same object: odd steps talk through the HUD's dialog, even steps wait for the player to act.
class TutorialScript : public engine::Behaviour {
public:
    static constexpr int kStepCount = 9;

    using Behaviour::Behaviour;
    static void Register(engine::ComponentKinds& kinds);

    void Start() override;
    void Update() override;

    // Ends the current step and starts the next; past the last step only the count moves on.
    void GoToNextStep();

    // 0-based: 0 is step 1.
    int currentStepNum = 0;
    // True once the steps, the HUD and the player are bound.
    bool Bound() const { return bound; }
    ITutorialStep* CurrentStep() const;

private:
    engine::Routine BindRoutine();
    ITutorialStep* StepAt(int index) const;
    static Dreadkin::Player* CurrentPlayer();

    // The step behaviours of this object, in order.
    std::array<engine::Handle<TutorialStepScript>, kStepCount> steps;
    engine::Handle<TutorialStepScript> tutorialStep;
    engine::Handle<GameUIScript> guis;
    bool bound = false;
};

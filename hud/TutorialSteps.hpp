#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "hud/TutorialInterfaces.hpp"

namespace engine {
class ComponentKinds;
class Object;
}  // namespace engine
class GameDialog;
class GameUIScript;

// What every tutorial step shares: the HUD it talks through and the tutorial that drives it. The steps
// do nothing on their own; TutorialScript calls them.
class TutorialStepScript : public engine::Behaviour, public ITutorialStep, public ITutorialUIEvent {
public:
    using Behaviour::Behaviour;

    void UpdateTutorialStep(float /*deltaTime*/, Dreadkin::Player& /*player*/) override {}
    void EndStep(Dreadkin::Player& /*player*/) override {}
    void SetGameGUI(GameUIScript* gui) override;
    void OK(Dreadkin::Player& /*player*/) override {}

protected:
    void Bind(TutorialScript& tutorial);
    void GoToNextStep();
    // Null when the HUD is gone.
    ITutorialGameUI* Gui() const;
    GameDialog* Dialog() const;

    engine::Handle<GameUIScript> guis;
    engine::Handle<TutorialScript> ts;
};

// A step that stops all input, shows its text in the HUD's dialog and moves on when the dialog is
// tapped away.
class TalkingStepScript : public TutorialStepScript {
public:
    using TutorialStepScript::TutorialStepScript;
    void StartStep(TutorialScript& tutorial, Dreadkin::Player& player) override;
    void OK(Dreadkin::Player& player) override;

protected:
    virtual const char* Text() const = 0;
};

// A step that lets the player act and moves on by itself once the world says so.
class ActingStepScript : public TutorialStepScript {
public:
    using TutorialStepScript::TutorialStepScript;
    void StartStep(TutorialScript& tutorial, Dreadkin::Player& player) override;

protected:
    struct InputOn {
        bool move = false;
        bool turn = false;
        bool shoot = false;
    };
    virtual InputOn Input() const = 0;
};

// Puts the circle of light ahead of the player and says to walk into it.
class Step1Script : public TalkingStepScript {
public:
    using TalkingStepScript::TalkingStepScript;
    void StartStep(TutorialScript& tutorial, Dreadkin::Player& player) override;
    void UpdateTutorialStep(float deltaTime, Dreadkin::Player& player) override;

protected:
    const char* Text() const override;
};

// Waits for the player to reach the circle, then marks the box with the arrow.
class Step2Script : public ActingStepScript {
public:
    using ActingStepScript::ActingStepScript;
    void StartStep(TutorialScript& tutorial, Dreadkin::Player& player) override;
    void UpdateTutorialStep(float deltaTime, Dreadkin::Player& player) override;

    engine::Handle<engine::Object> halo;

protected:
    InputOn Input() const override { return {true, false, false}; }
};

class Step3Script : public TalkingStepScript {
public:
    using TalkingStepScript::TalkingStepScript;

protected:
    const char* Text() const override;
};

// Waits for the box to lie within 35 degrees of straight ahead.
class Step4Script : public ActingStepScript {
public:
    using ActingStepScript::ActingStepScript;
    void UpdateTutorialStep(float deltaTime, Dreadkin::Player& player) override;
    void EndStep(Dreadkin::Player& player) override;

protected:
    InputOn Input() const override { return {true, true, false}; }
};

class Step5Script : public TalkingStepScript {
public:
    using TalkingStepScript::TalkingStepScript;

protected:
    const char* Text() const override;
};

// Waits for the box to be shot to pieces.
class Step6Script : public ActingStepScript {
public:
    using ActingStepScript::ActingStepScript;
    void UpdateTutorialStep(float deltaTime, Dreadkin::Player& player) override;

protected:
    InputOn Input() const override { return {true, true, true}; }
};

class Step7Script : public TalkingStepScript {
public:
    using TalkingStepScript::TalkingStepScript;

protected:
    const char* Text() const override;
};

// Brings one zombie and waits until no enemy is left.
class Step8Script : public ActingStepScript {
public:
    using ActingStepScript::ActingStepScript;
    void StartStep(TutorialScript& tutorial, Dreadkin::Player& player) override;
    void UpdateTutorialStep(float deltaTime, Dreadkin::Player& player) override;

protected:
    InputOn Input() const override { return {true, true, true}; }
};

// The end: the first game is over, the progress is saved and the battle begins.
class Step9Script : public TalkingStepScript {
public:
    using TalkingStepScript::TalkingStepScript;
    void OK(Dreadkin::Player& player) override;

protected:
    const char* Text() const override;
};

void RegisterTutorialSteps(engine::ComponentKinds& kinds);

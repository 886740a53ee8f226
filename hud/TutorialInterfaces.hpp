#pragma once
#include <string>

namespace Dreadkin {
class Player;
}
class GameUIScript;
class TutorialScript;
class TutorialStepScript;

// One step of the tutorial, driven by TutorialScript from its StartStep to the next step's.
class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    // Every frame while the step is current; frame time in seconds.
    virtual void UpdateTutorialStep(float deltaTime, Dreadkin::Player& player) = 0;
    virtual void StartStep(TutorialScript& ts, Dreadkin::Player& player) = 0;
    virtual void EndStep(Dreadkin::Player& player) = 0;
};

// What a step hears from the HUD: the HUD itself, and the tap that dismissed the dialog.
class ITutorialUIEvent {
public:
    virtual ~ITutorialUIEvent() = default;
    virtual void SetGameGUI(GameUIScript* guis) = 0;
    virtual void OK(Dreadkin::Player& player) = 0;
};

// What the tutorial asks of the HUD.
class ITutorialGameUI {
public:
    virtual ~ITutorialGameUI() = default;
    virtual void SetTutorialText(const std::string& text) = 0;
    // The step that hears the dialog's answer; null for none.
    virtual void SetTutorialUIEvent(TutorialStepScript* tEvent) = 0;
    virtual void EnableTutorialOKButton(bool enable) = 0;
};

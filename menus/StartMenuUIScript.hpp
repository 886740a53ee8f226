#pragma once
#include <memory>

#include "core/Timer.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Rect.hpp"
#include "gameui/GameDialog.hpp"
#include "gameui/UIDialogEventHandler.hpp"
#include "gameui/UITextButton.hpp"
#include "uikit/UIContainer.hpp"
#include "uikit/UIImage.hpp"

namespace engine {
class ComponentKinds;
class Material;
}  // namespace engine
class UIManager;

// The start menu's layout, in the 960 x 640 design space. NEW GAME lies below the screen.
struct StartMenuUIPosition {
    engine::Rect Background{0, 0, 960, 640};
    engine::Rect StartButton{300, -180, 356, 116};
    engine::Rect ContinueButton{300, 130, 356, 116};
};

// The start menu on "StartMenuUI": START continues from the save file, or starts with fresh weapons when
// there is none or it is damaged, and opens the map screen after the fade to black; NEW GAME asks before it
// erases the progress in memory. It takes touches only while the camera fade is clear.
class StartMenuUIScript : public engine::Behaviour, public UIHandler, public UIDialogEventHandler {
public:
    using Behaviour::Behaviour;
    ~StartMenuUIScript() override;
    static void Register(engine::ComponentKinds& kinds);

    void Awake() override;
    void Start() override;
    void Update() override;

    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;
    // A new game in memory; the save file is overwritten by the next save.
    void Yes() override;
    void No() override;

    engine::Handle<UIManager> m_UIManager;  // a component of this object, made when the scene starts
    engine::Material* startMenuMaterial = nullptr;
    UIImage background;
    UITextButton startButton;     // NEW GAME
    UITextButton continueButton;  // START
    std::unique_ptr<GameDialog> gameDialog;
    StartMenuUIPosition uiPos;
    // Its name says which action runs when it fires: "Start" or "Continue".
    Dreadkin::Timer fadeTimer;

private:
    void RunTimedAction();
    void PlayClick();
};

#pragma once
#include <memory>
#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "gameui/UIDialogEventHandler.hpp"
#include "menus/ReviewDialog.hpp"
#include "uikit/UIContainer.hpp"

namespace engine {
class ComponentKinds;
}
class UIManager;

// The armoury's overlay review prompt on "ReviewDialogUI" (layer 9, depth 3, no clear). While it is visible
// the hub passes no touches to its own panels. Yes adds 1000 to the visit counter, saves and opens the
// review page; No only hides it.
class ReviewDialogUI : public engine::Behaviour, public UIHandler, public UIDialogEventHandler {
public:
    using Behaviour::Behaviour;
    ~ReviewDialogUI() override;
    static void Register(engine::ComponentKinds& kinds);

    // The behaviour of the current scene's "ReviewDialogUI"; null when there is none, which counts as a
    // prompt not shown.
    static ReviewDialogUI* GetInstance();

    void Start() override;
    void Update() override;

    // False before the scene has started.
    bool IsVisible() const;
    void ShowDialog();
    void HideDialog();
    void HandleEvent(UIControl* /*control*/, int /*command*/, float /*wparam*/, float /*lparam*/) override {}
    void Yes() override;
    void No() override;

    engine::Handle<UIManager> m_UIManager;  // a component of this object, made when the scene starts
    std::unique_ptr<ReviewDialog> reviewDialog;
    // The review web page; set in the scene.
    std::string reviewUrl = "https://dreadkin.example/review";
};

#pragma once
#include <memory>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "gameui/UIDialogEventHandler.hpp"
#include "menus/MoneyDialog.hpp"
#include "uikit/UIContainer.hpp"

namespace engine {
class ComponentKinds;
}
class UIManager;

// The armoury's overlay money dialog on "TopDialogUI", drawn over the hub (layer 9, depth 3, no clear). It
// takes the frame's touches on its own, so the hub behind it gets them too.
class TopDialogUI : public engine::Behaviour, public UIHandler, public UIDialogEventHandler {
public:
    using Behaviour::Behaviour;
    ~TopDialogUI() override;
    static void Register(engine::ComponentKinds& kinds);

    // The behaviour of the current scene's "TopDialogUI"; null when there is none.
    static TopDialogUI* GetInstance();

    void Start() override;
    void Update() override;

    // Nothing before the scene has started.
    void ShowDialog();
    void HideDialog();
    void HandleEvent(UIControl* /*control*/, int /*command*/, float /*wparam*/, float /*lparam*/) override {}
    void Yes() override {}
    void No() override;

    engine::Handle<UIManager> m_UIManager;  // a component of this object, made when the scene starts
    std::unique_ptr<MoneyDialog> moneyDialog;
};

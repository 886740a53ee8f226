/*
 * Owns the money dialog and shows or hides it on request. Start builds the dialog with this
 * behaviour as its handler, and its No answer hides it again.
 */
#include "menus/TopDialogUI.hpp"

#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "menus/MenuUIRoot.hpp"
#include "uikit/UIManager.hpp"

TopDialogUI::~TopDialogUI() = default;

void TopDialogUI::Register(engine::ComponentKinds& kinds) {
    kinds.Register<TopDialogUI>("TopDialogUI");
}

TopDialogUI* TopDialogUI::GetInstance() {
    engine::Object* holder = engine::Object::Find("TopDialogUI");
    return holder ? holder->GetComponent<TopDialogUI>() : nullptr;
}

void TopDialogUI::Start() {
    m_UIManager = AddOverlayUIManager(object(), this);
    // YES_OR_NO is the mode in which MoneyDialog sets up its close button; in another mode its
    // constructor returns before that.
    moneyDialog = std::make_unique<MoneyDialog>(UIDialog::YES_OR_NO);
    moneyDialog->SetDialogEventHandler(this);
    moneyDialog->SetText(MoneyDialog::NOT_ENOUGH_CASH);
    m_UIManager->Add(moneyDialog.get());
}

void TopDialogUI::Update() {
    PassFrameTouches(m_UIManager);
}

void TopDialogUI::ShowDialog() {
    if (moneyDialog) moneyDialog->Show();
}

void TopDialogUI::HideDialog() {
    if (moneyDialog) moneyDialog->Hide();
}

void TopDialogUI::No() {
    HideDialog();
}

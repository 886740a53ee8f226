#include "menus/TopDialogUI.hpp"

#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/iPhoneInputMgr.hpp"

namespace {
constexpr int kOverlayLayer = 9;
constexpr int kOverlayDepth = 3;
}  // namespace

TopDialogUI::~TopDialogUI() = default;

void TopDialogUI::Register(engine::ComponentKinds& kinds) {
    kinds.Register<TopDialogUI>("TopDialogUI");
}

TopDialogUI* TopDialogUI::GetInstance() {
    engine::Object* holder = engine::Object::Find("TopDialogUI");
    return holder ? holder->GetComponent<TopDialogUI>() : nullptr;
}

void TopDialogUI::Start() {
    m_UIManager = object().AddComponent<UIManager>();
    m_UIManager->SetParameter(kOverlayLayer, kOverlayDepth, false);
    m_UIManager->SetUIHandler(this);
    m_UIManager->CLEAR = false;
    moneyDialog = std::make_unique<MoneyDialog>(UIDialog::YES_OR_NO);
    moneyDialog->SetDialogEventHandler(this);
    moneyDialog->SetText(MoneyDialog::NOT_ENOUGH_CASH);
    m_UIManager->Add(moneyDialog.get());
}

void TopDialogUI::Update() {
    if (!m_UIManager) return;
    for (const UITouchInner& touch : iPhoneInputMgr::MockTouches())
        m_UIManager->HandleInput(touch);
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

/*
 * Owns the review prompt and acts on its answer. Start builds the dialog and sets this behaviour
 * as its event handler, Update passes on the frame's touches, and an answer comes back as Yes or
 * No. ShowDialog, HideDialog and IsVisible check that the dialog exists, so they can be called
 * before Start.
 */
#include "menus/ReviewDialogUI.hpp"

#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "menus/MenuUIRoot.hpp"
#include "uikit/UIManager.hpp"

namespace {
constexpr int kReviewScore = 1000;
}  // namespace

ReviewDialogUI::~ReviewDialogUI() = default;

void ReviewDialogUI::Register(engine::ComponentKinds& kinds) {
    kinds.Register<ReviewDialogUI>("ReviewDialogUI").Field("reviewUrl", &ReviewDialogUI::reviewUrl);
}

ReviewDialogUI* ReviewDialogUI::GetInstance() {
    engine::Object* holder = engine::Object::Find("ReviewDialogUI");
    return holder ? holder->GetComponent<ReviewDialogUI>() : nullptr;
}

void ReviewDialogUI::Start() {
    m_UIManager = AddOverlayUIManager(object(), this);
    reviewDialog = std::make_unique<ReviewDialog>();
    reviewDialog->SetDialogEventHandler(this);
    m_UIManager->Add(reviewDialog.get());
}

void ReviewDialogUI::Update() {
    PassFrameTouches(m_UIManager);
}

bool ReviewDialogUI::IsVisible() const {
    return reviewDialog && reviewDialog->GetVisible();
}

void ReviewDialogUI::ShowDialog() {
    if (reviewDialog) reviewDialog->Show();
}

void ReviewDialogUI::HideDialog() {
    if (reviewDialog) reviewDialog->Hide();
}

// The score is added and saved before the page opens, so the reward does not depend on the player
// coming back from it.
void ReviewDialogUI::Yes() {
    HideDialog();
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    app.GetGameState().AddScore(kReviewScore);
    app.Save();
    engine::Application::OpenUrl(reviewUrl);
}

void ReviewDialogUI::No() {
    HideDialog();
}

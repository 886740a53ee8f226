/*
 * Fills the screen with one picture and, by polling the engine clock, moves on to the start menu
 * scene; startTime carries the starting moment from Start to Update.
 */
#include "menus/VornothUIScript.hpp"
#include "menus/MenuPictures.hpp"

#include "core/GameCenterInterface.hpp"
#include "engine/Object.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/MenuUIRoot.hpp"
#include "menus/StartMenuTexturePosition.hpp"
#include "uikit/UIManager.hpp"

namespace {
constexpr float kLogoSeconds = 3.0f;
}  // namespace

void VornothUIScript::Start() {
    // Read before the material is fetched, so the set-up below counts towards the 3 s.
    startTime = engine::Time::Now();
    uiPos = VornothUIPosition();
    m_UIManager = AddScreenUIManager(object(), nullptr);
    vornothMaterial = UIResourceMgr::GetInstance().GetMaterial("Vornoth");
    PlacePicture(background, vornothMaterial, StartMenuTexturePosition::Get().Background, uiPos.Background);
    m_UIManager->Add(&background);
    Dreadkin::GameCenterInterface::Login();
}

void VornothUIScript::Update() {
    // Strictly more: at exactly 3 s the logo still shows.
    if (engine::Time::Now() - startTime > kLogoSeconds) engine::Scenes::Load("StartMenuUI");
}

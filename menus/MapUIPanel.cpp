/*
 * Picks the infected maps, builds the map screen's controls and turns presses into delayed scene
 * changes. Start fills the infection list and Init enables only the buttons on it. HandleEvent
 * passes a leaving press to Leave, which names and arms fadeTimer; UpdateLogic polls that timer
 * and loads the scene that SceneForTimer gives for the name. The flag buttonPressed blocks further
 * presses from Leave until the next Show.
 */
#include "menus/MapUIPanel.hpp"
#include "menus/MenuPictures.hpp"

#include <fmt/format.h>

#include "core/Algorithem.hpp"
#include "core/AutoRect.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "menus/CashPanel.hpp"
#include "menus/MapUI.hpp"
#include "menus/MapUITexturePosition.hpp"
#include "menus/MenuBootstrap.hpp"
#include "menus/OptionsMenuUI.hpp"
#include "menus/ShopTexturePosition.hpp"

namespace {
using Dreadkin::AutoRect;

// Only the timer uses this value; the map branch calls FadeInBlack without a duration. The shop
// and return branches give the same constant to both the fade and the timer.
constexpr float kMapSeconds = 2.0f;
constexpr float kShopSeconds = 0.5f;
constexpr float kReturnSeconds = 1.0f;
constexpr engine::Color kInfectedRed{179.0f / 255.0f, 0.0f, 0.0f, 1.0f};
// How far right of its map button's corner each map's zombie stands, in design pixels.
constexpr std::array<float, MapUIPanel::MAP_COUNT> kZombieDx{46, 66, 66, 76};
// Indexed like mapButtons; the strings must match the names that SceneForTimer compares.
constexpr std::array<const char*, MapUIPanel::MAP_COUNT> kMapActions{"0", "1", "2", "3"};

}  // namespace

MapUIPanel::MapUIPanel() = default;
// CashPanel is only declared in the header, so its unique_ptr has to be destroyed where the type
// is complete.
MapUIPanel::~MapUIPanel() = default;

// Called when the timer fires, so the first-game check for "0" uses the state at that moment, not
// at the press.
std::string MapUIPanel::SceneForTimer(const std::string& name) {
    using Dreadkin::SceneName;
    if (name == "0") {
        const bool firstGame = Dreadkin::GameApp::GetInstance().GetGameState().FirstTimeGame();
        return std::string(firstGame ? SceneName::SCENE_TUTORIAL : SceneName::SCENE_ARENA);
    }
    if (name == "1") return std::string(SceneName::SCENE_HOSPITAL);
    if (name == "2") return std::string(SceneName::SCENE_PARKING);
    if (name == "3") return std::string(SceneName::SCENE_VILLAGE);
    if (name == "shop") return std::string(SceneName::ARENA_MENU);
    if (name == "return") return std::string(SceneName::START_MENU);
    // UpdateLogic takes the empty name as a sign to load nothing.
    return {};
}

void MapUIPanel::Start() {
    startTime = engine::Time::Now();
    infection = {0, 1, 2, 3};
    if (Dreadkin::GameApp::GetInstance().GetGameState().LevelNum() == 1) {
        infection = {0, -1, -1, -1};
    } else {
        // Shuffling distinct indexes and keeping the front of the list gives random maps with no
        // duplicates to check for.
        Dreadkin::Algorithem::RandomSort(infection);
        // The integer range leaves out its top: this draws 1 or 2. One keeps two maps, two keeps one.
        const int n = engine::Random::Range(1, 3);
        // Blanks everything behind the kept entries. From a shuffled {2, 0, 3, 1}, n == 1 starts
        // at 2 and leaves {2, 0, -1, -1}, while n == 2 starts at 1 and leaves {2, -1, -1, -1}.
        for (std::size_t i = n == 1 ? 2 : 1; i < infection.size(); ++i)
            infection[i] = -1;
    }
    Init();
}

// Needs infection to be filled already, since the button states are taken from it. Start is the
// caller and does that first.
void MapUIPanel::Init() {
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    app.ClearScene();
    // The panel is its own handler, so presses of the controls added below arrive in HandleEvent.
    SetUIHandler(this);
    uiPos = MapUIPosition();
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    engine::Material* map = atlases.GetMaterial("Map");
    const MapUITexturePosition& tex = MapUITexturePosition::Get();

    PlacePicture(background, map, tex.Background, uiPos.Background);
    Add(&background);
    const std::array<engine::Rect, MAP_COUNT> pictures{tex.FactoryImg, tex.HospitalImg, tex.ParkingImg,
                                                       tex.Village};
    const std::array<engine::Rect, MAP_COUNT> places{uiPos.FactoryButton, uiPos.HospitalButton,
                                                     uiPos.ParkingButton, uiPos.VillageButton};
    for (std::size_t i = 0; i < MAP_COUNT; ++i) {
        mapButtons[i].SetAnimatedColor(kInfectedRed);
        Add(&mapButtons[i]);
        for (const engine::Rect* frame :
             {&tex.ZombieAnimation1, &tex.ZombieAnimation2, &tex.ZombieAnimation3})
            zombieAnimations[i].AddAnimation(map, *frame, AutoRect::AutoSize(*frame));
        zombieAnimations[i].SetAnimationFrameRate(5);
        Add(&zombieAnimations[i]);
        // Every map starts disabled with its zombie hidden; the next loop switches on just the
        // infected ones.
        mapButtons[i].SetEnable(false);
        zombieAnimations[i].SetVisible(false);
    }
    for (int index : infection) {
        // Drops the -1 entries before the cast to size_t, which would turn them into a huge index.
        if (index < 0 || index >= MAP_COUNT) continue;
        mapButtons[static_cast<std::size_t>(index)].SetEnable(true);
        zombieAnimations[static_cast<std::size_t>(index)].SetVisible(true);
    }
    for (std::size_t i = 0; i < MAP_COUNT; ++i) {
        // The same picture serves both states, so a press does not change the button's image.
        SetButtonPictures(mapButtons[i], map, pictures[i], pictures[i]);
        mapButtons[i].SetRect(AutoRect::AutoPos(places[i]));
        const engine::Rect& place = places[i];
        // The shift is applied in design units before AutoPos, so it is converted together with
        // the position. For map 0 the corner (570, 410) becomes (616, 380).
        zombieAnimations[i].SetRect(
            AutoRect::AutoPos(engine::Rect{place.x + kZombieDx[i], place.y - 30, place.width, place.height}));
    }

    SetButtonPictures(shopButton, map, tex.ShopImg, tex.ShopImg);
    shopButton.SetRect(AutoRect::AutoPos(uiPos.ShopButton));
    Add(&shopButton);

    // This picture comes from the "ShopUI" atlas, not "Map"; the material and the rectangle have
    // to be of the same atlas.
    PlacePicture(daysPanel, atlases.GetMaterial("ShopUI"), ShopTexturePosition::Get().DayLargePanel,
                 uiPos.DaysPanel);
    daysPanel.SetText("font2", fmt::format("MISSION {}", app.GetGameState().LevelNum()),
                      engine::Color::White());
    Add(&daysPanel);

    cashPanel = std::make_unique<CashPanel>();
    Add(cashPanel.get());
    // The cash and the mission number above are read once here; nothing in UpdateLogic refreshes
    // them.
    cashPanel->SetCash(app.GetGameState().GetCash());
    cashPanel->Show();

    PlaceReturnButton(returnButton, uiPos.ReturnButton);
    PlaceOptionsButton(optionsButton, uiPos.OptionsButton);
    Add(&optionsButton);
    Add(&returnButton);
}

// Clearing the flag makes the buttons answer again each time the panel is shown.
void MapUIPanel::Show() {
    UIPanel::Show();
    buttonPressed = false;
}

void MapUIPanel::Hide() {
    UIPanel::Hide();
}

// Does not change the scene itself: it stores the action as the timer's name and blocks further
// presses, and UpdateLogic does the rest.
void MapUIPanel::Leave(const char* action, float seconds) {
    fadeTimer.SetName(action);
    fadeTimer.SetTimer(seconds, false);
    buttonPressed = true;
}

void MapUIPanel::HandleEvent(UIControl* control, int /*command*/, float /*wparam*/, float /*lparam*/) {
    if (buttonPressed) return;
    MapUI* screen = MapUI::GetInstance();
    FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
    for (std::size_t i = 0; i < MAP_COUNT; ++i) {
        // Controls are told apart by address. A press of mapButtons[2] passes "2" to Leave, and 2
        // s later UpdateLogic loads SCENE_PARKING.
        if (control != &mapButtons[i]) continue;
        // The menu music stops; the next menu scene starts it again.
        if (engine::Object* music = FindMenuObject("Music")) engine::Object::Destroy(music);
        if (screen) screen->GetAudioPlayer().PlayAudio("Battle");
        if (fade) fade->FadeInBlack();
        Leave(kMapActions[i], kMapSeconds);
        // Of the presses handled here, only the choice of a map saves the game, and it does so at
        // the press, before the scene changes.
        Dreadkin::GameApp::GetInstance().Save();
        return;
    }
    if (control == &shopButton) {
        if (fade) fade->FadeInBlack(kShopSeconds);
        Leave("shop", kShopSeconds);
    } else if (control == &returnButton) {
        if (fade) fade->FadeInBlack(kReturnSeconds);
        Leave("return", kReturnSeconds);
    } else if (control == &optionsButton) {
        // Opening the options is not leaving: no timer is armed and buttonPressed stays false. The
        // panel is hidden even if the options panel is not built yet.
        Hide();
        if (screen && screen->GetOptionsMenuUI()) screen->GetOptionsMenuUI()->Show();
    }
}

void MapUIPanel::UpdateLogic() {
    if (!fadeTimer.Ready()) return;
    // The timer's name is the only record of which button was pressed, so it is read before Do.
    const std::string scene = SceneForTimer(fadeTimer.Name());
    if (!scene.empty()) engine::Scenes::Load(scene);
    fadeTimer.Do();
}

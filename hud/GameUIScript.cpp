/*
 * Runs the battle HUD: builds its controls, keeps them up to date and turns touches into weapon
 * switches and pauses. Awake loads the atlases and Start puts Build off by a frame. Build sets
 * uiInited only after finding a player with an input controller; until then Update merely measures
 * the frame rate. Afterwards Update animates the banner and the game-over title, passes touches to
 * the manager once the fade is over, and at intervals has Refresh copy the player's state into the
 * controls. The manager's events return to HandleEvent.
 */
#include "hud/GameUIScript.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <numbers>

#include "battle/GameScene.hpp"
#include "battle/InputController.hpp"
#include "battle/Player.hpp"
#include "core/AutoRect.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "engine/Routine.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/GameDialog.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/DayInfoPanel.hpp"
#include "hud/GameOverUI.hpp"
#include "hud/GameUITexturePosition.hpp"
#include "hud/NewItemUI.hpp"
#include "hud/PauseMenuUI.hpp"
#include "hud/TutorialSteps.hpp"
#include "hud/UnlockPanel.hpp"
#include "uikit/Font.hpp"
#include "uikit/UIManager.hpp"
#include "uikit/iPhoneInputMgr.hpp"

namespace {
using Dreadkin::AutoRect;

// Frames of 1/60 s, for example, give a refresh on every second frame, as 0.017 s is too short and
// 0.033 s is enough.
constexpr float kRefreshInterval = 0.03f;  // seconds of engine time between two refreshes
constexpr int kHudLayer = 8;
constexpr int kHudDepth = 1;
// The tablet class's fire-half mask, in screen pixels.
constexpr engine::Rect kTabletSemiMask{512, 0, 512, 768};
// The cash's place, design pixels: right of the portrait's frame, below the hit-point bar, left of the
// pause button. The `CashText` row runs across the top centre, over the pause button.
constexpr float kCashLeft = 40;    // from the bar's left end, where the portrait's frame ends
constexpr float kCashHeight = 40;  // below the bar
constexpr float kCashGap = 4;      // between the bar and the cash
constexpr float kCashPadding = 8;  // of the plate around the amount

engine::Rect CashPlateRect(const engine::Rect& hpBar) {
    // Design y runs upwards, so subtracting moves the place below the bar. A bar at (100, 580) and
    // 200 wide gives {140, 536, 160, 40}: the right ends still line up.
    return {hpBar.x + kCashLeft, hpBar.y - kCashGap - kCashHeight, hpBar.width - kCashLeft, kCashHeight};
}

// The picture at its own size, placed on the design rectangle.
void Place(UIImage& image, engine::Material* material, const engine::Rect& texture,
           const engine::Rect& layout) {
    image.SetTexture(material, texture, AutoRect::AutoSize(texture));
    image.SetRect(AutoRect::AutoPos(layout));
}

void PlaceText(UIText& text, const engine::Rect& layout, UIText::enAlignStyle align, const char* font,
               const std::string& content) {
    text.SetAlignStyle(align);
    text.SetRect(AutoRect::AutoPos(layout));
    text.Set(font, content, engine::Color::White());
}

void Hidden(UIControl& control) {
    control.SetVisible(false);
    control.SetEnable(false);
}

// A stick's ring around its centre `c` (GUI coordinates, y down) of radius r.
engine::Rect RingRect(const engine::Vec2& c, float r) {
    // Flips y and steps back by the radius to reach the lower left corner: on a screen 640 high, a
    // centre of (100, 500) with radius 80 gives (20, 60). The size is scaled from design pixels
    // and does not depend on r.
    return {c.x - r, static_cast<float>(engine::Screen::Height()) - c.y - r, AutoRect::AutoValue(169),
            AutoRect::AutoValue(168)};
}

// A knob of the cell's size centred on `p` (touch coordinates, y up).
engine::Rect KnobRect(const engine::Vec2& p, const engine::Rect& cell) {
    const float w = cell.width, h = cell.height;
    // The touch point is already in screen pixels, so only the cell's measures are scaled. Where
    // AutoValue halves, an 80 by 80 cell at (200, 150) gives a 40 by 40 rectangle at (180, 130).
    return {p.x - AutoRect::AutoValue(w / 2), p.y - AutoRect::AutoValue(h / 2), AutoRect::AutoValue(w),
            AutoRect::AutoValue(h)};
}
}  // namespace

// Defined here because deleting what the unique_ptr members own needs the complete types.
GameUIScript::~GameUIScript() = default;

void GameUIScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<GameUIScript>("GameUIScript");
}

GameUIScript* GameUIScript::GetGameUIScript() {
    // Looked up by name at each call, so nothing stale is kept across scene loads; null when the
    // scene has no such object.
    engine::Object* holder = engine::Object::Find("SceneGUI");
    return holder ? holder->GetComponent<GameUIScript>() : nullptr;
}

Dreadkin::GameScene* GameUIScript::CurrentScene() {
    return Dreadkin::GameScene::Current();
}

Dreadkin::Player* GameUIScript::CurrentPlayer() {
    Dreadkin::GameScene* scene = CurrentScene();
    return scene ? scene->GetPlayer() : nullptr;
}

void GameUIScript::Awake() {
    if (!engine::Object::Find("ResourceConfig")) {
        if (engine::Object* copy =
                engine::Object::Instantiate(engine::Resources::GetTemplate("ResourceConfig"))) {
            // Find looks for this exact name, and the copy outlives scene loads, so the next
            // battle's Awake finds it and does not make a second one.
            copy->SetName("ResourceConfig");
            engine::Object::DontDestroyOnLoad(copy);
        }
    }
    UIResourceMgr& atlases = UIResourceMgr::GetInstance();
    atlases.LoadAllGameUIMaterials();
    gameuiMaterial = atlases.GetMaterial("GameUI");
    if (engine::Scenes::ActiveName() == Dreadkin::SceneName::SCENE_TUTORIAL) {
        // Exists only in the tutorial scene, so code that uses the dialog has to test for null.
        dialog = std::make_unique<GameDialog>(UIDialog::TAP_TO_DISMISS);
        dialog->SetText("font2", "", engine::Color::White());
        dialog->SetDialogEventHandler(this);
    }
}

void GameUIScript::OnDestroy() {
    if (reloadProgressOnLeave) Dreadkin::GameApp::GetInstance().Load();
}

void GameUIScript::Start() {
    StartRoutine(BuildRoutine());
}

// One frame late: by then GameScript has made the battle and its player.
engine::Routine GameUIScript::BuildRoutine() {
    co_await engine::NextFrame{};
    Build();
}

void GameUIScript::Build() {
    Dreadkin::Player* player = CurrentPlayer();
    Dreadkin::InputController* input = player ? player->InputController() : nullptr;
    // Leaving here keeps uiInited false and the panels null, which Update, SetWeaponLogo and
    // callers of GetPanel rely on.
    if (!input) {
        engine::Log("GameUIScript: no battle player, the HUD is not built");
        return;
    }
    // Starts from the default layout, which the tablet one then adjusts. This comes before the
    // placing below, since rectangles are computed once from uiPos.
    uiPos = UIPosition();
    const bool tablet = AutoRect::GetPlatform() == Dreadkin::Platform::IPad;
    if (tablet) uiPos.UseTabletLayout();

    m_UIManager = object().AddComponent<UIManager>();
    m_UIManager->SetParameter(kHudLayer, kHudDepth, false);
    m_UIManager->SetUIHandler(this);

    const GameUITexturePosition& tex = GameUITexturePosition::Get();
    engine::Material* gameui = gameuiMaterial;
    Place(playerLogoImage, gameui,
          GameUITexturePosition::GetAvatarLogoRect(static_cast<int>(player->GetAvatarType())),
          uiPos.PlayerLogo);
    Place(hpBackground, gameui, tex.HPBackground, uiPos.HPBackground);
    Place(dayclear, gameui, tex.DayClear, uiPos.DayClear);
    Hidden(dayclear);
    // Gets no rectangle here: its width depends on the hit points, and Refresh sets rectangle and
    // texture together.
    hpImage.SetTexture(gameui, tex.HPImage, AutoRect::AutoSize(tex.HPImage));
    Place(playerLogoBackgroundImage, gameui, tex.PlayerLogoBackground, uiPos.PlayerLogoBackground);
    Place(weaponBackground, gameui, tex.WeaponLogoBackground, uiPos.WeaponLogoBackground);
    weaponLogo.SetRect(AutoRect::AutoPos(uiPos.WeaponLogo));
    Place(switchImg, gameui, tex.Switch, uiPos.Switch);
    bulletsLogo.SetRect(AutoRect::AutoPos(uiPos.BulletsLogo));
    bulletsLogo.SetEnable(false);
    joystickImage.SetTexture(gameui, tex.MoveJoystick, AutoRect::AutoSize(tex.MoveJoystick));
    joystickImage.SetRect(RingRect(input->ThumbCenter(), input->ThumbRadius()));
    joystickThumb.SetTexture(gameui, tex.MoveJoystickThumb, AutoRect::AutoSize(tex.MoveJoystickThumb));
    shootjoystickImage.SetTexture(gameui, tex.ShootJoystick, AutoRect::AutoSize(tex.ShootJoystick));
    shootjoystickImage.SetRotation(std::numbers::pi_v<float>);
    shootjoystickImage.SetRect(RingRect(input->ShootThumbCenter(), input->ThumbRadius()));
    shootjoystickThumb.SetTexture(gameui, tex.ShootJoystickThumb, AutoRect::AutoSize(tex.ShootJoystickThumb));
    pauseButton.SetRect(AutoRect::AutoPos(uiPos.PauseButton));
    pauseButton.SetTexture(UIButtonBase::Normal, gameui, tex.PauseButtonNormal);
    pauseButton.SetTexture(UIButtonBase::Pressed, gameui, tex.PauseButtonPressed);
    const Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    const engine::Rect cashPlace = CashPlateRect(uiPos.HPImage);
    // Set gives the text its font, which SetCashText needs to measure the amount, so this comes
    // before that call. The left edge is moved in by the padding, while the right edge stays that
    // of the place.
    PlaceText(cashText,
              {cashPlace.x + kCashPadding, cashPlace.y, cashPlace.width - kCashPadding, cashPlace.height},
              UIText::left, "font1", "");
    cashPlate.SetTexture(gameui, tex.Mask, AutoRect::AutoSize({cashPlace.width, cashPlace.height}));
    cashPlate.SetRect(AutoRect::AutoPos(cashPlace));
    cashPlate.SetEnable(false);
    SetCashText(fmt::format("${}", FormatN0(state.GetCash())));
    PlaceText(weaponInfoText, uiPos.WeaponInfo, UIText::left, "font2", fpsStr);
    PlaceText(fpsText, uiPos.LevelInfo, UIText::left, "font3", "");
    dayInfoPanel = std::make_unique<DayInfoPanel>();
    dayInfoPanel->SetDay(state.LevelNum());
    mask.SetTexture(gameui, tex.Mask, AutoRect::AutoSize(uiPos.Mask));
    mask.SetRect(AutoRect::AutoValuePos(uiPos.Mask));
    Hidden(mask);
    // The tablet mask is given directly in screen pixels and skips the scaling that the other
    // layout goes through.
    if (tablet) {
        semiMask.SetTexture(gameui, tex.Mask, {kTabletSemiMask.width, kTabletSemiMask.height});
        semiMask.SetRect(kTabletSemiMask);
    } else {
        semiMask.SetTexture(gameui, tex.Mask, AutoRect::AutoSize(tex.SemiMaskSize));
        semiMask.SetRect(AutoRect::AutoPos(uiPos.RightSemiMask));
    }
    Hidden(semiMask);
    unlockPanel = std::make_unique<UnlockPanel>();

    // Later controls are drawn on top and offered touches first; the frame rate is kept up to date but
    // not shown.
    for (UIControl* control : std::initializer_list<UIControl*>{
             dayInfoPanel.get(), &hpBackground, &hpImage, &playerLogoBackgroundImage, &playerLogoImage,
             &joystickImage, &joystickThumb, &shootjoystickImage, &shootjoystickThumb, &weaponBackground,
             &weaponLogo, &switchImg, &pauseButton, &semiMask, &cashPlate, &cashText})
        m_UIManager->Add(control);
    // Added after the controls above, so the dialog covers them and is offered touches before
    // them.
    if (dialog) m_UIManager->Add(dialog.get());
    for (UIControl* control : std::initializer_list<UIControl*>{&bulletsLogo, &weaponInfoText, &mask,
                                                                &dayclear, unlockPanel.get()})
        m_UIManager->Add(control);

    Hidden(semiMask);
    // Starts the banner's clock, so it comes at the end of the layout and not where the panel is
    // made.
    dayInfoPanel->Show();
    uiInited = true;
    Hidden(mask);
    // Has to follow uiInited, as SetWeaponLogo returns at once while that is false.
    if (const Dreadkin::Weapon* weapon = player->GetWeapon()) SetWeaponLogo(weapon->GetWeaponType());

    auto pause = std::make_unique<PauseMenuUI>();
    pause->SetGameUIScript(this);
    panels[PAUSE] = std::move(pause);
    panels[GAME_OVER] = std::make_unique<GameOverUI>();
    panels[NEW_ITEM] = std::make_unique<NewItemUI>();
    // Added last, so an open panel lies over the HUD and gets touches first. The array owns the
    // panels; the manager is handed plain pointers.
    for (const auto& panel : panels)
        m_UIManager->Add(panel.get());
}

UIPanel* GameUIScript::GetPanel(int menuID) const {
    // An index out of range gives null, and so does a valid one before Build has filled the array.
    if (menuID < 0 || menuID >= UI_COUNT) return nullptr;
    return panels[static_cast<std::size_t>(menuID)].get();
}

// The argument is ignored: the pictures follow the weapon the player holds at the time of the
// call. Without a player or a weapon the old pictures stay.
void GameUIScript::SetWeaponLogo(Dreadkin::WeaponType /*weaponType*/) {
    if (!uiInited) return;
    const Dreadkin::Player* player = CurrentPlayer();
    const Dreadkin::Weapon* weapon = player ? player->GetWeapon() : nullptr;
    if (!weapon) return;
    // The weapon's picture is chosen by its index in the game state, the bullets' picture by the
    // weapon's type.
    const int index = Dreadkin::GameApp::GetInstance().GetGameState().GetWeaponIndex(weapon);
    const engine::Rect cell = GameUITexturePosition::GetWeaponLogoRect(index);
    // Both looks get the same cell, so pressing the logo does not change its picture.
    for (UIButtonBase::State look : {UIButtonBase::Normal, UIButtonBase::Pressed})
        weaponLogo.SetTexture(look, gameuiMaterial, cell, AutoRect::AutoSize(cell));
    const engine::Rect bullets =
        ButtonsTexturePosition::GetBulletsLogoRect(static_cast<int>(weapon->GetWeaponType()));
    bulletsLogo.SetTexture(UIResourceMgr::GetInstance().GetMaterial("Buttons"), bullets,
                           AutoRect::AutoSize(bullets));
}

void GameUIScript::Update() {
    SampleFrameRate();
    // Past this line the manager, the banner and the panels are known to exist, and they are used
    // without null tests.
    if (!uiInited) return;
    if (fpsText.GetText() != fpsStr) fpsText.SetText(fpsStr);
    dayInfoPanel->UpdateAnimation();
    panels[GAME_OVER]->UpdateLogic();

    // The fade is looked for once, the first frame the HUD is up: a scan of every object is too dear
    // for every frame.
    if (!fadeLooked) {
        fadeLooked = true;
        fade = FadeAnimationScript::GetInstance();
        if (!fade) engine::Log("GameUIScript: no \"CameraFade\", the HUD takes touches at once");
    }
    const FadeAnimationScript* screenFade = fade.get();
    // Touches during the fade are dropped, not kept for later.
    if (!screenFade || screenFade->FadeOutComplete()) PassTouches();

    const Dreadkin::GameScene* scene = CurrentScene();
    if (scene && scene->PlayingState() == Dreadkin::PlayingState::GameWin) dayclear.SetVisible(true);
    Dreadkin::Player* player = CurrentPlayer();
    const Dreadkin::InputController* input = player ? player->InputController() : nullptr;
    // Marks the fire half of the screen while shooting is switched off; without an input
    // controller the mask stays hidden.
    semiMask.SetVisible(input && !input->EnableShootingInput());

    const float now = engine::Time::Now();
    if (now - lastUpdateTime >= kRefreshInterval) {
        // Stores the present time instead of adding the interval, so a long frame is followed by
        // one refresh and not by a burst to catch up.
        lastUpdateTime = now;
        if (player) Refresh(*player);
    }
}

void GameUIScript::SampleFrameRate() {
    const float frameTime = engine::Time::Delta();
    // A paused frame has no frame time to measure.
    if (frameTime > 0.0f) {
        timeLeft -= frameTime;
        // Dividing the time scale by the scaled frame time gives the real rate: a 0.02 s frame at
        // half speed measures 0.01 s, and 0.5 / 0.01 is 50.
        accum += engine::Time::Scale() / frameTime;
        frames += 1.0f;
    }
    // The frame count is tested too, as it is the divisor below. The result is the mean of the
    // single rates: frames at 50 and 25 give 37.5.
    if (timeLeft <= 0.0f && frames > 0.0f) {
        fpsStr = fmt::format("FPS:{}", accum / frames);
        timeLeft = updateInterval;
        accum = 0.0f;
        frames = 0.0f;
    }
}

int GameUIScript::HpBarWidth(float guiHp, float maxHp) {
    // Written as a negated comparison so that a maximum that is not a number is turned away along
    // with zero and negatives.
    if (!(maxHp > 0.0f)) return 0;
    // In doubles, so that the product of hit points near the float's top stays finite; the bar saturates
    // at its full width (and shows nothing for what is not a number).
    const double full = GameUITexturePosition::kHPImageCell.width;
    const double share = static_cast<double>(guiHp) * full / static_cast<double>(maxHp);
    if (!(share > 0.0)) return 0;
    int width = static_cast<int>(std::min(share, full));
    // Odd widths go up to the next even one. With a full width of 200, 50 of 120 hit points give
    // 83.3, cut to 83 and raised to 84.
    if (width % 2 != 0) width += 1;
    return width;
}

std::string GameUIScript::FormatN0(int value) {
    // Widened before taking the absolute value, because the smallest int has no positive
    // counterpart in int.
    const std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    std::string out;
    if (value < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5, giving 1,234,567. The test on i keeps 123 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void GameUIScript::Refresh(Dreadkin::Player& player) {
    const int width = HpBarWidth(player.GetGuiHp(), player.GetMaxHp());
    // The width is in design pixels up to here and is scaled with the rest of the rectangle; the
    // texture cell below is asked for by the unscaled width.
    const engine::Rect bar = AutoRect::AutoPos(
        engine::Rect{uiPos.HPImage.x, uiPos.HPImage.y, static_cast<float>(width), uiPos.HPImage.height});
    hpImage.SetRect(bar);
    hpImage.SetTexture(gameuiMaterial, GameUITexturePosition::GetHPTextureRect(width),
                       {bar.width, bar.height});

    const std::string cash =
        fmt::format("${}", FormatN0(Dreadkin::GameApp::GetInstance().GetGameState().GetCash()));
    // Compared first, so that an unchanged amount is not measured and its plate not resized at
    // each refresh.
    if (cashText.GetText() != cash) SetCashText(cash);
    const Dreadkin::Weapon* weapon = player.GetWeapon();
    // A saw shows no count, and neither does an empty hand.
    const std::string ammunition = !weapon || weapon->GetWeaponType() == Dreadkin::WeaponType::Saw
                                       ? std::string()
                                       : fmt::format(" x{}", weapon->BulletCount());
    if (weaponInfoText.GetText() != ammunition) weaponInfoText.SetText(ammunition);

    const Dreadkin::InputController* input = player.InputController();
    // Only the knobs depend on the input controller, so the bar and the texts are already up to
    // date when this returns.
    if (!input) return;
    const GameUITexturePosition& tex = GameUITexturePosition::Get();
    joystickThumb.SetRect(KnobRect(input->LastTouchPos(), tex.MoveJoystickThumb));
    shootjoystickThumb.SetRect(KnobRect(input->LastShootTouch(), tex.ShootJoystickThumb));
}

void GameUIScript::SetCashText(const std::string& cash) {
    cashText.SetText(cash);
    const Font* font = cashText.GetFont();
    if (!font) return;
    // The plate ends a padding past the amount; the text's own rectangle keeps it inside the place.
    const engine::Rect place = AutoRect::AutoPos(CashPlateRect(uiPos.HPImage));
    // The measured text width is added unscaled, while the padding is scaled from design pixels.
    // If 16 scales to 8 and the text is 50 wide, the plate is 58 wide; a long amount stops at the
    // width of the place.
    const float width = std::min(place.width, AutoRect::AutoValue(2 * kCashPadding) +
                                                  font->GetTextWidth(cash, cashText.GetCharacterSpacing()));
    cashPlate.SetTexture(gameuiMaterial, GameUITexturePosition::Get().Mask, {width, place.height});
    cashPlate.SetRect({place.x, place.y, width, place.height});
}

void GameUIScript::PassTouches() {
    for (const UITouchInner& touch : iPhoneInputMgr::MockTouches())
        m_UIManager->HandleInput(touch);
}

void GameUIScript::HandleEvent(UIControl* control, int /*command*/, float /*wparam*/, float /*lparam*/) {
    if (control == &weaponLogo || control == &switchImg) {
        if (Dreadkin::Player* player = CurrentPlayer()) player->NextWeapon();
    } else if (control == &pauseButton) {
        const Dreadkin::GameScene* scene = CurrentScene();
        // A pause is accepted only while the battle is being played, so a press after a win, for
        // example, neither stops time nor opens the menu.
        if (!scene || scene->PlayingState() != Dreadkin::PlayingState::GamePlaying) return;
        // Stops engine time; whatever closes the pause menu has to set the scale back for the
        // battle to go on.
        engine::Time::SetScale(0.0f);
        panels[PAUSE]->Show();
    }
}

void GameUIScript::SetTutorialUIEvent(TutorialStepScript* tEvent) {
    // The step set last is the one Yes confirms; setting another replaces it.
    tutorialUIEvent = tEvent;
}

void GameUIScript::Yes() {
    TutorialStepScript* step = tutorialUIEvent.get();
    Dreadkin::Player* player = CurrentPlayer();
    // Confirms the current tutorial step with the battle's player, and does nothing when either of
    // them is absent.
    if (step && player) step->OK(*player);
}

#pragma once
#include <array>
#include <memory>
#include <string>

#include "battle/BattleHud.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "gameui/GameDialog.hpp"
#include "gameui/UIDialogEventHandler.hpp"
#include "gameui/UIPanel.hpp"
#include "hud/DayInfoPanel.hpp"
#include "hud/TutorialInterfaces.hpp"
#include "hud/UIPosition.hpp"
#include "hud/UnlockPanel.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIContainer.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIText.hpp"

namespace engine {
class ComponentKinds;
class Material;
}  // namespace engine
namespace Dreadkin {
class GameScene;
class Player;
enum class WeaponType : int;
}  // namespace Dreadkin
class FadeAnimationScript;
class UIManager;

// The battle HUD on "SceneGUI": hit points, the weapon picture and its ammunition, the two sticks, the
// pause button, the day banner and the pause, game-over and new-item panels; in the tutorial scene also
// the dialog through which the tutorial's steps talk. It takes no touches until the camera fade is clear.
// It neither moves nor shoots the player: it draws the sticks where the input controller has them.
class GameUIScript : public engine::Behaviour,
                     public Dreadkin::BattleHud,
                     public UIHandler,
                     public ITutorialGameUI,
                     public UIDialogEventHandler {
public:
    using Behaviour::Behaviour;
    ~GameUIScript() override;
    static void Register(engine::ComponentKinds& kinds);

    // The HUD of the current scene's "SceneGUI"; null when there is none.
    static GameUIScript* GetGameUIScript();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Panel 0 pause, 1 game over, 2 new item; null before the HUD is built and for another index.
    UIPanel* GetPanel(int menuID) const override;
    // The tutorial's dialog; null outside the tutorial scene.
    GameDialog* GetDialog() const { return dialog.get(); }
    // The weapon picture and ammunition icon of the player's current weapon; nothing before the HUD is
    // built. Callers pass the type of that weapon.
    void SetWeaponLogo(Dreadkin::WeaponType weaponType) override;
    engine::Material* FGetGameUIMaterial() const { return gameuiMaterial; }
    // Reads the save file back once this scene is gone: until then the battle still steps the weapons
    // that a reload would replace.
    void ReloadProgressOnLeave() { reloadProgressOnLeave = true; }
    bool UiInited() const { return uiInited; }

    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;
    void SetTutorialText(const std::string& /*text*/) override {}
    // `tEvent` is a step behaviour; it hears the dialog's answer while it lives.
    void SetTutorialUIEvent(TutorialStepScript* tEvent) override;
    void EnableTutorialOKButton(bool /*enable*/) override {}
    // The dialog was tapped away: OK of the step last named.
    void Yes() override;
    void No() override {}

    // The bar's width in atlas pixels for the eased hit points: always even, 0 without a maximum.
    static int HpBarWidth(float guiHp, float maxHp);
    // A whole number with thousands separators: 1234567 gives "1,234,567".
    static std::string FormatN0(int value);

    UIManager* m_UIManager = nullptr;  // a component of this object, made by the build
    engine::Material* gameuiMaterial = nullptr;
    UIImage playerLogoImage;
    UIImage hpBackground;
    UIImage hpImage;
    UIImage weaponBackground;
    UIClickButton weaponLogo;
    UIImage joystickImage;
    UIImage joystickThumb;
    UIImage shootjoystickImage;
    UIImage shootjoystickThumb;
    UIImage playerLogoBackgroundImage;
    UIImage bulletsLogo;
    // Under the hit-point bar, clear of the pause button, on a dark plate as wide as the amount.
    UIText cashText;
    UIImage cashPlate;
    UIText weaponInfoText;
    // Refreshed but not drawn.
    UIText fpsText;
    UIImage dayclear;
    UIImage mask;
    // Dims the fire half of the screen while shooting input is off.
    UIImage semiMask;
    UIImage switchImg;
    UIClickButton pauseButton;
    std::unique_ptr<DayInfoPanel> dayInfoPanel;
    std::array<std::unique_ptr<UIPanel>, UI_COUNT> panels;
    std::unique_ptr<GameDialog> dialog;
    std::unique_ptr<UnlockPanel> unlockPanel;

    float frames = 0.0f;
    float updateInterval = 2.0f;  // seconds between frame-rate samples
    float timeLeft = 0.0f;
    std::string fpsStr;
    float accum = 0.0f;
    UIPosition uiPos;
    float lastUpdateTime = 0.0f;  // engine time of the last refresh
    bool uiInited = false;

private:
    engine::Routine BuildRoutine();
    void Build();
    void SampleFrameRate();
    // The hit-point bar, the texts and the knobs, at most every 0.03 s of engine time.
    void Refresh(Dreadkin::Player& player);
    // The cash text, and its plate fitted to it.
    void SetCashText(const std::string& cash);
    void PassTouches();
    static Dreadkin::GameScene* CurrentScene();
    static Dreadkin::Player* CurrentPlayer();

    engine::Handle<TutorialStepScript> tutorialUIEvent;
    bool fadeLooked = false;
    engine::Handle<FadeAnimationScript> fade;  // the scene's, or null
    bool reloadProgressOnLeave = false;
};

#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/Timer.hpp"
#include "engine/Rect.hpp"
#include "gameui/UIAnimatedImage.hpp"
#include "gameui/UIColoredButton.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextImage.hpp"
#include "uikit/UIClickButton.hpp"
#include "uikit/UIImage.hpp"

class CashPanel;

// The map screen's layout, in the 960 x 640 design space. The options button lies below the screen; the
// shop and return buttons stick out of its bottom edge.
struct MapUIPosition {
    engine::Rect Background{0, 0, 960, 640};
    engine::Rect FactoryButton{570, 410, 266, 202};
    engine::Rect HospitalButton{356, 200, 164, 244};
    engine::Rect ParkingButton{100, 120, 230, 184};
    engine::Rect VillageButton{627, 160, 186, 260};
    engine::Rect ShopButton{800, -30, 204, 92};
    engine::Rect OptionsButton{717, -210, 130, 74};
    engine::Rect ReturnButton{0, -10, 130, 70};
    engine::Rect DaysPanel{270, 560, 264, 64};
};

// The town with its four battle maps, of which one or two are infected and can be chosen, the mission
// number, the cash, and the ways to the armoury, the start menu and the options. One leaving press is
// taken; the scene changes when the fade timer fires (2 s after a map, 0.5 s after the shop, 1 s after the
// return), without waiting for the fade.
class MapUIPanel : public UIPanel, public UIHandler {
public:
    static constexpr int MAP_COUNT = 4;

    MapUIPanel();
    ~MapUIPanel() override;

    // Chooses the infected maps (level 1: map 0 only; later one or two at random), then builds the panel.
    void Start();
    // The scene timer; the map screen calls it every frame.
    void UpdateLogic() override;
    void Show() override;
    void Hide() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    // The scene a fired timer of that name loads; empty for any other name. While the progress is a first
    // game, map 0 leads to the tutorial, which ends by loading the arena itself.
    static std::string SceneForTimer(const std::string& name);

    UITextImage daysPanel;
    std::unique_ptr<CashPanel> cashPanel;
    UIClickButton returnButton;
    UIClickButton optionsButton;
    MapUIPosition uiPos;
    bool buttonPressed = false;
    float startTime = 0.0f;  // engine time of Start
    // Its name says which scene the map screen loads when it fires: "0" to "3", "shop" or "return".
    Dreadkin::Timer fadeTimer;
    UIImage background;
    std::array<UIColoredButton, MAP_COUNT> mapButtons;
    UIClickButton shopButton;
    std::array<UIAnimatedImage, MAP_COUNT> zombieAnimations;
    // The infected map indexes; -1 marks an empty entry.
    std::vector<int> infection;

private:
    void Init();
    void Leave(const char* action, float seconds);
};

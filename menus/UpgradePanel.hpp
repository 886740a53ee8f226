#pragma once
#include <array>
#include <string>

#include "engine/Rect.hpp"
#include "gameui/UIPanel.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UISelectButton.hpp"
#include "uikit/UIText.hpp"

namespace engine {
class Material;
}

// One row of the weapon-upgrade screen: a select button with the row's name, the current value, up to
// ten stars of upgrade levels and, for ammunition, the ammunition picture. It has no handler: its
// button's event reaches the screen with the row itself as the control. The arrow and the next value are
// laid out above the canvas, so they are never seen.
class UpgradePanel : public UIPanel {
public:
    static constexpr int kStarCount = 10;

    // `rect` in the design space; `index` 0 to 3 from the top.
    UpgradePanel(const engine::Rect& rect, int index);

    void SetButtonText(const std::string& text) { buttonText.SetText(text); }
    void VisibleAll();
    void HideAll();
    void HideArrow() { arrowImage.SetVisible(false); }
    void EnableAll() { selectPanelButton.SetEnable(true); }
    void DisableUpgrade();
    void DisableNumbers();
    // Sets the button's state without an event and switches the arrow and stars to their selected look.
    void Select(bool bSelect);
    // Full star s shows exactly when s < level.
    void UpdateStar(int level);
    // Empty star s shows exactly when s < maxlevel.
    void UpdateStarBackground(int maxlevel);
    // A weapon value: uType 0 damage, 1 fire rate ("s"), 2 accuracy ("%"). At the last level the next
    // value and the arrow are hidden.
    void UpdateInfo(float cValue, float nValue, int maxLevel, int level, int uType);
    // The ammunition row: its picture for the weapon type, no arrow, no stars.
    void UpdateInfo(const std::string& cStr, const std::string& nStr, int weaponTypeIndex);
    // The armour row.
    void UpdateInfo(const std::string& cStr, const std::string& nStr, int maxLevel, int level);
    void SetCurrentValue(float /*number*/) {}
    void SetNextValue(float /*number*/) {}

    UISelectButton selectPanelButton;
    UIText buttonText;
    UIText currentValueText;
    UIText nextValueText;
    std::array<UIImage, kStarCount> starsBackground;
    std::array<UIImage, kStarCount> stars;
    UIImage arrowImage;
    engine::Material* arenaMaterial = nullptr;
    UIImage bulletLogo;
};

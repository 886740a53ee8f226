#pragma once
#include <string>

#include "gameui/UIPanel.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIText.hpp"

// The equipment screen's plate of the centred weapon's values and ammunition. Takes no touches.
class WeaponInfoPanel : public UIPanel {
public:
    WeaponInfoPanel();

    void SetText(const std::string& text) { infoText.SetText(text); }
    void SetBulletText(const std::string& text) { bulletText.SetText(text); }
    // The ammunition picture of a weapon type; none for the saw, which has no ammunition.
    void UpdateBulletLogo(int wTypeIndex);
    void HideBulletLogo() { bulletLogo.SetVisible(false); }

    UIImage background;
    UIText infoText;
    UIText bulletText;
    UIImage bulletLogo;
};

/*
 * Pairs a plate picture with a text that the owning screen replaces whenever the selection
 * changes.
 */
#pragma once
#include <string>

#include "gameui/UIPanel.hpp"
#include "uikit/UIImage.hpp"
#include "uikit/UIText.hpp"

// The character screen's description plate.
class AvatarInfoPanel : public UIPanel {
public:
    AvatarInfoPanel();

    void SetText(const std::string& text) { infoText.SetText(text); }

    UIImage background;
    UIText infoText;
};

#pragma once
#include "engine/Rect.hpp"
#include "gameui/UIPanel.hpp"
#include "gameui/UITextImage.hpp"
#include "uikit/UIText.hpp"

// The cash plate and the cost plate of the thing offered, as the armoury, map and options screens show
// them. The cost plate starts hidden.
class CashPanel : public UIPanel {
public:
    CashPanel();

    // "$" and the amount with thousands separators.
    void SetCash(int cash);
    // Shows the cost plate with "-$" and the amount.
    void SetCost(int cost);
    void DisableCost();
    // `pos` in the design space.
    void SetCostPanelPosition(const engine::Rect& pos);

    UITextImage backPanel;
    UITextImage costPanel;
    UIText cashText;
    UIText costText;
};

/*
 * Builds and updates two plates that share one picture: the cash at hand and the cost of what is
 * offered. The constructor scales both from design units and leaves the amounts to SetCash and
 * SetCost. Cost plate and cost text are separate controls, so SetCost, DisableCost and
 * SetCostPanelPosition treat them as a pair.
 */
#include "menus/CashPanel.hpp"

#include <fmt/format.h>

#include "core/AutoRect.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/GameUIScript.hpp"
#include "menus/ArenaMenuTexturePosition.hpp"
#include "menus/ColorName.hpp"
#include "menus/WeaponUpgradeUIPosition.hpp"

namespace {
using Dreadkin::AutoRect;

// A plate's text covers the plate's row from 40 design pixels in, over 0.6 of its width.
engine::Rect TextRect(const engine::Rect& row) {
    // A row of {655, 550, 294, 69} gives {695, 550, 176.4, 59} before scaling.
    return AutoRect::AutoPos(engine::Rect{row.x + 40, row.y, row.width * 0.6f, row.height - 10});
}

void PlaceText(UIText& text, const engine::Rect& row, const engine::Color& color,
               UIText::enAlignStyle align) {
    text.SetAlignStyle(align);
    text.Set("font2", "", color);
    text.SetRect(TextRect(row));
}
}  // namespace

CashPanel::CashPanel() {
    const WeaponUpgradeUIPosition rows;
    engine::Material* arenaMenu = UIResourceMgr::GetInstance().GetMaterial("ArenaMenu");
    const engine::Rect& plate = ArenaMenuTexturePosition::Get().CashPanel;
    for (UITextImage* picture : {&backPanel, &costPanel})
        picture->SetTexture(arenaMenu, plate, AutoRect::AutoSize(plate));
    backPanel.SetRect(AutoRect::AutoPos(rows.CashPanel));
    costPanel.SetRect(AutoRect::AutoPos(rows.CostPanel));
    PlaceText(cashText, rows.CashPanel, ColorName::fontColor_orange, UIText::left);
    PlaceText(costText, rows.CostPanel, ColorName::fontColor_red, UIText::center);
    costPanel.SetVisible(false);
    costPanel.SetEnable(false);
    // The plates are added before the texts so that the amounts are drawn over them.
    for (UIControl* child : std::initializer_list<UIControl*>{&backPanel, &costPanel, &cashText, &costText})
        Add(child);
}

void CashPanel::SetCash(int cash) {
    cashText.SetText(fmt::format("${}", GameUIScript::FormatN0(cash)));
}

void CashPanel::SetCost(int cost) {
    costPanel.SetVisible(true);
    costText.SetVisible(true);
    costText.SetText(fmt::format("-${}", GameUIScript::FormatN0(cost)));
}

void CashPanel::DisableCost() {
    costPanel.SetVisible(false);
    costText.SetVisible(false);
}

void CashPanel::SetCostPanelPosition(const engine::Rect& pos) {
    costPanel.SetRect(AutoRect::AutoPos(pos));
    // The text is placed from the same row as the plate, so it keeps its inset of 40 units
    // wherever the plate goes.
    costText.SetRect(TextRect(pos));
}

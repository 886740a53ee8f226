/*
 * Chooses the function that draws an atlas cell from the names of the atlas and the cell.
 * FindCellPainter walks a fixed rule table from top to bottom, then tries two special atlases, and
 * ends with a plate that shows the cell's name. The painter it returns is called with a CellArt,
 * whose helpers read numbers and endings out of the cell's name. Because the first match wins, the
 * order of the table is part of its meaning.
 */
#include "CellArt.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "FaceArt.hpp"
#include "HudArt.hpp"
#include "MenuArt.hpp"
#include "Paint.hpp"
#include "WeaponArt.hpp"

namespace {

// How a rule's cell text is compared with a cell's name. Comparisons are case-sensitive.
enum class Match { Exact, Prefix, Contains };

// One row of the table. The views point at string literals, so they stay valid for the whole run.
struct Rule {
    std::string_view atlas;  // empty: any atlas
    std::string_view cell;
    Match match;
    CellPainter paint;
};

bool NameMatches(const Rule& rule, std::string_view cell) {
    switch (rule.match) {
        case Match::Exact:
            return cell == rule.cell;
        case Match::Prefix:
            // substr stops at the end of the name, so a name shorter than the prefix compares
            // unequal instead of throwing.
            return cell.substr(0, rule.cell.size()) == rule.cell;
        case Match::Contains:
            return cell.find(rule.cell) != std::string_view::npos;
    }
    return false;
}

// True for digits only; an empty name is not a number.
bool IsNumber(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The first rule that matches paints the cell.
const Rule kRules[] = {
    // The battle HUD.
    {"GameUI", "MoveJoystickThumb", Match::Exact, hud_art::MoveKnob},
    {"GameUI", "ShootJoystickThumb", Match::Exact, hud_art::FireKnob},
    {"GameUI", "MoveJoystick", Match::Exact, hud_art::MoveStick},
    {"GameUI", "ShootJoystick", Match::Exact, hud_art::FireStick},
    {"GameUI", "HPBackground", Match::Exact, hud_art::HitPointFrame},
    {"GameUI", "HPImage", Match::Exact, hud_art::HitPointBar},
    {"GameUI", "PlayerLogoBackground", Match::Exact, hud_art::PortraitFrame},
    {"GameUI", "WeaponLogoBackground", Match::Exact, hud_art::WeaponFrame},
    {"GameUI", "PauseButton", Match::Prefix, hud_art::PauseButton},
    {"GameUI", "WeaponSwitchButton", Match::Prefix, hud_art::SwitchButton},
    {"GameUI", "Switch", Match::Exact, hud_art::SwitchArrow},
    {"GameUI", "Reticle", Match::Exact, hud_art::Reticle},
    {"GameUI", "DayClear", Match::Exact, hud_art::DayClear},
    {"GameUI", "GameOver", Match::Exact, hud_art::GameOver},
    {"GameUI", "WeaponLogoAssault", Match::Exact, weapon_art::AssaultPicture},
    {"GameUI", "Weapon", Match::Prefix, weapon_art::WeaponPicture},
    {"GameUI", "Avatar", Match::Prefix, face_art::Portrait},
    {"GameUI", "Number", Match::Prefix, hud_art::Digit},
    {"", "Dialog", Match::Exact, hud_art::DialogPanel},
    {"", "TextBox", Match::Exact, hud_art::TextBox},
    {"Avatar", "Mask", Match::Exact, menu_art::ChooserMask},
    {"", "Mask", Match::Exact, hud_art::Mask},
    // The shared buttons.
    {"Buttons", "Bullets", Match::Prefix, weapon_art::Ammunition},
    {"Buttons", "Label", Match::Exact, menu_art::LabelPlate},
    {"Buttons", "Day", Match::Exact, hud_art::DayWord},
    // The armoury's pictures.
    {"Weapons", "Armour", Match::Exact, weapon_art::ArmouryPicture},
    {"Weapons2", "Armour", Match::Exact, weapon_art::ArmouryPicture},
    {"Weapons", "Weapon", Match::Prefix, weapon_art::ArmouryPicture},
    {"Weapons2", "Weapon", Match::Prefix, weapon_art::ArmouryPicture},
    {"Avatar", "Frame", Match::Exact, menu_art::SelectionFrame},
    {"ShopUI", "LockedLogo", Match::Exact, menu_art::LockedBadge},
    {"ShopUI", "BuyLogo", Match::Contains, menu_art::BuyBadge},
    // The map.
    {"Map", "Background", Match::Exact, menu_art::TownMap},
    {"Map", "FactoryImg", Match::Exact, menu_art::Factory},
    {"Map", "HospitalImg", Match::Exact, menu_art::Hospital},
    {"Map", "ParkingImg", Match::Exact, menu_art::Parking},
    {"Map", "Village", Match::Exact, menu_art::Village},
    {"Map", "ShopImg", Match::Exact, menu_art::Shop},
    {"Map", "ZombieAnimation", Match::Prefix, menu_art::WalkingZombie},
    // Backgrounds and the logo.
    {"StartMenu", "Background", Match::Exact, menu_art::TitleBackground},
    {"ArenaMenu", "Background", Match::Exact, menu_art::ArmouryBackground},
    {"Credits", "Background", Match::Exact, menu_art::CreditsBackground},
    {"Vornoth", "Logo", Match::Exact, menu_art::StudioLogo},
    {"Vornoth", "Background", Match::Exact, menu_art::StudioLogo},
    {"", "Background", Match::Exact, menu_art::PlainBackground},
    // Anything else that is a button, a star, an arrow or a panel.
    {"", "Star", Match::Prefix, menu_art::Star},
    {"", "Arrow", Match::Prefix, menu_art::Arrow},
    {"", "Button", Match::Contains, menu_art::Button},
    {"", "Panel", Match::Contains, menu_art::DarkPanel},
    {"", "TextBackround", Match::Exact, menu_art::DarkPanel},
};

}  // namespace

// Walks back over the trailing digits, then reads them forward. For "Weapon12" the end is 8 and
// the start stops at 6, giving 1 and then 12. A name made only of digits stops the walk at 0. The
// cast to unsigned char is needed because isdigit is undefined for negative values.
int CellArt::Index() const {
    std::size_t end = name.size(), start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1])))
        --start;
    if (start == end) return -1;
    int value = 0;
    for (std::size_t i = start; i < end; ++i)
        value = value * 10 + (name[i] - '0');
    return value;
}

// The length test must come first: without it the unsigned subtraction would wrap for a short name
// and substr would throw. An empty tail matches every name.
bool CellArt::NameEndsWith(std::string_view tail) const {
    return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
}

// Narrow rules have to stand above the wide ones they overlap. "WeaponLogoBackground" also begins
// with "Weapon", so below the GameUI prefix rule it would be drawn as a weapon. In the same way,
// rules with an empty atlas come after those that name one for the same cell.
CellPainter FindCellPainter(std::string_view atlas, std::string_view cell) {
    for (const Rule& rule : kRules)
        if ((rule.atlas.empty() || rule.atlas == atlas) && NameMatches(rule, cell)) return rule.paint;
    // The armoury's icon atlas names its icons by number alone.
    if (atlas == "Weapons3" && (IsNumber(cell) || cell == "Empty")) return weapon_art::WeaponIcon;
    // Reached only after the table, so "Frame", "Mask" and "Background" of this atlas already have
    // their painters. Whatever is left counts as a character picture and never gets the plate for
    // unknown cells.
    if (atlas == "Avatar") return face_art::CharacterCard;
    return PaintUnknownCell;
}

// The colour depends only on the two names, so a cell keeps it from run to run. The unsigned
// multiplication wraps by design of the type.
void PaintUnknownCell(const CellArt& art) {
    std::uint32_t hash = 2166136261u;
    for (char c : art.atlas)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    for (char c : art.name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Three bytes of the hash become the three channels, each from 0.25 (byte 0) to 0.65 (byte
    // 255).
    const paint::Rgb face{0.25 + (hash & 255) / 255.0 * 0.4, 0.25 + ((hash >> 8) & 255) / 255.0 * 0.4,
                          0.25 + ((hash >> 16) & 255) / 255.0 * 0.4};
    paint::Plate(art.cr, 1, 1, art.w - 2, art.h - 2, std::min(art.w, art.h) * 0.15, face, false);
    const std::string name(art.name);
    // The upper limit is 30% of the cell's height but at most 18: a cell 40 high allows 12, one
    // 100 high allows 18. Below size 6 the name is left out and only the plate shows.
    const double size = paint::FitTextSize(art.fonts.bold, name, art.w * 0.8, std::min(art.h * 0.3, 18.0));
    if (size >= 6)
        paint::Text(art.cr, art.fonts.bold, name, art.w / 2, art.h / 2, size, paint::Hex(0xffffff),
                    paint::Hex(0x000000), size * 0.08);
}

/*
 * Holds the exact texts by which weapons are looked up; BattleWeapon::ModelByName compares them
 * with a weapon's name character by character, so a changed text no longer matches its entries
 * elsewhere.
 */
#pragma once
#include <string_view>

namespace Dreadkin {

// The thirteen weapon names: keys into the configuration and the model table.
struct GunName {
    static constexpr std::string_view M4 = "M4";
    // The text is the key, not the identifier, and here it has a hyphen.
    static constexpr std::string_view AK47 = "AK-47";
    static constexpr std::string_view MP5 = "MP5";
    static constexpr std::string_view AUG = "AUG";
    static constexpr std::string_view P90 = "P90";
    static constexpr std::string_view WINCHESTER1200 = "Winchester 1200";
    static constexpr std::string_view REMINGTON870 = "Remington 870";
    static constexpr std::string_view XM1014 = "XM 1014";
    static constexpr std::string_view GATLIN = "Gatling";
    static constexpr std::string_view LASERGUN = "Laser";
    static constexpr std::string_view RPG = "RPG-7";
    // Identifier and text can differ entirely, so use the constant rather than spelling out the
    // name.
    static constexpr std::string_view SNIPER = "PGM";
    static constexpr std::string_view SAW = "Chainsaw";
};

}  // namespace Dreadkin

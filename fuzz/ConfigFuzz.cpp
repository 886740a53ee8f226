// Feeds arbitrary text to the configuration reader and asks the read configuration every question
// the game asks of it; the same text goes to the spawn table's reader for levels in and past the table.
// A text that the start-up check passes must give a game whose saves load back to the same progress: a
// new game, a game played as the input's draws say (weapons bought, unlocked as a bonus, put in the
// battle slots and taken out of them as the equipment screen does) and that game with every weapon
// upgraded as far as the armoury goes, the armour at its top and the level raised past the top.
// From the text the input's draws then derive a second configuration as an update may change it (weapons
// moved, removed, added, of another kind, put on sale, locked, maxima lowered); when the check passes it
// too, every one of those saves must load under it into a progress the game could have written there,
// cash, score and level kept and, while a weapon still listed is owned, each listed weapon's ownership
// too, and that progress must save and load back the same. Only the save's public way in and out is used,
// so that the target holds whatever the loader's own rules become.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzGame.hpp"
#include "core/BinaryStream.hpp"
#include "core/ConfigCheck.hpp"
#include "core/ConfigNumbers.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "waves/GameParametersXML.hpp"

namespace {

using namespace Dreadkin;

// A small random source seeded from the input, so that one input always plays and derives the same.
class Draws {
public:
    explicit Draws(std::string_view input) {
        for (unsigned char c : input)
            state_ = (state_ ^ c) * 0x100000001B3ull;  // FNV-1a
    }
    // 0 to n - 1 (n at least 1).
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

// One save the game wrote, with what of the progress it must keep under any configuration.
struct Written {
    std::string bytes;
    int cash = 0, score = 0, level = 0;
    std::map<std::string, WeaponExistState> ownership;
    bool armed = false;  // a battle slot holds a weapon
};

bool Armed(const GameState& state) {
    return !state.GetBattleWeapons().empty();
}

Written SaveOf(const GameState& state) {
    BinaryWriter writer;
    state.SaveData(writer);
    Written written{
        std::string(writer.bytes()), state.GetCash(), state.GetScore(), state.LevelNum(), {}, Armed(state)};
    for (const auto& w : state.GetWeapons())
        written.ownership[w->Name()] = w->Exist();
    return written;
}

// The save loads into a fresh progress on the same configuration, which saves the same bytes again.
bool SavesLoadBack(const GameState& state) {
    BinaryWriter writer;
    state.SaveData(writer);
    const std::string saved(writer.bytes());
    if (!state.CanLoad(saved)) return false;
    GameState loaded;
    BinaryReader reader(saved);
    if (!loaded.LoadData(reader)) return false;
    BinaryWriter again;
    loaded.SaveData(again);
    return std::string_view(again.bytes()) == saved;
}

float Step(const std::optional<UpgradeConfig>& conf) {
    return conf ? conf->upFactor : 0.0f;
}

// What the armoury's upgrade button does until the weapon is at its top (or its step is 0, which the
// armoury refuses).
void UpgradeToTheTop(Weapon& w) {
    const WeaponConfig* conf = w.WConf();
    if (!conf) return;
    while (!w.IsMaxLevelDamage() && w.Damage() * Step(conf->damageConf) != 0.0f)
        w.Upgrade(w.Damage() * Step(conf->damageConf), 0.0f, 0.0f);
    while (!w.IsMaxLevelCD() && w.AttackFrequency() * Step(conf->attackRateConf) != 0.0f)
        w.Upgrade(0.0f, w.AttackFrequency() * Step(conf->attackRateConf), 0.0f);
    while (!w.IsMaxLevelAccuracy() && w.Accuracy() * Step(conf->accuracyConf) != 0.0f)
        w.Upgrade(0.0f, 0.0f, w.Accuracy() * Step(conf->accuracyConf));
}

// What the armoury, the equipment screen and the won levels do to the weapons, as the draws say.
void Play(GameState& state, Draws& draws) {
    state.AddCash(Constant::MAX_CASH);
    const auto& weapons = state.GetWeapons();
    std::array<int, 3>& slots = state.GetRectToWeaponMap();
    for (int step = 0; step < 16; ++step) {
        const std::size_t index = draws.Below(weapons.size());
        Weapon& w = *weapons[index];
        const std::size_t slot = draws.Below(slots.size());
        switch (draws.Below(5)) {
            case 0:
                state.BuyWeapon(&w, w.WConf()->price);
                break;
            case 1:  // a won level's bonus
                if (w.Exist() == WeaponExistState::Locked) w.SetExist(WeaponExistState::Unlocked);
                break;
            case 2:  // a weapon dropped on a slot
                if (w.Exist() != WeaponExistState::Owned ||
                    std::find(slots.begin(), slots.end(), static_cast<int>(index)) != slots.end())
                    break;
                if (slots[slot] >= 0)
                    weapons[static_cast<std::size_t>(slots[slot])]->SetIsSelectedForBattle(false);
                w.SetIsSelectedForBattle(true);
                slots[slot] = static_cast<int>(index);
                break;
            case 3:  // a slot's weapon dragged out, when another slot holds one
                if (slots[slot] < 0 || std::count(slots.begin(), slots.end(), -1) >= 2) break;
                weapons[static_cast<std::size_t>(slots[slot])]->SetIsSelectedForBattle(false);
                slots[slot] = -1;
                break;
            default:  // two slots exchanged
                std::swap(slots[slot], slots[draws.Below(slots.size())]);
                break;
        }
    }
}

// The saves a game under `text` writes, each loading back the same.
std::vector<Written> PlayThrough(std::string_view text, Draws& draws) {
    GameApp::ResetInstanceForTests();
    GameApp& app = GameApp::GetInstance();
    app.GetGameConfig().LoadFromText(text);
    GameState& state = app.GetGameState();
    state.Init();
    state.InitWeapons();
    std::vector<Written> saves;
    auto save = [&] {
        if (!SavesLoadBack(state)) __builtin_trap();
        saves.push_back(SaveOf(state));
    };
    save();
    Play(state, draws);
    save();
    for (const auto& w : state.GetWeapons())
        UpgradeToTheTop(*w);
    state.SetArmorLevel(app.GetGameConfig().GetPlayerConfig()->maxArmorLevel);
    state.GetArmorPrice();
    state.SetLevelNum(Constant::MAX_LEVEL);
    state.RaiseLevel();
    save();
    return saves;
}

// Every element of the name in document order at any depth, as the reader scans them.
std::vector<pugi::xml_node> Elements(pugi::xml_document& document, std::string_view name) {
    struct Walker : pugi::xml_tree_walker {
        std::string_view name;
        std::vector<pugi::xml_node> found;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_element && node.name() == name) found.push_back(node);
            return true;
        }
    } walker;
    walker.name = name;
    document.traverse(walker);
    return walker.found;
}

void Set(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value.c_str());
}

// A lower value of a whole-number attribute, when it holds one above 0.
void Lower(pugi::xml_node node, const char* name, Draws& draws) {
    const std::optional<int> value = ParseConfigWhole(node.attribute(name).value());
    if (value && *value > 0) Set(node, name, std::to_string(draws.Below(static_cast<std::size_t>(*value))));
}

// `text` as an update may change it; empty when it does not parse. The first and the ninth weapon stay
// ones a new game may slot, as the check asks; whatever else the check refuses, the caller skips.
std::string Updated(std::string_view text, Draws& draws) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment))
        return {};
    static constexpr const char* kTypes[] = {"Rifle", "ShotGun", "RPG", "MachineGun",
                                             "Laser", "Sniper",  "Saw"};
    const std::size_t changes = 1 + draws.Below(8);
    for (std::size_t change = 0; change < changes; ++change) {
        std::vector<pugi::xml_node> weapons = Elements(document, "Weapon");
        if (weapons.empty()) return {};
        pugi::xml_node weapon = weapons[draws.Below(weapons.size())];
        const std::string_view name = weapon.attribute("name").value();
        switch (draws.Below(7)) {
            case 0: {  // moved before another
                pugi::xml_node other = weapons[draws.Below(weapons.size())];
                if (other != weapon) other.parent().insert_move_before(weapon, other);
                break;
            }
            case 1:  // removed, but for the weapons a new game marks, which the check asks for
                if (weapons.size() > 9 &&
                    std::find(kNewGameMarkedWeapons.begin(), kNewGameMarkedWeapons.end(), name) ==
                        kNewGameMarkedWeapons.end())
                    weapon.parent().remove_child(weapon);
                break;
            case 2:  // a new weapon like this one
                if (weapons.size() < Weapon::kMaxWeapons)
                    Set(weapon.parent().insert_copy_after(weapon, weapon), "name",
                        "Added " + std::to_string(change) + " " + std::to_string(draws.Below(1000000)));
                break;
            case 3:
                Set(weapon, "type", kTypes[draws.Below(std::size(kTypes))]);
                break;
            case 4:  // locked, on sale or owned from the start
                Set(weapon, "startEquip", std::to_string(draws.Below(3)));
                break;
            case 5:
                for (pugi::xml_node upgrade : weapon.children())
                    if (draws.Below(2)) Lower(upgrade, "maxLevel", draws);
                break;
            default: {  // the armour's maximum lowered where the last Player to give one says it
                std::vector<pugi::xml_node> players = Elements(document, "Player");
                std::erase_if(players, [](const pugi::xml_node& p) { return !p.attribute("maxArmorLevel"); });
                if (!players.empty()) Lower(players.back(), "maxArmorLevel", draws);
                break;
            }
        }
    }
    const std::vector<pugi::xml_node> weapons = Elements(document, "Weapon");
    for (std::size_t index : kNewGameSlotWeapons)
        if (index < weapons.size() &&
            ParseConfigWhole(weapons[index].attribute("startEquip").value()).value_or(0) == 0)
            Set(weapons[index], "startEquip", "1");
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// Each save written under the first configuration, loaded under `updated`.
void LoadsUnder(const std::vector<Written>& saves, const std::string& updated) {
    GameApp::ResetInstanceForTests();
    const GameConfig& config = GameApp::GetInstance().GetGameConfig();
    GameApp::GetInstance().GetGameConfig().LoadFromText(updated);
    for (const Written& written : saves) {
        GameState loaded;
        BinaryReader reader(written.bytes);
        if (!loaded.LoadData(reader)) __builtin_trap();
        if (!fuzz_support::HoldsOnlyWhatTheGameWrites(loaded, config)) __builtin_trap();
        if (loaded.GetCash() != written.cash || loaded.GetScore() != written.score ||
            loaded.LevelNum() != written.level)
            __builtin_trap();
        // A change of configuration never sends an armed player into a battle empty-handed.
        if (written.armed && !Armed(loaded)) __builtin_trap();
        const bool anOwnedWeaponStays =
            std::any_of(written.ownership.begin(), written.ownership.end(), [&](const auto& w) {
                return w.second == WeaponExistState::Owned && config.GetWeaponConfig(w.first);
            });
        for (const auto& w : loaded.GetWeapons()) {
            const auto saved = written.ownership.find(w->Name());
            if (anOwnedWeaponStays && (saved == written.ownership.end() || saved->second != w->Exist()))
                __builtin_trap();
        }
        if (!SavesLoadBack(loaded)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::StartGameOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameConfig config;
    config.LoadFromText(text);
    for (const WeaponConfig* weapon : config.GetWeapons()) {
        if (config.GetWeaponConfig(weapon->name) == nullptr) __builtin_trap();
        if (weapon->lootConf) config.GetPossibleLootWeapons(weapon->lootConf->fromWave);
    }
    for (int type = -1; type <= 8; ++type)
        config.GetAvatarConfig(static_cast<AvatarType>(type));
    for (int level = -1; level <= 60; ++level)
        config.GetUnLockWeapon(level);
    for (const char* name : {"Zombie", "Nurse", "Tank", "Hunter", "Boomer", "Swat", ""})
        config.GetMonsterConfig(name);
    if (CheckConfigDocument(text).empty()) {
        Draws draws(text);
        const std::vector<Written> saves = PlayThrough(text, draws);
        const std::string updated = Updated(text, draws);
        if (!updated.empty() && CheckConfigDocument(updated).empty()) LoadsUnder(saves, updated);
    }
    GameParametersXML spawns;
    for (int level : {-1, 0, 1, 2, 30, 1000}) {
        const SpawnConfig table = spawns.LoadFromText(text, level);
        for (const Wave& wave : table.Waves())
            for (const Round& round : wave.Rounds())
                for (const EnemyInfo& enemy : round.EnemyInfos())
                    if (enemy.Count() < 0) __builtin_trap();
    }
    return 0;
}

/*
 * Turns the configuration XML into tables of weapons, monsters and avatars plus one global and one
 * player block, and answers lookups on them. LoadFromXML finds the text, on the scene's resource
 * object or in a file, and LoadFromText parses it and walks the elements once in document order.
 * That order carries meaning: upgrade and loot elements belong to the last weapon seen, and
 * avatars are known by position alone. Bad numbers are logged and read as 0, so one wrong value
 * does not stop the load. The lookups return pointers into objects that the configuration owns.
 */
#include "core/GameConfig.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "core/ConfigNumbers.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"

namespace Dreadkin {

namespace {

// Where a value is read, so that a bad one can be named in the log.
struct AttributeSite {
    // All three point into the parsed document, so a site is valid only while that document lives;
    // a text kept longer, such as a weapon's name, is copied into a std::string.
    const char* element;
    const char* attribute;
    std::string_view value;
};

void ReportBadNumber(const AttributeSite& site) {
    engine::Log(fmt::format("GameConfig: {} {}=\"{}\" is not a number, 0 is used", site.element,
                            site.attribute, site.value));
}

int ParseInt(const AttributeSite& site) {
    // The empty optional separates a bad text from a genuine 0: both end as 0, but only the bad
    // one is logged.
    const std::optional<int> value = ParseConfigWhole(site.value);
    if (!value) ReportBadNumber(site);
    return value.value_or(0);
}

float ParseFloat(const AttributeSite& site) {
    const std::optional<float> value = ParseConfigDecimal(site.value);
    if (!value) ReportBadNumber(site);
    return value.value_or(0.0f);
}

// Prices, ammunition, start money and hit points below 0 would pay the player for buying, or make a
// monster die of its first scratch; like a value that is not a number, such a one reads as 0.
int ParseCount(const AttributeSite& site) {
    // A text that is not a number has already become 0 here and passes the check, so it is logged
    // once, not twice. A value of -5 is reported below and becomes 0.
    const int value = ParseInt(site);
    if (value >= 0) return value;
    engine::Log(fmt::format("GameConfig: {} {}=\"{}\" is negative, 0 is used", site.element, site.attribute,
                            site.value));
    return 0;
}

// The decimal counterpart of ParseCount, used for an upgrade's basePrice and a monster's hp.
float ParseAmount(const AttributeSite& site) {
    const float value = ParseFloat(site);
    if (!(value < 0.0f)) return value;
    engine::Log(fmt::format("GameConfig: {} {}=\"{}\" is negative, 0 is used", site.element, site.attribute,
                            site.value));
    return 0.0f;
}

WeaponType ParseWeaponType(std::string_view text) {
    // The names are those of the configuration, not of the enumerators: "Rifle" gives AssaultRifle
    // and "RPG" gives RocketLauncher. The comparison is exact, including case, and any other text
    // gives NoGun.
    static constexpr std::pair<std::string_view, WeaponType> kTypes[] = {
        {"Rifle", WeaponType::AssaultRifle},
        {"ShotGun", WeaponType::ShotGun},
        {"RPG", WeaponType::RocketLauncher},
        {"MachineGun", WeaponType::MachineGun},
        {"Laser", WeaponType::LaserGun},
        {"Sniper", WeaponType::Sniper},
        {"Saw", WeaponType::Saw},
    };
    for (const auto& [name, type] : kTypes)
        if (name == text) return type;
    return WeaponType::NoGun;
}

// Visits the attributes of one element in document order and hands each to `apply` with its site.
template <class Apply>
void ForEachAttribute(const pugi::xml_node& node, Apply apply) {
    // An attribute that is absent is never handed over, so its field keeps the default of its
    // struct. One whose name `apply` does not know falls through its chain of comparisons and has
    // no effect.
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        apply(std::string_view(attribute.name()),
              AttributeSite{node.name(), attribute.name(), attribute.value()});
}

// Only basePrice is held at 0 or above; base and the two factors keep a minus sign. maxLevel is
// parsed as a whole number and then stored as a float.
UpgradeConfig ReadUpgrade(const pugi::xml_node& node) {
    UpgradeConfig conf;
    ForEachAttribute(node, [&](std::string_view name, const AttributeSite& site) {
        if (name == "base")
            conf.baseData = ParseFloat(site);
        else if (name == "upFactor")
            conf.upFactor = ParseFloat(site);
        else if (name == "basePrice")
            conf.basePrice = ParseAmount(site);
        else if (name == "upPriceFactor")
            conf.upPriceFactor = ParseFloat(site);
        else if (name == "maxLevel")
            conf.maxLevel = static_cast<float>(ParseInt(site));
    });
    return conf;
}

// GetUnLockWeapon later matches giveAtWave, while GetPossibleLootWeapons uses fromWave and toWave
// as a range. The attribute lootRate fills the field named rate.
LootConfig ReadLoot(const pugi::xml_node& node) {
    LootConfig conf;
    ForEachAttribute(node, [&](std::string_view name, const AttributeSite& site) {
        if (name == "giveAtWave")
            conf.giveAtWave = ParseInt(site);
        else if (name == "fromWave")
            conf.fromWave = ParseInt(site);
        else if (name == "toWave")
            conf.toWave = ParseInt(site);
        else if (name == "lootRate")
            conf.rate = ParseFloat(site);
        else if (name == "increaseRate")
            conf.increaseRate = ParseFloat(site);
    });
    return conf;
}

}  // namespace

GameConfig::GameConfig() = default;
GameConfig::~GameConfig() = default;

// An empty path means the text held by the scene's "ResourceConfig" object; any other path names a
// folder below the data root that holds config.xml. When no text can be found, loaded_ stays as it
// was, because only LoadFromText sets it.
void GameConfig::LoadFromXML(const std::string& path) {
    if (path.empty()) {
        // GameApp::LoadResource has to run before this, as it does in Init, or the handle is still
        // null and nothing is loaded.
        const ResourceConfigScript* resources = GameApp::GetInstance().GetResourceConfig();
        if (!resources || !resources->configXml) {
            engine::Log("GameConfig: no configuration text on \"ResourceConfig\"");
            return;
        }
        LoadFromText(resources->configXml->text);
        return;
    }
    namespace fs = std::filesystem;
    // The two strings are joined with no separator between them, so one of them has to bring it.
    fs::path folder = fs::path(engine::Paths::DataRoot() + path);
    std::error_code error;
    // The overload with an error code does not throw. A folder that could not be made shows up
    // just below, as a file that does not open.
    fs::create_directories(folder, error);
    fs::path file = folder / "config.xml";
    // Binary mode leaves line endings alone, so the offset in a parse error counts the file's own
    // bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log(fmt::format("Load{} error", file.string()));
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    LoadFromText(text.str());
}

void GameConfig::LoadFromText(std::string_view text) {
    // Set before parsing, so a malformed text counts as loaded too. The global and player blocks
    // are made here for the same reason: they exist with their defaults even when the parse fails.
    // The other tables are added to rather than emptied, so this expects an object that has not
    // been filled yet.
    loaded_ = true;
    globalConf_ = std::make_unique<GlobalConfig>();
    playerConf_ = std::make_unique<PlayerConfig>();

    pugi::xml_document document;
    // load_buffer works on a copy of its own, so the caller's text need not outlive this call. An
    // empty text is refused here as well, for having no document element.
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        // Half a document would give a game with some weapons and not others; none is plainer.
        engine::Log(fmt::format("GameConfig: the configuration text is not well formed ({} at offset {})",
                                parsed.description(), static_cast<long long>(parsed.offset)));
        return;
    }

    // A flat scan in document order: only the element's name matters, not where it sits.
    struct Reader : pugi::xml_tree_walker {
        // A local class may reach the private tables of GameConfig but has no access to the
        // enclosing `this`, hence this pointer.
        GameConfig* config = nullptr;
        // The weapon that later Damage, Frequency, Accuracy and Loot elements fill, whether they
        // are nested in it or follow it. With Weapon A, Damage, Weapon B, Loot, the damage goes to
        // A and the loot to B.
        WeaponConfig* currentWeapon = nullptr;

        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_element) Visit(node);
            // Returning false would end the whole traversal, so even text and comment nodes, which
            // are skipped, answer true.
            return true;
        }

        void Visit(const pugi::xml_node& node) {
            const std::string_view name = node.name();
            if (name == "Global") {
                GlobalConfig& conf = *config->globalConf_;
                ForEachAttribute(node, [&](std::string_view attribute, const AttributeSite& site) {
                    if (attribute == "startMoney")
                        conf.startMoney = ParseCount(site);
                    else if (attribute == "enemyLimit")
                        conf.enemyLimit = ParseInt(site);
                    else if (attribute == "resolution")
                        conf.resolution = ParseFloat(site);
                });
            } else if (name == "Player") {
                PlayerConfig& conf = *config->playerConf_;
                ForEachAttribute(node, [&](std::string_view attribute, const AttributeSite& site) {
                    if (attribute == "hp")
                        conf.hp = ParseFloat(site);
                    else if (attribute == "walkSpeed")
                        conf.walkSpeed = ParseFloat(site);
                    else if (attribute == "armorPrice")
                        conf.upgradeArmorPrice = ParseCount(site);
                    else if (attribute == "upPriceFactor")
                        conf.upPriceFactor = ParseFloat(site);
                    else if (attribute == "maxArmorLevel")
                        conf.maxArmorLevel = ParseInt(site);
                });
            } else if (name == "Avatar") {
                auto conf = std::make_unique<AvatarConfig>();
                ForEachAttribute(node, [&](std::string_view attribute, const AttributeSite& site) {
                    if (attribute == "price") conf->price = ParseCount(site);
                });
                // Nothing but the position tells which avatar this is: the first Avatar element
                // serves type value 1, the second value 2. One without a price must therefore
                // still take its place, and an element inserted in the middle shifts all that
                // follow.
                config->avatarConfTable_.push_back(std::move(conf));
            } else if (name == "Monster") {
                VisitMonster(node);
            } else if (name == "Weapon") {
                VisitWeapon(node);
            } else if (name == "Damage" || name == "Frequency" || name == "Accuracy" || name == "Loot") {
                if (!currentWeapon) {
                    engine::Log(fmt::format("GameConfig: {} before any Weapon is ignored", name));
                    return;
                }
                if (name == "Loot") {
                    // The whole block is replaced, so of two Loot elements for one weapon the
                    // later counts, and nothing of the earlier is merged in. The upgrades below
                    // behave the same way.
                    currentWeapon->lootConf = ReadLoot(node);
                    return;
                }
                const UpgradeConfig upgrade = ReadUpgrade(node);
                // The armoury refuses an upgrade that would raise nothing; without levels there is none.
                if (upgrade.upFactor == 0.0f && upgrade.maxLevel > 0.0f)
                    engine::Log(
                        fmt::format("GameConfig: {} of \"{}\" has an upFactor of 0, it cannot be upgraded",
                                    name, currentWeapon->name));
                if (name == "Damage")
                    currentWeapon->damageConf = upgrade;
                else if (name == "Frequency")
                    currentWeapon->attackRateConf = upgrade;
                else
                    currentWeapon->accuracyConf = upgrade;
            }
        }

        void VisitMonster(const pugi::xml_node& node) {
            auto conf = std::make_unique<MonsterConfig>();
            std::string key;
            ForEachAttribute(node, [&](std::string_view attribute, const AttributeSite& site) {
                if (attribute == "name")
                    key = std::string(site.value);
                else if (attribute == "damage")
                    conf->damage = ParseFloat(site);
                else if (attribute == "attackRate")
                    conf->attackRate = ParseFloat(site);
                else if (attribute == "walkSpeed")
                    conf->walkSpeed = ParseFloat(site);
                else if (attribute == "hp")
                    conf->hp = ParseAmount(site);
                else if (attribute == "rushSpeed")
                    conf->rushSpeed = ParseFloat(site);
                else if (attribute == "rushDamage")
                    conf->rushDamage = ParseFloat(site);
                else if (attribute == "rushAttack")
                    conf->rushAttackDamage = ParseFloat(site);
                else if (attribute == "rushRate")
                    conf->rushInterval = ParseFloat(site);
                else if (attribute == "score")
                    conf->score = ParseInt(site);
                else if (attribute == "lootCash")
                    conf->lootCash = ParseInt(site);
            });
            // Indexing creates an empty slot for a new name, so a slot already filled means a
            // duplicate. Here the last one wins, whereas for two weapons of one name
            // GetWeaponConfig finds the first.
            auto& slot = config->monsterConfTable_[key];
            if (slot) engine::Log(fmt::format("GameConfig: a second Monster \"{}\" replaces the first", key));
            slot = std::move(conf);
        }

        void VisitWeapon(const pugi::xml_node& node) {
            auto conf = std::make_unique<WeaponConfig>();
            ForEachAttribute(node, [&](std::string_view attribute, const AttributeSite& site) {
                if (attribute == "name")
                    conf->name = std::string(site.value);
                else if (attribute == "type")
                    conf->wType = ParseWeaponType(site.value);
                else if (attribute == "moveSpeedDrag")
                    conf->moveSpeedDrag = ParseFloat(site);
                else if (attribute == "range")
                    conf->range = ParseFloat(site);
                else if (attribute == "price")
                    conf->price = ParseCount(site);
                else if (attribute == "bulletPrice")
                    conf->bulletPrice = ParseCount(site);
                else if (attribute == "initBullet")
                    conf->initBullet = ParseCount(site);
                else if (attribute == "bullet")
                    conf->bullet = ParseCount(site);
                else if (attribute == "flySpeed")
                    conf->flySpeed = ParseFloat(site);
                else if (attribute == "startEquip") {
                    // The range is checked before the cast to the enumeration: 7 is logged and
                    // becomes 0, while a text that is no number arrives as 0 already.
                    int state = ParseInt(site);
                    // The save file accepts only these three; another value would make the game unloadable.
                    if (state < 0 || state > 2) {
                        engine::Log(fmt::format(
                            "GameConfig: Weapon startEquip=\"{}\" is not 0, 1 or 2, 0 is used", site.value));
                        state = 0;
                    }
                    conf->startEquip = static_cast<WeaponExistState>(state);
                }
            });
            // Taken before the move empties `conf`. The pointer stays good when the table grows,
            // since the vector moves only the owning pointers and not the weapon itself.
            currentWeapon = conf.get();
            config->weaponConfTable_.push_back(std::move(conf));
        }
    } reader;
    reader.config = this;
    // The walk visits a parent before its children, so a Weapon is current by the time its nested
    // elements arrive.
    document.traverse(reader);
}

const MonsterConfig* GameConfig::GetMonsterConfig(std::string_view name) const {
    // Unlike the indexing done while reading, find adds no entry for an unknown name; the caller
    // gets null.
    auto it = monsterConfTable_.find(name);
    return it == monsterConfTable_.end() ? nullptr : it->second.get();
}

const WeaponConfig* GameConfig::GetWeaponConfig(std::string_view name) const {
    for (const auto& conf : weaponConfTable_)
        if (conf->name == name) return conf.get();
    return nullptr;
}

// The list is in configuration order and the caller may change it freely, but the weapons in it
// still belong to this object and must not outlive it.
std::vector<const WeaponConfig*> GameConfig::GetWeapons() const {
    std::vector<const WeaponConfig*> list;
    list.reserve(weaponConfTable_.size());
    for (const auto& conf : weaponConfTable_)
        list.push_back(conf.get());
    return list;
}

const AvatarConfig* GameConfig::GetAvatarConfig(AvatarType type) const {
    // Type value 0 has no configuration and becomes index -1, which gives null. Value 3 becomes
    // index 2 and needs at least three Avatar elements. kAvatarTypeCount includes the value 0, so
    // with a count of 5, say, the indexes 0 to 3 are accepted.
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= kAvatarTypeCount - 1 || index >= static_cast<int>(avatarConfTable_.size()))
        return nullptr;
    return avatarConfTable_[static_cast<std::size_t>(index)].get();
}

// A weapon without a Loot element is passed over. When two weapons name the same level, the one
// earlier in the configuration is returned and the other is not reported.
const WeaponConfig* GameConfig::GetUnLockWeapon(int level) const {
    for (const auto& conf : weaponConfTable_)
        if (conf->lootConf && conf->lootConf->giveAtWave == level) return conf.get();
    return nullptr;
}

std::vector<const WeaponConfig*> GameConfig::GetPossibleLootWeapons(int wave) const {
    std::vector<const WeaponConfig*> list;
    // Both ends of the range count: fromWave 3 and toWave 5 admit waves 3, 4 and 5 but not 2 or 6.
    // The rates play no part here, and the list is empty when no weapon fits.
    for (const auto& conf : weaponConfTable_)
        if (conf->lootConf && conf->lootConf->fromWave <= wave && wave <= conf->lootConf->toWave)
            list.push_back(conf.get());
    return list;
}

}  // namespace Dreadkin

#include "core/GameState.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/BinaryStream.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/Math.hpp"
#include "core/Weapon.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"

namespace Dreadkin {

namespace {

constexpr int kMinWeaponRecordBytes = 50;  // 49 fixed bytes and a one-byte name prefix

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// One save record as read from the file, before anything of it reaches the progress.
struct SavedWeapon {
    std::int32_t kind = 0;
    std::string name;
    std::int32_t bullets = 0;
    // As the file holds them; CheckWeapon narrows each to the float it stands for.
    double savedDamage = 0, savedFrequency = 0, savedAccuracy = 0;
    float damage = 0, frequency = 0, accuracy = 0;
    std::int32_t damageLevel = 0, frequencyLevel = 0, accuracyLevel = 0;
    bool selected = false;
    std::int32_t exist = 0;
    // What today's configuration says of the weapon: null when it no longer lists it (the weapon is
    // dropped); `retyped` when it makes it of another kind than the save's, `kind` then being today's.
    const WeaponConfig* conf = nullptr;
    bool retyped = false;
    std::int32_t savedKind = 0;
};

struct SavedGame {
    std::int32_t cash = 0, score = 0, level = 0;
    // Once read, only the weapons today's configuration lists, in the save's order; the slots index them.
    std::vector<SavedWeapon> weapons;
    std::array<std::int32_t, 3> slots{};
    // No saved weapon could stand in a battle slot: the weapons are a new game's.
    bool newGameWeapons = false;
    std::array<std::int32_t, kAvatarTypeCount> avatars{};
    std::int32_t avatar = 0, armorLevel = 0;
    bool firstTime = false;
    AchievementState::SavedBlock achievements;
    // What was read otherwise than the file says (a level above what the configuration now allows, say),
    // for the log.
    std::vector<std::string> notes;
};

bool ReadWeapon(BinaryReader& reader, SavedWeapon& w) {
    return reader.ReadInt32(w.kind) && reader.ReadString(w.name) && reader.ReadInt32(w.bullets) &&
           reader.ReadDouble(w.savedDamage) && reader.ReadDouble(w.savedFrequency) &&
           reader.ReadDouble(w.savedAccuracy) && reader.ReadInt32(w.damageLevel) &&
           reader.ReadInt32(w.frequencyLevel) && reader.ReadInt32(w.accuracyLevel) &&
           reader.ReadBool(w.selected) && reader.ReadInt32(w.exist);
}

// The float a saved double is read as, when it lies within `low` to `high` once narrowed. A double
// beyond every float is refused before narrowing, which would be undefined.
bool NarrowWithin(double saved, float low, float high, float& narrowed) {
    if (!(std::fabs(saved) <= std::numeric_limits<float>::max())) return false;
    narrowed = static_cast<float>(saved);
    return narrowed >= low && narrowed <= high;
}

// How a saved double reads in a reason: as the float it stands for when there is one.
std::string SavedValue(double saved) {
    if (std::fabs(saved) <= std::numeric_limits<float>::max())
        return fmt::format("{}", static_cast<float>(saved));
    return fmt::format("{}", saved);
}

// An absent upgrade record counts as already at its maximum, level 0.
int MaxLevel(const std::optional<UpgradeConfig>& conf) {
    if (!conf || !(conf->maxLevel > 0.0f)) return 0;
    return conf->maxLevel >= static_cast<float>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(conf->maxLevel);
}

// Empty when the weapon record holds only what the game can write under some configuration, else what
// is wrong with it. What today's configuration no longer allows is no damage, since an update may have
// changed it: a weapon it no longer lists is dropped, one it makes of another kind is read as a new
// weapon of that kind (ReadSavedGame notes it once it knows whose rounds the kind keeps), an upgrade
// level above today's maximum is lowered to it.
std::string CheckWeapon(SavedWeapon& w, const GameConfig& config, std::vector<std::string>& notes) {
    if (!Weapon::Makes(static_cast<WeaponType>(w.kind))) return fmt::format("no weapon kind {}", w.kind);
    if (!InRange(w.exist, 0, 2)) return fmt::format("\"{}\" has the ownership {}", w.name, w.exist);
    if (!InRange(w.bullets, 0, Weapon::kMaxBullets))
        return fmt::format("\"{}\" has {} rounds", w.name, w.bullets);
    struct Narrowed {
        const char* what;
        double saved;
        float low, high;
        float& value;
    } narrowed[] = {
        {"damage", w.savedDamage, Weapon::kMinDamage, Weapon::kMaxDamage, w.damage},
        {"fire interval", w.savedFrequency, Weapon::kMinFireInterval, Weapon::kMaxFireInterval, w.frequency},
        {"accuracy", w.savedAccuracy, 0.0f, Weapon::kMaxAccuracy, w.accuracy}};
    for (Narrowed& n : narrowed)
        if (!NarrowWithin(n.saved, n.low, n.high, n.value))
            return fmt::format("\"{}\" has the {} {}, outside {} to {}", w.name, n.what, SavedValue(n.saved),
                               n.low, n.high);
    struct Level {
        const char* what;
        std::int32_t& level;
    } levels[] = {
        {"damage", w.damageLevel}, {"fire interval", w.frequencyLevel}, {"accuracy", w.accuracyLevel}};
    for (const Level& l : levels)
        if (l.level < 0) return fmt::format("\"{}\" has the {} upgrade level {}", w.name, l.what, l.level);

    const WeaponConfig* conf = config.GetWeaponConfig(w.name);
    // A new game leaves out a weapon of no kind the factory makes, and so does the loader.
    if (!conf || !Weapon::Makes(conf->wType)) {
        notes.push_back(fmt::format("\"{}\" is no longer in the configuration: dropped", w.name));
        return {};
    }
    w.conf = conf;
    w.savedKind = w.kind;
    if (static_cast<WeaponType>(w.kind) != conf->wType) {
        // Its values and upgrade levels become today's configuration's, as a new weapon of that kind has
        // them.
        w.retyped = true;
        w.kind = static_cast<std::int32_t>(conf->wType);
        w.damageLevel = w.frequencyLevel = w.accuracyLevel = 0;
        return {};
    }
    const int maxima[] = {MaxLevel(conf->damageConf), MaxLevel(conf->attackRateConf),
                          MaxLevel(conf->accuracyConf)};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        if (levels[i].level <= maxima[i]) continue;
        notes.push_back(
            fmt::format("\"{}\" has the {} upgrade level {}, above the configuration's {}: read as {}",
                        w.name, levels[i].what, levels[i].level, maxima[i], maxima[i]));
        levels[i].level = maxima[i];
    }
    return {};
}

// The weapons of a kind share one count of rounds. The kind keeps the count of its weapons that kept
// their kind (the last of them in the list); a weapon that changed kind brings its own only to a kind
// that no such weapon holds (the last of those winning). Whether the `index`-th weapon's are kept.
bool RoundsKept(const std::vector<SavedWeapon>& weapons, std::size_t index) {
    const SavedWeapon& w = weapons[index];
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const SavedWeapon& other = weapons[i];
        if (i == index || !other.conf || other.kind != w.kind) continue;
        if (!other.retyped || i > index) return false;
    }
    return true;
}

bool IsNewGameMarked(std::string_view name) {
    return std::find(kNewGameMarkedWeapons.begin(), kNewGameMarkedWeapons.end(), name) !=
           kNewGameMarkedWeapons.end();
}

// The loadout as today's configuration allows it, each change noted; never a reason to refuse the save.
// A slot goes on a weapon still listed and not locked, owned or one a new game could slot (not bought,
// but not locked by today's configuration either: the Chainsaw for sale, wherever it stands), on each
// weapon once; a battle mark on a weapon owned or one a new game marks. The dropped weapons then leave
// the list, and the other slots follow their weapons. A loadout that the mends leave without any weapon
// gets the first owned one, else the first weapon a new game marks that may stand in a slot, else the
// weapons become a new game's: a change of configuration never sends the player into a battle
// empty-handed. Slots the save itself left empty stay so, for the equipment screen can empty them all.
void MendLoadout(SavedGame& game) {
    constexpr auto kOwned = static_cast<std::int32_t>(WeaponExistState::Owned);
    constexpr auto kLocked = static_cast<std::int32_t>(WeaponExistState::Locked);
    auto holdsAWeapon = [&] {
        return std::any_of(game.slots.begin(), game.slots.end(), [](std::int32_t slot) { return slot >= 0; });
    };
    const bool savedWithAWeapon = holdsAWeapon();
    auto mayBeSlotted = [&](const SavedWeapon& w) {
        return w.exist == kOwned || (w.exist != kLocked && w.conf->startEquip != WeaponExistState::Locked);
    };
    for (std::size_t i = 0; i < game.slots.size(); ++i) {
        std::int32_t& slot = game.slots[i];
        if (slot < 0) continue;
        const SavedWeapon& w = game.weapons[static_cast<std::size_t>(slot)];
        std::string note;
        if (!w.conf)
            note = fmt::format("battle slot {} on \"{}\", which is dropped: emptied", i, w.name);
        else if (w.exist == kLocked)
            note = fmt::format("battle slot {} on the locked \"{}\": emptied", i, w.name);
        else if (!mayBeSlotted(w))
            note = fmt::format(
                "battle slot {} on \"{}\", which is not bought and the configuration locks: emptied", i,
                w.name);
        for (std::size_t j = 0; j < i && note.empty(); ++j)
            if (game.slots[j] == slot)
                note = fmt::format("\"{}\" in the battle slots {} and {}: slot {} emptied", w.name, j, i, i);
        if (note.empty()) continue;
        game.notes.push_back(std::move(note));
        slot = -1;
    }
    for (SavedWeapon& w : game.weapons) {
        if (!w.conf || !w.selected || w.exist == kOwned || IsNewGameMarked(w.name)) continue;
        game.notes.push_back(fmt::format("a battle mark on \"{}\", which is not owned: cleared", w.name));
        w.selected = false;
    }

    std::vector<std::int32_t> moved(game.weapons.size(), -1);
    std::vector<SavedWeapon> listed;
    for (std::size_t i = 0; i < game.weapons.size(); ++i) {
        if (!game.weapons[i].conf) continue;
        moved[i] = static_cast<std::int32_t>(listed.size());
        listed.push_back(std::move(game.weapons[i]));
    }
    game.weapons = std::move(listed);
    for (std::int32_t& slot : game.slots)
        if (slot >= 0) slot = moved[static_cast<std::size_t>(slot)];

    if (!game.weapons.empty() && (holdsAWeapon() || !savedWithAWeapon)) return;
    auto pick = std::find_if(game.weapons.begin(), game.weapons.end(),
                             [&](const SavedWeapon& w) { return w.exist == kOwned; });
    for (std::string_view name : kNewGameMarkedWeapons)
        if (pick == game.weapons.end())
            pick = std::find_if(game.weapons.begin(), game.weapons.end(),
                                [&](const SavedWeapon& w) { return w.name == name && mayBeSlotted(w); });
    if (pick != game.weapons.end()) {
        game.notes.push_back(fmt::format("no battle slot holds a weapon: \"{}\" put in slot 0", pick->name));
        game.slots[0] = static_cast<std::int32_t>(pick - game.weapons.begin());
        pick->selected = true;
        return;
    }
    game.notes.push_back(
        game.weapons.empty()
            ? "none of the saved weapons is in the configuration: the weapons are a new game's"
            : "no saved weapon may stand in a battle slot: the weapons are a new game's");
    game.weapons.clear();
    game.newGameWeapons = true;
}

// False, with the reason in `why`, at the first field that the file does not hold or that lies outside
// what the game can write under any configuration. What the game wrote under an earlier configuration or
// version (a level or armour above today's top, bytes after the record, weapons and a loadout today's
// configuration no longer allows) reads as the nearest it allows now, noted in `game.notes`.
bool ReadSavedGame(BinaryReader& reader, const GameConfig& config, SavedGame& game, std::string& why) {
    std::int32_t count = 0;
    auto fail = [&](std::string reason) {
        why = std::move(reason);
        return false;
    };
    // The same limit as the file's, so that the writer never writes what the loader refuses unread.
    if (reader.remaining() > GameApp::kMaxSaveFileBytes)
        return fail(fmt::format("{} bytes, more than the {} of a save file", reader.remaining(),
                                GameApp::kMaxSaveFileBytes));
    if (!reader.ReadInt32(game.cash) || !reader.ReadInt32(game.score) || !reader.ReadInt32(game.level) ||
        !reader.ReadInt32(count))
        return fail("the file ends early");
    if (!InRange(game.cash, 0, Constant::MAX_CASH)) return fail(fmt::format("the cash {}", game.cash));
    if (game.score < 0) return fail(fmt::format("the score {}", game.score));
    if (game.level < 1) return fail(fmt::format("the level {}", game.level));
    if (game.level > Constant::MAX_LEVEL) {
        game.notes.push_back(fmt::format("the level {}, above the highest {}: read as {}", game.level,
                                         Constant::MAX_LEVEL, Constant::MAX_LEVEL));
        game.level = Constant::MAX_LEVEL;
    }
    if (count == 0) return fail("no weapons");
    if (count < 0 || static_cast<std::size_t>(count) > reader.remaining() / kMinWeaponRecordBytes)
        return fail(fmt::format("a count of {} weapons", count));
    game.weapons.resize(static_cast<std::size_t>(count));
    std::set<std::string, std::less<>> names;
    for (SavedWeapon& w : game.weapons) {
        if (!ReadWeapon(reader, w)) return fail("the file ends early");
        if (std::string wrong = CheckWeapon(w, config, game.notes); !wrong.empty())
            return fail(std::move(wrong));
        if (!names.insert(w.name).second) return fail(fmt::format("a second weapon named \"{}\"", w.name));
    }
    for (std::size_t i = 0; i < game.weapons.size(); ++i) {
        const SavedWeapon& w = game.weapons[i];
        if (!w.retyped) continue;
        game.notes.push_back(fmt::format(
            "\"{}\" is saved as weapon kind {}, the configuration makes it kind {}: read as the "
            "configuration makes it, its ownership kept, {}",
            w.name, w.savedKind, w.kind,
            RoundsKept(game.weapons, i) ? fmt::format("its {} rounds kept", w.bullets)
                                        : std::string("its rounds those of its kind's other weapons")));
    }
    for (std::int32_t& slot : game.slots) {
        if (!reader.ReadInt32(slot)) return fail("the file ends early");
        if (!InRange(slot, -1, count - 1)) return fail(fmt::format("a battle slot of {}", slot));
    }
    MendLoadout(game);
    for (std::int32_t& state : game.avatars) {
        if (!reader.ReadInt32(state)) return fail("the file ends early");
        if (!InRange(state, 0, 2)) return fail(fmt::format("a character state {}", state));
    }
    constexpr auto kAvaliable = static_cast<std::int32_t>(AvatarState::Avaliable);
    // Every game starts with Human and nothing takes him away.
    if (game.avatars[static_cast<std::size_t>(AvatarType::Human)] != kAvaliable)
        return fail(fmt::format("the character state {} of Human", game.avatars[0]));
    if (!reader.ReadInt32(game.avatar)) return fail("the file ends early");
    if (!InRange(game.avatar, 0, kAvatarTypeCount - 1))
        return fail(fmt::format("the character {}", game.avatar));
    if (game.avatars[static_cast<std::size_t>(game.avatar)] != kAvaliable)
        return fail(fmt::format("the chosen character {}, which was not bought", game.avatar));
    if (!reader.ReadInt32(game.armorLevel)) return fail("the file ends early");
    if (game.armorLevel < 0) return fail(fmt::format("the armour level {}", game.armorLevel));
    const PlayerConfig* player = config.GetPlayerConfig();
    const int maxArmorLevel = std::max(player ? player->maxArmorLevel : 0, 0);
    if (game.armorLevel > maxArmorLevel) {
        game.notes.push_back(fmt::format("the armour level {}, above the configuration's {}: read as {}",
                                         game.armorLevel, maxArmorLevel, maxArmorLevel));
        game.armorLevel = maxArmorLevel;
    }
    if (!reader.ReadBool(game.firstTime) || !AchievementState::Read(reader, game.achievements))
        return fail("the file ends early");
    const AchievementState::SavedBlock& a = game.achievements;
    for (int counter :
         {a.score, a.newWeaponsGot, a.enemyKills, a.loseTimes, a.newAvatarGot, a.upgradeTenTimes})
        if (counter < 0) return fail(fmt::format("an achievement counter of {}", counter));
    if (reader.remaining() != 0)
        game.notes.push_back(
            fmt::format("{} bytes after the end of the record, ignored", reader.remaining()));
    return true;
}

}  // namespace

GameState::GameState() {
    engine::Log("create game state");
    rectToWeaponMap = {0, 0, 0};
}

GameState::~GameState() = default;

void GameState::Init() {
    if (inited) return;
    engine::Log("game state init");
    gConfig = &GameApp::GetInstance().GetGameConfig();
    musicOn = true;
    const GlobalConfig* global = gConfig->GetGlobalConfig();
    if (!global) engine::Log("game state init: no configuration read, the start cash is 0");
    cash = global ? global->startMoney : 0;
    infectionRate = {100, 100, 100, 100};
    avatar = AvatarType::Human;
    avatarData.fill(AvatarState::ToBuy);
    avatarData[static_cast<std::size_t>(AvatarType::Human)] = AvatarState::Avaliable;
    armorLevel = 0;
    firstTimeGame = true;
    levelNum = 1;
    inited = true;
}

void GameState::ClearState() {
    inited = false;
    weaponsInited = false;
    Init();
}

void GameState::InitWeapons() {
    if (weaponsInited) return;
    engine::Log("Init Weapons");
    MakeNewGameWeapons(GameApp::GetInstance().GetGameConfig());
    weaponsInited = true;
}

void GameState::MakeNewGameWeapons(const GameConfig& config) {
    weaponList.clear();
    rectToWeaponMap = {-1, -1, -1};
    for (const WeaponConfig* conf : config.GetWeapons()) {
        std::unique_ptr<Weapon> w = Weapon::Make(conf->wType);
        if (!w) {
            engine::Log(fmt::format("Init Weapons: \"{}\" has no weapon kind, left out", conf->name));
            continue;
        }
        if (conf->name == kNewGameMarkedWeapons[0]) {
            w->SetIsSelectedForBattle(true);
            // The new weapon is not in the list yet, so this is 0 whatever the document's order.
            rectToWeaponMap[0] = GetWeaponIndex(w.get());
        }
        if (conf->name == kNewGameMarkedWeapons[1]) {
            w->SetIsSelectedForBattle(true);
            rectToWeaponMap[1] = static_cast<int>(kNewGameSlotWeapons[1]);
        }
        w->SetExist(conf->startEquip);
        w->SetName(conf->name);
        w->SetWConf(conf);
        w->LoadConfig();
        weaponList.push_back(std::move(w));
    }
}

int GameState::GetWeaponIndex(const Weapon* w) const {
    for (std::size_t i = 0; i < weaponList.size(); ++i)
        if (weaponList[i].get() == w) return static_cast<int>(i);
    return 0;
}

std::vector<Weapon*> GameState::GetBattleWeapons() const {
    std::vector<Weapon*> list;
    for (int slot : rectToWeaponMap)
        if (slot >= 0 && slot < static_cast<int>(weaponList.size()))
            list.push_back(weaponList[static_cast<std::size_t>(slot)].get());
    return list;
}

int GameState::GetWeaponByOwnedIndex(int index) const {
    int owned = 0;
    for (std::size_t i = 0; i < weaponList.size(); ++i) {
        if (weaponList[i]->Exist() != WeaponExistState::Owned) continue;
        if (owned == index) return static_cast<int>(i);
        ++owned;
    }
    return -1;
}

bool GameState::IsWeaponOwned(WeaponType wType) const {
    return std::any_of(weaponList.begin(), weaponList.end(), [&](const auto& w) {
        return w->GetWeaponType() == wType && w->Exist() == WeaponExistState::Owned;
    });
}

bool GameState::GotAllWeapons() const {
    return std::all_of(weaponList.begin(), weaponList.end(),
                       [](const auto& w) { return w->Exist() == WeaponExistState::Owned; });
}

AvatarState GameState::GetAvatarData(AvatarType aType) const {
    const int index = static_cast<int>(aType);
    if (!InRange(index, 0, kAvatarTypeCount - 1)) return AvatarState::NotAvaliable;
    return avatarData[static_cast<std::size_t>(index)];
}

int GameState::GetArmorPrice() const {
    const PlayerConfig* conf = GameApp::GetInstance().GetGameConfig().GetPlayerConfig();
    if (!conf) return 0;
    float p = static_cast<float>(conf->upgradeArmorPrice);
    for (int level = 0; level < armorLevel; ++level)
        p = p + p * conf->upPriceFactor;
    return Math::TruncateToInt(p);
}

WeaponType GameState::RandomBattleWeapons() const {
    std::vector<WeaponType> kinds;
    for (const auto& w : weaponList)
        if (w->IsSelectedForBattle() && w->GetWeaponType() != WeaponType::Saw)
            kinds.push_back(w->GetWeaponType());
    if (kinds.empty()) return WeaponType::AssaultRifle;
    return kinds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))];
}

WeaponType GameState::RandomWeaponAlreadyHave() const {
    if (weaponList.empty()) return WeaponType::AssaultRifle;
    const int pick = engine::Random::Range(0, static_cast<int>(weaponList.size()));
    return weaponList[static_cast<std::size_t>(pick)]->GetWeaponType();
}

void GameState::RaiseLevel() {
    levelNum = std::min(Math::SaturatingAdd(levelNum, 1), Constant::MAX_LEVEL);
}

void GameState::AddCash(int cashGot) {
    // In 64 bits: a large pick-up on a full purse must clamp, not wrap.
    cash = static_cast<int>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(cash) + cashGot, 0, Constant::MAX_CASH));
    achievement.CheckAchievemnet_RichMan(cash);
}

void GameState::LoseCash(int cashSpend) {
    cash = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(cash) - cashSpend,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void GameState::AddScore(int scoreAdd) {
    score = Math::SaturatingAdd(score, scoreAdd);
}

WeaponBuyStatus GameState::BuyWeapon(Weapon* w, int price) {
    if (weaponList.empty()) {
        engine::Log("Weapon is Not Available!");
        return WeaponBuyStatus::Locked;
    }
    Weapon& entry = *weaponList[static_cast<std::size_t>(GetWeaponIndex(w))];
    if (entry.Exist() != WeaponExistState::Unlocked) {
        engine::Log("Weapon is Not Available!");
        return WeaponBuyStatus::Locked;
    }
    if (cash < price) {
        engine::Log("Not Enough Cash!");
        return WeaponBuyStatus::NotEnoughCash;
    }
    entry.SetExist(WeaponExistState::Owned);
    Pay(price);
    achievement.GotNewWeapon();
    return WeaponBuyStatus::Succeed;
}

bool GameState::UpgradeWeapon(Weapon* w, float power, float frequency, float accuracy, int price) {
    if (!w || cash < price) return false;
    w->Upgrade(power, frequency, accuracy);
    Pay(price);
    return true;
}

bool GameState::BuyBullets(Weapon* w, int bulletsNum, int price) {
    if (!w || cash < price) return false;
    w->AddBullets(bulletsNum);
    Pay(price);
    return true;
}

bool GameState::UpgradeArmor(int price) {
    const PlayerConfig* conf = GameApp::GetInstance().GetGameConfig().GetPlayerConfig();
    const int maxLevel = conf ? conf->maxArmorLevel : 0;
    if (cash < price || armorLevel >= maxLevel) return false;
    ++armorLevel;
    Pay(price);
    return true;
}

bool GameState::BuyAvatar(AvatarType aType, int price) {
    if (GetAvatarData(aType) != AvatarState::ToBuy || cash < price) return false;
    avatarData[static_cast<std::size_t>(aType)] = AvatarState::Avaliable;
    Pay(price);
    achievement.newAvatarGot = Math::SaturatingAdd(achievement.newAvatarGot, 1);
    achievement.CheckAchievemnet_Avatar();
    achievement.CheckAchievemnet_AvatarMaster();
    return true;
}

void GameState::EnableAvatar(AvatarType aType) {
    const int index = static_cast<int>(aType);
    if (!InRange(index, 0, kAvatarTypeCount - 1)) return;
    avatarData[static_cast<std::size_t>(index)] = AvatarState::Avaliable;
    achievement.newAvatarGot = Math::SaturatingAdd(achievement.newAvatarGot, 1);
    achievement.CheckAchievemnet_Avatar();
    achievement.CheckAchievemnet_AvatarMaster();
}

void GameState::SaveData(BinaryWriter& writer) const {
    engine::Log("Save");
    writer.WriteInt32(cash);
    writer.WriteInt32(score);
    writer.WriteInt32(levelNum);
    writer.WriteInt32(static_cast<std::int32_t>(weaponList.size()));
    for (const auto& w : weaponList) {
        writer.WriteInt32(static_cast<std::int32_t>(w->GetWeaponType()));
        writer.WriteString(w->Name());
        writer.WriteInt32(w->BulletCount());
        writer.WriteDouble(w->Damage());
        writer.WriteDouble(w->AttackFrequency());
        writer.WriteDouble(w->Accuracy());
        writer.WriteInt32(w->DamageLevel());
        writer.WriteInt32(w->FrequencyLevel());
        writer.WriteInt32(w->AccuracyLevel());
        writer.WriteBool(w->IsSelectedForBattle());
        writer.WriteInt32(static_cast<std::int32_t>(w->Exist()));
    }
    for (int slot : rectToWeaponMap)
        writer.WriteInt32(slot);
    for (AvatarState state : avatarData)
        writer.WriteInt32(static_cast<std::int32_t>(state));
    writer.WriteInt32(static_cast<std::int32_t>(avatar));
    writer.WriteInt32(armorLevel);
    writer.WriteBool(firstTimeGame);
    achievement.Save(writer);
}

bool GameState::CanLoad(std::string_view bytes, std::string* why) const {
    BinaryReader reader(bytes);
    SavedGame game;
    std::string reason;
    // A progress that would load only mended is written all the same: refusing it would lose the whole
    // progress since the last save over what the next load mends with a log line.
    const bool valid = ReadSavedGame(reader, GameApp::GetInstance().GetGameConfig(), game, reason);
    if (!valid && why) *why = std::move(reason);
    return valid;
}

bool GameState::LoadData(BinaryReader& reader, std::string* why) {
    engine::Log("Load");
    const GameConfig& config = GameApp::GetInstance().GetGameConfig();
    SavedGame game;
    std::string reason;
    if (!ReadSavedGame(reader, config, game, reason)) {
        if (why) *why = std::move(reason);
        return false;
    }
    // A note may quote the file's own bytes (the name of a weapon dropped).
    for (const std::string& note : game.notes)
        engine::Log(fmt::format("Load: {}", engine::Printable(note, 512)));

    if (!inited) Init();
    weaponsInited = true;
    cash = game.cash;
    score = game.score;
    levelNum = game.level;
    if (game.newGameWeapons) {
        MakeNewGameWeapons(config);
    } else {
        std::vector<std::unique_ptr<Weapon>> weapons;
        for (const SavedWeapon& saved : game.weapons) {
            std::unique_ptr<Weapon> w = Weapon::Make(static_cast<WeaponType>(saved.kind));
            w->SetName(saved.name);
            w->SetWConf(saved.conf);
            // Resets the kind's shared ammunition to its start value; the saved counts follow.
            w->LoadConfig();
            if (!saved.retyped) {
                w->SetDamage(saved.damage);
                w->SetAttackFrequency(saved.frequency);
                w->SetAccuracy(saved.accuracy);
                w->SetDamageLevel(saved.damageLevel);
                w->SetFrequencyLevel(saved.frequencyLevel);
                w->SetAccuracyLevel(saved.accuracyLevel);
            }
            w->SetIsSelectedForBattle(saved.selected);
            w->SetExist(static_cast<WeaponExistState>(saved.exist));
            weapons.push_back(std::move(w));
        }
        // The rounds of the weapons that changed kind first, so that a kind keeps the count of those that
        // did not (RoundsKept).
        for (bool retyped : {true, false})
            for (std::size_t i = 0; i < weapons.size(); ++i)
                if (game.weapons[i].retyped == retyped) weapons[i]->SetBulletCount(game.weapons[i].bullets);
        weaponList = std::move(weapons);
        for (std::size_t i = 0; i < rectToWeaponMap.size(); ++i)
            rectToWeaponMap[i] = game.slots[i];
    }
    for (std::size_t i = 0; i < avatarData.size(); ++i)
        avatarData[i] = static_cast<AvatarState>(game.avatars[i]);
    avatar = static_cast<AvatarType>(game.avatar);
    armorLevel = game.armorLevel;
    firstTimeGame = game.firstTime;
    achievement.Apply(game.achievements);
    return true;
}

}  // namespace Dreadkin

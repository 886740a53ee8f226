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
};

struct SavedGame {
    std::int32_t cash = 0, score = 0, level = 0;
    std::vector<SavedWeapon> weapons;
    std::array<std::int32_t, 3> slots{};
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

// Empty when the weapon record is one the game could have written with this configuration, else what
// is wrong with it. An upgrade level above the configured maximum is no damage: a later configuration
// may have lowered it, so the level is lowered too and noted in `notes`.
std::string CheckWeapon(SavedWeapon& w, const GameConfig& config, std::vector<std::string>& notes) {
    if (!Weapon::Makes(static_cast<WeaponType>(w.kind))) return fmt::format("no weapon kind {}", w.kind);
    const WeaponConfig* conf = config.GetWeaponConfig(w.name);
    if (!conf) return fmt::format("no weapon named \"{}\" in the configuration", w.name);
    if (static_cast<WeaponType>(w.kind) != conf->wType)
        return fmt::format("\"{}\" is stored as weapon kind {}, the configuration makes it kind {}", w.name,
                           w.kind, static_cast<int>(conf->wType));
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
        int max;
    } levels[] = {{"damage", w.damageLevel, MaxLevel(conf->damageConf)},
                  {"fire interval", w.frequencyLevel, MaxLevel(conf->attackRateConf)},
                  {"accuracy", w.accuracyLevel, MaxLevel(conf->accuracyConf)}};
    for (Level& l : levels) {
        if (l.level < 0) return fmt::format("\"{}\" has the {} upgrade level {}", w.name, l.what, l.level);
        if (l.level <= l.max) continue;
        notes.push_back(
            fmt::format("\"{}\" has the {} upgrade level {}, above the configuration's {}: read as {}",
                        w.name, l.what, l.level, l.max, l.max));
        l.level = l.max;
    }
    return {};
}

// Empty when the slots and the battle marks are ones the game could have written, else what is wrong:
// each slot on a distinct weapon it owns, each mark on one it owns, but for what a new game sets.
std::string CheckLoadout(const SavedGame& game, const GameConfig& config) {
    constexpr auto kOwned = static_cast<std::int32_t>(WeaponExistState::Owned);
    constexpr auto kLocked = static_cast<std::int32_t>(WeaponExistState::Locked);
    const NewGameWeapons newGame(config);
    for (std::size_t i = 0; i < game.slots.size(); ++i) {
        if (game.slots[i] < 0) continue;
        const SavedWeapon& w = game.weapons[static_cast<std::size_t>(game.slots[i])];
        if (w.exist == kLocked) return fmt::format("a battle slot on the locked \"{}\"", w.name);
        if (w.exist != kOwned && !newGame.slotted.count(w.name))
            return fmt::format("a battle slot on \"{}\", which is not bought", w.name);
        for (std::size_t j = 0; j < i; ++j)
            if (game.slots[j] == game.slots[i])
                return fmt::format("\"{}\" in the battle slots {} and {}", w.name, j, i);
    }
    for (const SavedWeapon& w : game.weapons)
        if (w.selected && w.exist != kOwned && !newGame.marked.count(w.name))
            return fmt::format("a battle mark on \"{}\", which is not owned", w.name);
    return {};
}

// False, with the reason in `why`, at the first field that the file does not hold or that the game
// could not have written with this configuration. What the game wrote with an earlier configuration or
// version (a level or armour above today's top, bytes after the record) reads as the nearest it could
// write now, noted in `game.notes`.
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
    for (std::int32_t& slot : game.slots) {
        if (!reader.ReadInt32(slot)) return fail("the file ends early");
        if (!InRange(slot, -1, count - 1)) return fail(fmt::format("a battle slot of {}", slot));
    }
    if (std::string wrong = CheckLoadout(game, config); !wrong.empty()) return fail(std::move(wrong));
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

NewGameWeapons::NewGameWeapons(const GameConfig& config) {
    // The list as InitWeapons builds it, without the weapons of no kind.
    std::vector<const WeaponConfig*> listed;
    for (const WeaponConfig* conf : config.GetWeapons())
        if (Weapon::Makes(conf->wType)) listed.push_back(conf);
    for (std::size_t index : kNewGameSlotWeapons)
        if (index < listed.size()) slotted.insert(listed[index]->name);
}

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
    weaponList.clear();
    rectToWeaponMap = {-1, -1, -1};
    for (const WeaponConfig* conf : GameApp::GetInstance().GetGameConfig().GetWeapons()) {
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
    weaponsInited = true;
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
    for (const std::string& note : game.notes)
        engine::Log(fmt::format("Load: {}", note));

    if (!inited) Init();
    weaponsInited = true;
    cash = game.cash;
    score = game.score;
    levelNum = game.level;
    std::vector<std::unique_ptr<Weapon>> weapons;
    for (const SavedWeapon& saved : game.weapons) {
        std::unique_ptr<Weapon> w = Weapon::Make(static_cast<WeaponType>(saved.kind));
        w->SetName(saved.name);
        w->SetWConf(config.GetWeaponConfig(saved.name));
        // Resets the kind's shared ammunition to its start value; the saved count follows.
        w->LoadConfig();
        w->SetBulletCount(saved.bullets);
        w->SetDamage(saved.damage);
        w->SetAttackFrequency(saved.frequency);
        w->SetAccuracy(saved.accuracy);
        w->SetDamageLevel(saved.damageLevel);
        w->SetFrequencyLevel(saved.frequencyLevel);
        w->SetAccuracyLevel(saved.accuracyLevel);
        w->SetIsSelectedForBattle(saved.selected);
        w->SetExist(static_cast<WeaponExistState>(saved.exist));
        weapons.push_back(std::move(w));
    }
    weaponList = std::move(weapons);
    for (std::size_t i = 0; i < rectToWeaponMap.size(); ++i)
        rectToWeaponMap[i] = game.slots[i];
    for (std::size_t i = 0; i < avatarData.size(); ++i)
        avatarData[i] = static_cast<AvatarState>(game.avatars[i]);
    avatar = static_cast<AvatarType>(game.avatar);
    armorLevel = game.armorLevel;
    firstTimeGame = game.firstTime;
    achievement.Apply(game.achievements);
    return true;
}

}  // namespace Dreadkin

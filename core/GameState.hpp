#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AchievementState.hpp"
#include "core/GameTypes.hpp"
#include "core/WeaponType.hpp"

namespace Dreadkin {

class BinaryReader;
class BinaryWriter;
class GameConfig;
class Weapon;

// What a new game sets whatever the weapons start as: the battle mark on the weapons of these names and,
// when it meets the first and the second of them, battle slots 0 and 1 on these places of the list
// (counted without the weapons of no kind).
inline constexpr std::array<std::size_t, 2> kNewGameSlotWeapons = {0, 8};
inline constexpr std::array<std::string_view, 2> kNewGameMarkedWeapons = {"MP5", "Chainsaw"};

// The player's persistent progress and the armoury's trading rules. Saved and loaded as one record
// of the save file.
class GameState {
public:
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // New-game defaults, given once.
    void Init();
    // Defaults again; the weapons and slots are rebuilt by the next InitWeapons. Score and
    // achievements stay.
    void ClearState();
    void InitWeapons();
    void SaveData(BinaryWriter& writer) const;
    // Reads one whole record into a fresh copy and commits it only when every field is one the game can
    // write under some configuration (at most GameApp::kMaxSaveFileBytes, cash 0 to MAX_CASH, a level
    // from 1, at least one weapon, weapons of kinds the factory makes with distinct names, ownership 0 to
    // 2, ammunition 0 to 9999, damage, fire interval and accuracy within the bounds of Weapon once
    // narrowed to floats, no negative upgrade level, slots within the list, the chosen character bought,
    // no negative armour level); otherwise answers false, puts the reason in `why` when given, and
    // changes nothing. What an earlier configuration or version may have written reads as the nearest
    // today's configuration allows, each with a log line: a level above MAX_LEVEL, an upgrade or armour
    // level above its configured maximum, bytes after the record (ignored), a weapon no longer listed
    // (dropped), one of another kind now (a new weapon of that kind, ownership and rounds kept), and a
    // loadout it no longer allows (slots emptied, marks cleared; a loadout the mends leave without a weapon
    // gets one, or, when no saved weapon may stand in a slot, the weapons are a new game's: see MendLoadout
    // in the source). Every weapon kept has the ownership the save gives it.
    bool LoadData(BinaryReader& reader, std::string* why = nullptr);
    // Whether LoadData would take these bytes, mended or not; changes nothing and logs nothing. Save asks
    // it of what it is about to write.
    bool CanLoad(std::string_view bytes, std::string* why = nullptr) const;

    int GetCash() const { return cash; }
    int GetScore() const { return score; }
    const std::vector<std::unique_ptr<Weapon>>& GetWeapons() const { return weaponList; }
    // 0 for a weapon that is not in the list.
    int GetWeaponIndex(const Weapon* w) const;
    // The three battle slots: indexes into the weapon list, -1 for an empty slot.
    std::array<int, 3>& GetRectToWeaponMap() { return rectToWeaponMap; }
    // The weapons in the slots in slot order; empty slots and slots off the list are skipped.
    std::vector<Weapon*> GetBattleWeapons() const;
    // The list index of the index-th owned weapon, -1 when fewer are owned.
    int GetWeaponByOwnedIndex(int index) const;
    bool IsWeaponOwned(WeaponType wType) const;
    bool GotAllWeapons() const;
    AvatarState GetAvatarData(AvatarType aType) const;
    int GetAvatarNum() const { return kAvatarTypeCount; }
    int GetArmorPrice() const;
    WeaponType RandomBattleWeapons() const;
    WeaponType RandomWeaponAlreadyHave() const;

    void AddCash(int cashGot);
    void LoseCash(int cashSpend);
    void AddScore(int scoreAdd);
    WeaponBuyStatus BuyWeapon(Weapon* w, int price);
    bool UpgradeWeapon(Weapon* w, float power, float frequency, float accuracy, int price);
    bool BuyBullets(Weapon* w, int bulletsNum, int price);
    bool UpgradeArmor(int price);
    bool BuyAvatar(AvatarType aType, int price);
    void EnableAvatar(AvatarType aType);

    int LevelNum() const { return levelNum; }
    void SetLevelNum(int level) { levelNum = level; }
    // One level up, as a won battle raises it; held at Constant::MAX_LEVEL.
    void RaiseLevel();
    AchievementState& Achievement() { return achievement; }
    const AchievementState& Achievement() const { return achievement; }
    float MenuMusicTime() const { return menuMusicTime; }
    void SetMenuMusicTime(float t) { menuMusicTime = t; }
    bool FirstTimeGame() const { return firstTimeGame; }
    void SetFirstTimeGame(bool first) { firstTimeGame = first; }
    AvatarType Avatar() const { return avatar; }
    void SetAvatar(AvatarType type) { avatar = type; }
    // Sound on; gates every named sound.
    bool MusicOn() const { return musicOn; }
    void SetMusicOn(bool on) { musicOn = on; }
    int ArmorLevel() const { return armorLevel; }
    void SetArmorLevel(int level) { armorLevel = level; }
    bool AlreadyCountered() const { return alreadyCountered; }
    void SetAlreadyCountered(bool done) { alreadyCountered = done; }
    bool AlreadyPopReview() const { return alreadyPopReview; }
    void SetAlreadyPopReview(bool done) { alreadyPopReview = done; }
    bool FromShopMenu() const { return fromShopMenu; }
    void SetFromShopMenu(bool from) { fromShopMenu = from; }

private:
    void Pay(int price) { cash -= price; }
    // The weapon list and the battle slots of a new game under `config`.
    void MakeNewGameWeapons(const GameConfig& config);

    int cash = 0;
    int score = 0;
    int levelNum = 0;
    AchievementState achievement;
    float menuMusicTime = 0.0f;
    std::array<int, 4> infectionRate{};
    std::vector<std::unique_ptr<Weapon>> weaponList;
    std::array<AvatarState, kAvatarTypeCount> avatarData{};
    const GameConfig* gConfig = nullptr;
    bool inited = false;
    bool weaponsInited = false;
    bool firstTimeGame = false;
    AvatarType avatar = AvatarType::Human;
    bool musicOn = false;
    int armorLevel = 0;
    std::array<int, 3> rectToWeaponMap{};
    bool alreadyCountered = false;
    bool alreadyPopReview = false;
    bool fromShopMenu = false;
};

}  // namespace Dreadkin

#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigRecords.hpp"

namespace Dreadkin {

// The balancing data of the game, read once per process from the configuration document.
// Records are shared: the progress and the weapons keep pointers to them, so they never move.
class GameConfig {
public:
    GameConfig();
    ~GameConfig();
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // With no path, reads the configXml text of the app's ResourceConfigScript; with one, the file
    // "config.xml" in the folder data root + path (created when missing).
    void LoadFromXML(const std::string& path = {});
    // Reads a document given as text; what LoadFromXML does once it has the text.
    void LoadFromText(std::string_view text);
    // True once a document was read (well formed or not), so the game reads it only once.
    bool IsLoaded() const { return loaded_; }

    // Null before a document was read.
    const GlobalConfig* GetGlobalConfig() const { return globalConf_.get(); }
    const PlayerConfig* GetPlayerConfig() const { return playerConf_.get(); }
    // Null for an unknown name.
    const MonsterConfig* GetMonsterConfig(std::string_view name) const;
    // The first weapon in document order with exactly this name, or null.
    const WeaponConfig* GetWeaponConfig(std::string_view name) const;
    // Every weapon in document order; the list is the caller's, the records are shared.
    std::vector<const WeaponConfig*> GetWeapons() const;
    // The price record of a purchasable character (Plumber to EnegyArmor); null for any other value.
    const AvatarConfig* GetAvatarConfig(AvatarType type) const;
    // The first weapon in document order unlocked by winning this level, or null.
    const WeaponConfig* GetUnLockWeapon(int level) const;
    // The weapons that may drop as loot in this wave, in document order.
    std::vector<const WeaponConfig*> GetPossibleLootWeapons(int wave) const;

    std::size_t MonsterCount() const { return monsterConfTable_.size(); }
    std::size_t AvatarCount() const { return avatarConfTable_.size(); }

private:
    std::unique_ptr<GlobalConfig> globalConf_;
    std::unique_ptr<PlayerConfig> playerConf_;
    std::vector<std::unique_ptr<AvatarConfig>> avatarConfTable_;
    std::map<std::string, std::unique_ptr<MonsterConfig>, std::less<>> monsterConfTable_;
    std::vector<std::unique_ptr<WeaponConfig>> weaponConfTable_;
    std::map<std::string, std::unique_ptr<EquipConfig>, std::less<>> equipConfTable_;
    bool loaded_ = false;
};

}  // namespace Dreadkin

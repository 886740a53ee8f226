// Feeds arbitrary text to the configuration reader and asks the read configuration every question
// the game asks of it; the same text goes to the spawn table's reader for levels in and past the table.
#include <cstdint>
#include <string_view>

#include "core/ConfigCheck.hpp"
#include "core/GameConfig.hpp"
#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "waves/GameParametersXML.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime runtime([] {
        engine::RuntimeOptions options;
        options.logOutput = [](std::string_view) {};
        return options;
    }());
    Dreadkin::GameConfig config;
    config.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const Dreadkin::WeaponConfig* weapon : config.GetWeapons()) {
        if (config.GetWeaponConfig(weapon->name) == nullptr) __builtin_trap();
        if (weapon->lootConf) config.GetPossibleLootWeapons(weapon->lootConf->fromWave);
    }
    for (int type = -1; type <= 8; ++type)
        config.GetAvatarConfig(static_cast<Dreadkin::AvatarType>(type));
    for (int level = -1; level <= 60; ++level)
        config.GetUnLockWeapon(level);
    for (const char* name : {"Zombie", "Nurse", "Tank", "Hunter", "Boomer", "Swat", ""})
        config.GetMonsterConfig(name);
    Dreadkin::CheckConfigDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    Dreadkin::GameParametersXML spawns;
    for (int level : {-1, 0, 1, 2, 30, 1000}) {
        const Dreadkin::SpawnConfig table =
            spawns.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), level);
        for (const Dreadkin::Wave& wave : table.Waves())
            for (const Dreadkin::Round& round : wave.Rounds())
                for (const Dreadkin::EnemyInfo& enemy : round.EnemyInfos())
                    if (enemy.Count() < 0) __builtin_trap();
    }
    return 0;
}

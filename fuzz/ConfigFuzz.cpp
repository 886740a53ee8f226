// Feeds arbitrary text to the configuration reader and asks the read configuration every question
// the game asks of it; the same text goes to the spawn table's reader for levels in and past the table.
// A text that the start-up check passes must give a game whose saves load back to the same progress: a
// new game, and the same game with every weapon upgraded as far as the armoury goes, the armour at its
// top and the level raised past the top. Only the save's public way in and out is used, so that the
// target holds whatever the loader's own rules become.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzGame.hpp"
#include "core/BinaryStream.hpp"
#include "core/ConfigCheck.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "waves/GameParametersXML.hpp"

namespace {

using namespace Dreadkin;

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

void PlayThrough(std::string_view text) {
    GameApp::ResetInstanceForTests();
    GameApp& app = GameApp::GetInstance();
    app.GetGameConfig().LoadFromText(text);
    GameState& state = app.GetGameState();
    state.Init();
    state.InitWeapons();
    if (!SavesLoadBack(state)) __builtin_trap();
    for (const auto& w : state.GetWeapons())
        UpgradeToTheTop(*w);
    state.SetArmorLevel(app.GetGameConfig().GetPlayerConfig()->maxArmorLevel);
    state.GetArmorPrice();
    state.SetLevelNum(Constant::MAX_LEVEL);
    state.RaiseLevel();
    if (!SavesLoadBack(state)) __builtin_trap();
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
    if (CheckConfigDocument(text).empty()) PlayThrough(text);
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

// Feeds arbitrary bytes to the save-file reader. A file it accepts must hold only what the game itself
// could have written with the shipped configuration, checked here against the bounds of the configuration
// and of a weapon rather than through the reader's own code, and must round-trip: saved again it is no
// longer than it was (what the reader ignored or lowered is gone), those bytes load again, and saving that
// progress gives the same bytes.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzGame.hpp"
#include "core/BinaryStream.hpp"
#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"

namespace {

using namespace Dreadkin;

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

int MostLevels(const std::optional<UpgradeConfig>& conf) {
    return conf ? static_cast<int>(conf->maxLevel) : 0;
}

bool Between(float value, float low, float high) {
    return value >= low && value <= high;
}

// The bounds of what the game can write, taken from the configuration.
bool HoldsOnlyWhatTheGameWrites(GameState& state, const GameConfig& config) {
    const PlayerConfig* player = config.GetPlayerConfig();
    if (!player || !Within(state.ArmorLevel(), 0, player->maxArmorLevel)) return false;
    if (!Within(state.LevelNum(), 1, Constant::MAX_LEVEL) ||
        !Within(state.GetCash(), 0, Constant::MAX_CASH) || state.GetScore() < 0)
        return false;
    const auto& weapons = state.GetWeapons();
    if (weapons.empty()) return false;
    const NewGameWeapons newGame(config);
    std::set<std::string> names;
    for (const auto& w : weapons) {
        const WeaponConfig* conf = config.GetWeaponConfig(w->Name());
        if (!conf || conf->wType != w->GetWeaponType() || !names.insert(w->Name()).second) return false;
        if (!Within(w->BulletCount(), 0, Weapon::kMaxBullets)) return false;
        if (!Between(w->Damage(), Weapon::kMinDamage, Weapon::kMaxDamage)) return false;
        if (!Between(w->AttackFrequency(), Weapon::kMinFireInterval, Weapon::kMaxFireInterval)) return false;
        if (!Between(w->Accuracy(), 0.0f, Weapon::kMaxAccuracy)) return false;
        if (!Within(w->DamageLevel(), 0, MostLevels(conf->damageConf)) ||
            !Within(w->FrequencyLevel(), 0, MostLevels(conf->attackRateConf)) ||
            !Within(w->AccuracyLevel(), 0, MostLevels(conf->accuracyConf)))
            return false;
        if (!Within(static_cast<int>(w->Exist()), 0, 2)) return false;
        if (w->IsSelectedForBattle() && w->Exist() != WeaponExistState::Owned &&
            !newGame.marked.count(w->Name()))
            return false;
    }
    std::set<int> slotted;
    for (int slot : state.GetRectToWeaponMap()) {
        if (!Within(slot, -1, static_cast<int>(weapons.size()) - 1)) return false;
        if (slot < 0) continue;
        if (!slotted.insert(slot).second) return false;
        const Weapon& w = *weapons[static_cast<std::size_t>(slot)];
        if (w.Exist() == WeaponExistState::Locked) return false;
        if (w.Exist() != WeaponExistState::Owned && !newGame.slotted.count(w.Name())) return false;
    }
    if (state.GetAvatarData(state.Avatar()) != AvatarState::Avaliable) return false;
    const AchievementState& a = state.Achievement();
    for (int counter :
         {a.score, a.newWeaponsGot, a.enemyKills, a.loseTimes, a.newAvatarGot, a.upgradeTenTimes})
        if (counter < 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::StartGameOnce();
    GameApp& app = GameApp::GetInstance();
    GameState& state = app.GetGameState();
    Dreadkin::BinaryReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!state.LoadData(reader)) return 0;
    if (size > GameApp::kMaxSaveFileBytes) std::abort();
    if (!HoldsOnlyWhatTheGameWrites(state, app.GetGameConfig())) std::abort();
    // The prices the armoury shows loop over the levels: bounded, so they answer at once.
    state.GetArmorPrice();
    for (const auto& w : state.GetWeapons()) {
        w->GetDamageUpgradePrice();
        w->GetFrequencyUpgradePrice();
        w->GetAccuracyUpgradePrice();
    }
    Dreadkin::BinaryWriter writer;
    state.SaveData(writer);
    if (writer.bytes().size() > size) std::abort();
    // What Save asks before it writes.
    if (!state.CanLoad(writer.bytes())) std::abort();
    Dreadkin::BinaryReader again(writer.bytes());
    if (!state.LoadData(again)) std::abort();
    Dreadkin::BinaryWriter rewritten;
    state.SaveData(rewritten);
    if (rewritten.bytes() != writer.bytes()) std::abort();
    // A won battle and the level-up key raise the level: held at the top, never past it.
    state.RaiseLevel();
    if (!Within(state.LevelNum(), 1, Constant::MAX_LEVEL)) std::abort();
    return 0;
}

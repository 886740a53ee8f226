/*
 * Decides whether a progress is one the game could have written under a given configuration, and
 * sets up the process for the fuzz targets. The check goes from the player's numbers to the
 * weapons, the battle slots, the avatar and the achievements, and gives false at the first value
 * that does not fit. The order matters: the slots index the weapon list and rely on the weapon
 * pass having found a configuration for every name.
 */
#include "FuzzGame.hpp"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "core/ConfigRecords.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "engine/Runtime.hpp"
#include "weapons/WeaponFactory.hpp"

namespace fuzz_support {

using namespace Dreadkin;

namespace {

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

// A weapon without this upgrade has a maximum of 0, so its saved level must be 0 too.
int MostLevels(const std::optional<UpgradeConfig>& conf) {
    return conf ? static_cast<int>(conf->maxLevel) : 0;
}

// NaN fails both comparisons, so it is refused like a value out of range.
bool Between(float value, float low, float high) {
    return value >= low && value <= high;
}

bool MarkedByANewGame(const std::string& name) {
    return std::find(kNewGameMarkedWeapons.begin(), kNewGameMarkedWeapons.end(), name) !=
           kNewGameMarkedWeapons.end();
}

}  // namespace

bool HoldsOnlyWhatTheGameWrites(GameState& state, const GameConfig& config) {
    const PlayerConfig* player = config.GetPlayerConfig();
    if (!player || !Within(state.ArmorLevel(), 0, player->maxArmorLevel)) return false;
    if (!Within(state.LevelNum(), 1, Constant::MAX_LEVEL) ||
        !Within(state.GetCash(), 0, Constant::MAX_CASH) || state.GetScore() < 0)
        return false;
    const auto& weapons = state.GetWeapons();
    if (weapons.empty()) return false;
    std::set<std::string> names;
    for (const auto& w : weapons) {
        const WeaponConfig* conf = config.GetWeaponConfig(w->Name());
        // The insertion reports false for a name already seen, so two weapons of one name are
        // refused.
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
        // The battle mark may stand on a weapon not owned only when a new game sets that mark
        // itself.
        if (w->IsSelectedForBattle() && w->Exist() != WeaponExistState::Owned && !MarkedByANewGame(w->Name()))
            return false;
    }
    std::set<int> slotted;
    for (int slot : state.GetRectToWeaponMap()) {
        // -1 is an empty slot. With 12 weapons -1 to 11 pass, and 12 is refused before it can
        // index the list.
        if (!Within(slot, -1, static_cast<int>(weapons.size()) - 1)) return false;
        if (slot < 0) continue;
        // Empty slots were skipped above, so 3, -1, -1 passes while 3, 3, -1 does not.
        if (!slotted.insert(slot).second) return false;
        const Weapon& w = *weapons[static_cast<std::size_t>(slot)];
        // Owned, or not bought but one a new game slots: not locked by the configuration either.
        if (w.Exist() == WeaponExistState::Locked) return false;
        if (w.Exist() != WeaponExistState::Owned &&
            config.GetWeaponConfig(w.Name())->startEquip == WeaponExistState::Locked)
            return false;
    }
    if (state.GetAvatarData(state.Avatar()) != AvatarState::Avaliable) return false;
    const AchievementState& a = state.Achievement();
    for (int counter :
         {a.score, a.newWeaponsGot, a.enemyKills, a.loseTimes, a.newAvatarGot, a.upgradeTenTimes})
        if (counter < 0) return false;
    return true;
}

// A file that cannot be opened gives an empty text, not an error.
std::string ShippedConfigText() {
    std::ifstream in(std::string(DREADKIN_FUZZ_ASSETS_DIR) + "/text/config.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The runtime lives until the process ends. Later calls return at once, so they do not load the
// shipped configuration again, even after the game instance was reset.
void StartGameOnce() {
    static std::unique_ptr<engine::Runtime> runtime;
    if (runtime) return;
    engine::RuntimeOptions options;
    options.logOutput = [](std::string_view) {};
    runtime = std::make_unique<engine::Runtime>(options);
    // The progress makes its weapons through the factory the weapons register, as in the game.
    Dreadkin::WeaponFactory::RegisterWithWeapon();
    Dreadkin::GameApp::GetInstance().GetGameConfig().LoadFromText(ShippedConfigText());
}

}  // namespace fuzz_support

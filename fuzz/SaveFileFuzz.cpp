// Feeds arbitrary bytes to the save-file reader. A file it accepts must hold only what the game itself
// could have written with the shipped configuration, checked here against the bounds of the configuration
// and of a weapon rather than through the reader's own code, and must round-trip: saved again it is no
// longer than it was (what the reader ignored, lowered or dropped is gone) unless no saved weapon could
// stay and the weapons are a new game's, those bytes load again, and saving that progress gives the same
// bytes.
#include <algorithm>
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

// Whether the weapons are those of a new game under the configuration: every weapon it lists, in its
// order, as it starts.
bool NewGameWeaponList(const GameState& state, const GameConfig& config) {
    const auto& weapons = state.GetWeapons();
    const std::vector<const WeaponConfig*> listed = config.GetWeapons();
    if (weapons.size() != listed.size()) return false;
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i]->Name() != listed[i]->name || weapons[i]->Exist() != listed[i]->startEquip)
            return false;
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
    if (!fuzz_support::HoldsOnlyWhatTheGameWrites(state, app.GetGameConfig())) std::abort();
    // The prices the armoury shows loop over the levels: bounded, so they answer at once.
    state.GetArmorPrice();
    for (const auto& w : state.GetWeapons()) {
        w->GetDamageUpgradePrice();
        w->GetFrequencyUpgradePrice();
        w->GetAccuracyUpgradePrice();
    }
    Dreadkin::BinaryWriter writer;
    state.SaveData(writer);
    if (writer.bytes().size() > size && !NewGameWeaponList(state, app.GetGameConfig())) std::abort();
    // What Save asks before it writes.
    if (!state.CanLoad(writer.bytes())) std::abort();
    Dreadkin::BinaryReader again(writer.bytes());
    if (!state.LoadData(again)) std::abort();
    Dreadkin::BinaryWriter rewritten;
    state.SaveData(rewritten);
    if (rewritten.bytes() != writer.bytes()) std::abort();
    // A won battle and the level-up key raise the level: held at the top, never past it.
    state.RaiseLevel();
    if (state.LevelNum() < 1 || state.LevelNum() > Constant::MAX_LEVEL) std::abort();
    return 0;
}

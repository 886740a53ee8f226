#pragma once
#include <string>

namespace Dreadkin {
class GameConfig;
class GameState;
}  // namespace Dreadkin

namespace fuzz_support {

// One quiet engine runtime and a GameApp that has read the shipped configuration, made on first use
// and kept for the whole run.
void StartGameOnce();
std::string ShippedConfigText();
// Whether the progress holds only what the game can write under `config`, checked against the bounds of
// the configuration and of a weapon rather than through the loader's own code: cash, score, level and
// armour within theirs, every weapon listed, of its configured kind, once, its values and levels within
// bounds, each slot on a distinct weapon owned or not locked by the configuration, at least one slot
// filled, each battle mark on a weapon owned or one a new game marks, the chosen character bought.
bool HoldsOnlyWhatTheGameWrites(Dreadkin::GameState& state, const Dreadkin::GameConfig& config);

}  // namespace fuzz_support

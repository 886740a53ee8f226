// Feeds arbitrary bytes to the save-file reader. A file it accepts must save again and load back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzGame.hpp"
#include "core/BinaryStream.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::StartGameOnce();
    Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    Dreadkin::BinaryReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!state.LoadData(reader)) return 0;
    Dreadkin::BinaryWriter writer;
    state.SaveData(writer);
    Dreadkin::BinaryReader again(writer.bytes());
    if (!state.LoadData(again) || again.remaining() != 0) std::abort();
    return 0;
}

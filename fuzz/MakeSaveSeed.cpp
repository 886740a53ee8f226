// Writes a save file of a new game with every weapon, the seed that the save-file fuzzer starts from.
#include <cstdio>
#include <fstream>

#include "FuzzGame.hpp"
#include "core/BinaryStream.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_save_seed FILE\n");
        return 2;
    }
    fuzz_support::StartGameOnce();
    Dreadkin::GameState& state = Dreadkin::GameApp::GetInstance().GetGameState();
    state.Init();
    state.InitWeapons();
    Dreadkin::BinaryWriter writer;
    state.SaveData(writer);
    std::ofstream(argv[1], std::ios::binary) << writer.bytes();
    return 0;
}

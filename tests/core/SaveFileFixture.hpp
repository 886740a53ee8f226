#pragma once
// What the save-file tests share: two small configurations, a new game's files under them written out
// byte by byte, and a fixture that saves and loads through the game's own progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "core/BinaryStream.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"

namespace save_test {

using namespace Dreadkin;
using Bytes = std::vector<std::uint8_t>;

// Two configurations: one without weapons, one with the MP5 alone (owned, 12.3 damage, 300 rounds, at
// most 3 armour levels and 5 upgrade levels).
extern const char* const kNoWeapons;
extern const char* const kOneWeapon;
// A new game's file under each, written out byte by byte from the file layout.
extern const Bytes kNewGameNoWeapons;
extern const Bytes kNewGameOneWeapon;

Bytes AsBytes(const std::string& s);
std::string AsString(const Bytes& b);

class SaveFileTest : public test_support::GameFixture {
protected:
    GameApp& App() { return GameApp::GetInstance(); }
    GameState& State() { return App().GetGameState(); }
    Bytes Saved() {
        BinaryWriter writer;
        State().SaveData(writer);
        return AsBytes(writer.bytes());
    }
    bool LoadBytes(const Bytes& bytes) {
        std::string text = AsString(bytes);
        BinaryReader reader(text);
        return State().LoadData(reader);
    }
    void WriteFile(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary) << AsString(bytes);
    }
    Bytes ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// The one weapon's new game with `replacement` written over its bytes from `at` on.
Bytes Patched(std::size_t at, Bytes replacement);
// The bytes of a value as the file holds it.
Bytes Int32(std::int32_t value);
Bytes Double(double value);
Bytes Bits(std::uint64_t bits);
// The one weapon's new game with bytes [at, at + count) taken out.
Bytes Without(std::size_t at, std::size_t count);

}  // namespace save_test

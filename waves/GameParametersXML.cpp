/*
 * Turns the XML spawn table into the SpawnConfig of one level. Load finds the text, in the app's
 * resource configuration or in a file, and hands it to LoadFromText, which parses it, picks the
 * level and copies its waves, rounds and enemies in document order. The small readers replace a
 * missing or bad attribute by a default and log it, so a partly wrong table still loads. Text that
 * is not well formed, or that holds no level, gives an empty config instead of an error, so
 * callers learn of it only from the log.
 */
#include "waves/GameParametersXML.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "core/ConfigNumbers.hpp"
#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"

namespace Dreadkin {

namespace {

// A whole decimal number; a missing or malformed one reads as 0 with a log line, so one bad entry
// costs that entry, never the battle.
int ReadWhole(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found) {
        engine::Log(fmt::format("GameParametersXML: {} has no {}, 0 is used", node.name(), attribute));
        return 0;
    }
    // An attribute that is present but does not parse leaves the optional empty, which tells it
    // apart from a written 0; only the former is logged.
    const std::optional<int> value = ParseConfigWhole(found.value());
    if (!value)
        engine::Log(fmt::format("GameParametersXML: {} {}=\"{}\" is not a whole number, 0 is used",
                                node.name(), attribute, found.value()));
    return value.value_or(0);
}

// Any id but the six kinds' names spawns zombies.
EnemyType ReadKind(const pugi::xml_node& node) {
    // Names are compared whole and with their case, so "Zombie" matches no row and ends in the
    // fallback below.
    static constexpr std::pair<std::string_view, EnemyType> kKinds[] = {
        {"zombie", EnemyType::E_ZOMBIE}, {"nurse", EnemyType::E_NURSE},   {"tank", EnemyType::E_TANK},
        {"hunter", EnemyType::E_HUNTER}, {"boomer", EnemyType::E_BOOMER}, {"swat", EnemyType::E_SWAT},
    };
    const pugi::xml_attribute id = node.attribute("id");
    if (!id) {
        engine::Log("GameParametersXML: Enemy has no id, a zombie is used");
        return EnemyType::E_ZOMBIE;
    }
    for (const auto& [name, kind] : kKinds)
        if (name == id.value()) return kind;
    engine::Log(fmt::format("GameParametersXML: Enemy id=\"{}\" is no enemy kind, zombies are used",
                            engine::Printable(id.value())));
    return EnemyType::E_ZOMBIE;
}

// Any source but a door is a grave.
SpawnFromType ReadSource(const pugi::xml_node& node) {
    const pugi::xml_attribute from = node.attribute("from");
    if (!from) {
        engine::Log("GameParametersXML: Enemy has no from, a grave is used");
        return SpawnFromType::Grave;
    }
    const std::string_view source = from.value();
    if (source == "door") return SpawnFromType::Door;
    if (source == "grave") return SpawnFromType::Grave;
    engine::Log(fmt::format("GameParametersXML: Enemy from=\"{}\" is neither grave nor door, a grave is used",
                            engine::Printable(source)));
    return SpawnFromType::Grave;
}

// Past the end of the table a level is drawn from the last ten (from all when there are fewer), anew
// at every battle start; a level number of 0 or less plays the first.
std::size_t ChooseLevel(std::size_t levelCount, int levelNum) {
    // The caller must pass at least one level, since with none there is no valid index to answer.
    // With 25 levels and level number 30 the draw starts at index 15; with 4 levels it starts at
    // 0. The result is used unchecked as an index, so the draw relies on its upper bound being
    // excluded.
    const int count = static_cast<int>(levelCount);
    if (levelNum > count)
        return static_cast<std::size_t>(engine::Random::Range(count > 10 ? count - 10 : 0, count));
    if (levelNum <= 0) return 0;
    // Level 1 becomes index 0, and level 25 of 25 becomes index 24.
    return static_cast<std::size_t>(levelNum - 1);
}

}  // namespace

SpawnConfig GameParametersXML::Load(const std::string& path, int levelNum) {
    engine::Log("Load");
    if (path.empty()) {
        const ResourceConfigScript* resources = GameApp::GetInstance().GetResourceConfig();
        if (!resources || !resources->configXml) {
            engine::Log(
                "GameParametersXML: no configuration text on \"ResourceConfig\", the spawn table is empty");
            // Empty text still goes through LoadFromText, so a missing table ends in the same
            // empty config as a table without levels.
            return LoadFromText({}, levelNum);
        }
        return LoadFromText(resources->configXml->text, levelNum);
    }
    engine::Log("path not null");
    namespace fs = std::filesystem;
    // The two strings are simply joined and no separator is put between them, so one of them has
    // to bring it.
    const fs::path folder = fs::path(engine::Paths::DataRoot() + path);
    std::error_code error;
    // The error code overload keeps a failure from throwing. The code is not looked at, because a
    // folder that could not be made shows up as a file that does not open.
    fs::create_directories(folder, error);
    std::ifstream in(folder / "config.xml", std::ios::binary);
    if (!in) {
        engine::Log(fmt::format("GameParametersXML: {} cannot be read, the spawn table is empty",
                                (folder / "config.xml").string()));
        return LoadFromText({}, levelNum);
    }
    std::stringstream text;
    // An empty file puts the string stream into a failed state, but str() still answers empty
    // text, which is then handled as a table without levels.
    text << in.rdbuf();
    return LoadFromText(text.str(), levelNum);
}

SpawnConfig GameParametersXML::LoadFromText(std::string_view text, int levelNum) {
    SpawnConfig config;
    pugi::xml_document document;
    if (!text.empty()) {
        const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        // Half a table would play levels that were never written; none is plainer.
        if (!parsed) {
            engine::Log(fmt::format("GameParametersXML: the spawn table is not well formed ({} at offset {})",
                                    parsed.description(), static_cast<long long>(parsed.offset)));
            // The parser leaves what it read before the error in the document; without the reset
            // the walk below would find those levels.
            document.reset();
        }
    }
    // Several EnemySpawns blocks share one numbering: after a block of 3 levels, level 4 is the
    // first of the next block. The nodes are handles into the document and must not outlive it.
    std::vector<pugi::xml_node> levels;
    for (const pugi::xml_node spawns : document.child("Config").children("EnemySpawns"))
        for (const pugi::xml_node level : spawns.children("Level"))
            levels.push_back(level);
    // This return also guards ChooseLevel, which needs a level to choose from.
    if (levels.empty()) {
        engine::Log("GameParametersXML: the spawn table has no Level, the battle is won at once");
        return config;
    }

    const std::size_t index = ChooseLevel(levels.size(), levelNum);
    // This logs the index counted from 0, while the message below counts levels from 1.
    engine::Log(fmt::format("levelNum{}", index));
    if (!levels[index].child("Wave"))
        engine::Log(fmt::format(
            "GameParametersXML: level {} has no Wave, the battle is won once no enemy is left", index + 1));
    for (const pugi::xml_node waveNode : levels[index].children("Wave")) {
        // The reference holds only until the next wave is added, as growing the vector may move
        // its elements. The rounds are therefore filled in completely before the loop goes on; the
        // same holds for each round and its enemies.
        Wave& wave = config.Waves().emplace_back(static_cast<float>(ReadWhole(waveNode, "intermission")));
        for (const pugi::xml_node roundNode : waveNode.children("Round")) {
            Round& round =
                wave.Rounds().emplace_back(static_cast<float>(ReadWhole(roundNode, "intermission")));
            for (const pugi::xml_node enemyNode : roundNode.children("Enemy")) {
                const EnemyType kind = ReadKind(enemyNode);
                const SpawnFromType source = ReadSource(enemyNode);
                int count = ReadWhole(enemyNode, "count");
                if (count < 0) {
                    engine::Log(
                        fmt::format("GameParametersXML: Enemy count=\"{}\" is negative, 0 is used", count));
                    count = 0;
                }
                // An entry with count 0 is kept, so a round has one record for each of its Enemy
                // elements.
                round.EnemyInfos().emplace_back(kind, count, source);
            }
        }
    }
    return config;
}

}  // namespace Dreadkin

/*
 * Reads from a JSON file which collision layers meet and puts the result into the physics world.
 * ReadRows turns the names into layer numbers and notes for each row the named layers it omits;
 * LoadLayerTable then separates two layers only if both rows omit each other. The table is
 * replaced once the file has been parsed as an object, so a false answer leaves the one in use as
 * it was.
 */
#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Log.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/ReadFile.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "physics/PhysicsWorldImpl.hpp"

namespace engine {

namespace {

// A settings file is a few lines; anything far larger is not one.
constexpr std::size_t kMaxBytes = 1 << 20;

// The rows of the file: for each named layer that has one, the named layers it leaves out.
struct Rows {
    std::map<std::string, int> layers;       // name → layer
    std::map<int, std::uint32_t> leavesOut;  // layer → bits of the named layers its row omits
    std::map<int, std::string> names;        // layer → name, for the log
};

// Reads "layers" and "meets" in the file's order (the first name of a layer holds); every bad entry is logged
// (named by `file`) and skipped.
Rows ReadRows(const nlohmann::ordered_json& root, const std::string& file) {
    Rows rows;
    const nlohmann::ordered_json* layers = root.contains("layers") ? &root["layers"] : nullptr;
    if (!layers || !layers->is_object()) {
        Log(fmt::format("{}: no \"layers\" object; every layer meets every other", file));
        return rows;
    }
    // Collects the bits of the named layers. Only these can be left out by a row, so a layer
    // without a name goes on meeting the others.
    std::uint32_t named = 0;
    for (const auto& [name, value] : layers->items()) {
        if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 31) {
            Log(fmt::format("{}: layer \"{}\" is not a whole number within 0..31; it is left out", file,
                            name));
            continue;
        }
        const int layer = value.get<int>();
        if (rows.names.count(layer)) {
            Log(fmt::format("{}: layer {} is named both \"{}\" and \"{}\"; \"{}\" is left out", file, layer,
                            rows.names[layer], name, name));
            continue;
        }
        rows.layers[name] = layer;
        rows.names[layer] = name;
        named |= 1u << layer;
    }
    const nlohmann::ordered_json* meets = root.contains("meets") ? &root["meets"] : nullptr;
    if (!meets || !meets->is_object()) {
        Log(fmt::format("{}: no \"meets\" object; every layer meets every other", file));
        return rows;
    }
    for (const auto& [name, list] : meets->items()) {
        auto own = rows.layers.find(name);
        if (own == rows.layers.end()) {
            Log(fmt::format("{}: \"meets\" has a row for \"{}\", which is not a named layer", file, name));
            continue;
        }
        if (!list.is_array()) {
            Log(fmt::format("{}: the row of \"{}\" is not a list of layer names; it meets everything", file,
                            name));
            continue;
        }
        std::uint32_t met = 0;
        for (const nlohmann::ordered_json& entry : list) {
            // An entry that is not a string is treated like an unknown name. A name listed twice
            // sets the same bit again, to no effect.
            auto other = entry.is_string() ? rows.layers.find(entry.get<std::string>()) : rows.layers.end();
            if (other == rows.layers.end()) {
                Log(fmt::format("{}: the row of \"{}\" lists {}, which is not a named layer", file, name,
                                entry.dump()));
                continue;
            }
            met |= 1u << other->second;
        }
        // With layers 1, 2 and 3 named, named is 0b1110. A row of layer 1 that lists only layer 2
        // gives met 0b0100 and leaves out 0b1010, that is layer 3 and layer 1 itself.
        rows.leavesOut[own->second] = named & ~met;
    }
    return rows;
}

}  // namespace

bool PhysicsWorld::LoadLayerTable(std::string_view relativePath) {
    const std::string file = std::filesystem::path(relativePath).filename().string();
    std::optional<std::string> path = impl_->runtime.resources().FindFile(relativePath);
    if (!path) {
        Log(fmt::format("{}: not found; every layer meets every other", relativePath));
        return false;
    }
    ReadResult read = ReadFileAtMost(*path, kMaxBytes);
    if (!read) {
        Log(fmt::format("{}; every layer meets every other", read.message));
        return false;
    }
    // The false turns exceptions off: broken JSON comes back as a discarded value, which the next
    // test catches.
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(read.bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log(fmt::format("{}: not a JSON object; every layer meets every other", file));
        return false;
    }
    const Rows rows = ReadRows(root, file);

    // Starts from a default table and only clears bits, so nothing of an earlier table carries
    // over.
    LayerTable table;
    for (const auto& [layer, leftOut] : rows.leavesOut) {
        for (int other = 0; other < 32; ++other) {
            if (!((leftOut >> other) & 1u)) continue;
            auto back = rows.leavesOut.find(other);
            // A layer without a row omits nothing. If row 1 leaves out 3 but row 3 lists 1, both
            // is false and the two go on meeting. For a layer that omits itself, back is its own
            // row, so the test holds.
            const bool both = back != rows.leavesOut.end() && ((back->second >> layer) & 1u);
            if (!both) {
                // Only this row leaves the other out, so this is the one place it is seen.
                Log(
                    fmt::format("{}: the row of \"{}\" leaves out \"{}\" but the row of \"{}\" does not; "
                                "they meet",
                                file, rows.names.at(layer), rows.names.at(other), rows.names.at(other)));
                continue;
            }
            // Clears one direction only; the loop comes to the pair again from the other row and
            // clears its mirror, which keeps the table symmetric.
            table.rows[static_cast<std::size_t>(layer)] &= ~(1u << other);
        }
    }
    impl_->layers = table;
    // Pairs formed under the old table have to be dropped and found anew.
    impl_->RefilterAll();
    return true;
}

}  // namespace engine

#include "engine/Settings.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.hpp"
#include "engine/HeldFolder.hpp"
#include "engine/Log.hpp"
#include "engine/ReadFile.hpp"
#include "engine/Runtime.hpp"

namespace engine {

namespace {
// A value the store could not have written is a sign of a damaged file, not something to narrow.
bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const std::int64_t v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}
bool FitsFloat(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<double>()) &&
           std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}
}  // namespace

// The file is JSON: {"ints": {...}, "floats": {...}, "strings": {...}}.
SettingsStore::SettingsStore(std::shared_ptr<const HeldFolder> folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)), filePath_(folder_->PathOf(fileName_)) {
    LoadFile();
}

SettingsStore::SettingsStore(const std::string& filePath) {
    const std::filesystem::path path(filePath);
    const std::string parent = path.parent_path().empty() ? std::string(1, '.') : path.parent_path().string();
    folder_ = std::make_shared<const HeldFolder>(HeldFolder::Open(parent));
    fileName_ = path.filename().string();
    filePath_ = filePath;
    LoadFile();
}

void SettingsStore::LoadFile() {
    ReadResult file = ReadFileAtMostIn(*folder_, fileName_, kMaxFileBytes);
    if (file.status == ReadStatus::Missing) {
        Log("Settings: no settings file yet, starting empty");
        return;
    }
    if (!file) {
        Log(fmt::format("Settings: {}, starting empty", file.message));
        // What cannot be read is not known to be damaged: it is left as it is. One too large to be the
        // store's own is damaged like one that does not parse.
        refused_ = file.status == ReadStatus::TooLarge ? Refused::Damaged : Refused::Unreadable;
        // Nothing to write over it until something is set.
        if (refused_ == Refused::Unreadable) unsaved_ = false;
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(file.bytes, nullptr, false);
    if (!doc.is_object()) {
        Log("Settings: the settings file is corrupt, starting empty");
        refused_ = Refused::Damaged;
        return;
    }
    // One bad entry costs only itself.
    for (const char* section : {"ints", "floats", "strings"}) {
        if (!doc.contains(section)) continue;
        const auto& entries = doc[section];
        if (!entries.is_object()) {
            Log(fmt::format("Settings: skipped \"{}\", which is not a table", section));
            continue;
        }
        for (const auto& [key, value] : entries.items()) {
            if (section[0] == 'i' && FitsInt(value))
                values_[key] = value.get<int>();
            else if (section[0] == 'f' && FitsFloat(value))
                values_[key] = value.get<float>();
            else if (section[0] == 's' && value.is_string())
                values_[key] = value.get<std::string>();
            else
                Log(fmt::format(
                    "Settings: skipped the entry \"{}\" of \"{}\", a value the store never writes",
                    Printable(key), section));
        }
    }
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
}

std::string SettingsStore::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    unsaved_ = true;
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
    unsaved_ = true;
}
void SettingsStore::SetString(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
    unsaved_ = true;
}
bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}
void SettingsStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    unsaved_ = true;
}
void SettingsStore::DeleteAll() {
    values_.clear();
    unsaved_ = true;
}

namespace {
// The float as the double its shortest text reads as (0.1f as 0.1, not 0.10000000149011612), which
// narrows back to the same float: the file keeps the length the player's values had.
double ShortestWidened(float value) {
    const std::string text = fmt::format("{}", value);
    double shortest = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shortest);
    // Near the largest float the shortest text lies past it, where the reader takes no float.
    if (error != std::errc() || end != text.data() + text.size() || static_cast<float>(shortest) != value ||
        std::fabs(shortest) > std::numeric_limits<float>::max())
        return value;
    return shortest;
}
}  // namespace

bool SettingsStore::Save() const {
    if (filePath_.empty() || !unsaved_) return true;
    nlohmann::json doc = {{"ints", nlohmann::json::object()},
                          {"floats", nlohmann::json::object()},
                          {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            doc["ints"][key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            doc["floats"][key] = ShortestWidened(*f);
        else
            doc["strings"][key] = std::get<std::string>(value);
    }
    // Compact: a file near the limit, read and written back indented, would grow past what the next
    // start reads. What is still too large is not written, as the next start would discard it.
    const std::string text = doc.dump();
    // Tried again (at the latest by the game's end), the same content failing the same way is not
    // reported a second time; it stays unsaved, for a cause that has gone by then.
    auto fail = [&](const std::string& line) {
        if (line != failedLine_ || text != failedText_) LogFailedWrite(line);
        failedLine_ = line;
        failedText_ = text;
        return false;
    };
    if (refused_ == Refused::Unreadable)
        return fail(
            fmt::format("Settings: {} could not be read, so it is not replaced", PrintablePath(filePath_)));
    if (text.size() > kMaxFileBytes) {
        return fail(
            fmt::format("Settings: the settings take {} bytes, more than the {} of a settings file, "
                        "so {} is not written",
                        text.size(), kMaxFileBytes, PrintablePath(filePath_)));
    }
    // The bytes of a file that did not read are kept before anything replaces them.
    if (refused_ == Refused::Damaged) {
        const std::string kept = KeepFileAsideIn(*folder_, fileName_, ".damaged");
        if (kept.empty()) {
            return fail(
                fmt::format("Settings: the unreadable {} could not be kept aside, so it is not replaced",
                            PrintablePath(filePath_)));
        }
        Log(fmt::format("Settings: the unreadable settings file is kept as {}", PrintablePath(kept)));
        refused_ = Refused::No;
    }
    if (WriteOutcome written = WriteFileAtomicallyIn(*folder_, fileName_, text); !written) {
        return fail(fmt::format("Settings: {}", written.message));
    }
    unsaved_ = false;
    failedLine_.clear();
    failedText_.clear();
    return true;
}

namespace Settings {
int GetInt(std::string_view key, int fallback) {
    return Runtime::Current().settings().GetInt(key, fallback);
}
float GetFloat(std::string_view key, float fallback) {
    return Runtime::Current().settings().GetFloat(key, fallback);
}
std::string GetString(std::string_view key, const std::string& fallback) {
    return Runtime::Current().settings().GetString(key, fallback);
}
void SetInt(std::string_view key, int value) {
    Runtime::Current().settings().SetInt(key, value);
}
void SetFloat(std::string_view key, float value) {
    Runtime::Current().settings().SetFloat(key, value);
}
void SetString(std::string_view key, std::string value) {
    Runtime::Current().settings().SetString(key, std::move(value));
}
bool HasKey(std::string_view key) {
    return Runtime::Current().settings().HasKey(key);
}
void DeleteKey(std::string_view key) {
    Runtime::Current().settings().DeleteKey(key);
}
bool Save() {
    return Runtime::Current().settings().Save();
}
}  // namespace Settings

}  // namespace engine

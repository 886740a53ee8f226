#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class HeldFolder;

// Ints, floats and strings by key. Kept in memory; written to a file in the persistent data folder
// on Save (and by the runtime at exit) with WriteFileAtomicallyIn.
class SettingsStore {
public:
    // A larger settings file is refused like a corrupt one.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // The file's name in the persistent data folder.
    static constexpr const char* kFileName = "settings.json";

    // Kept in memory only.
    SettingsStore() = default;
    // The file `fileName` in `folder`, read now and written there however the folder's name changes.
    SettingsStore(std::shared_ptr<const HeldFolder> folder, std::string fileName);
    // The file at `filePath`, its folder held from now on.
    explicit SettingsStore(const std::string& filePath);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file when anything changed since the last write. An entry of the file that the store
    // could not have written was skipped (logged); a file that did not read at all is first kept aside
    // ("settings.json.damaged", ".damaged2", ...). False, reported with LogFailedWrite, when the file
    // could not be written, or when the file there could not be read or kept aside: it stays whole. The
    // same content failing the same way again is not reported again.
    bool Save() const;
    const std::string& filePath() const { return filePath_; }

private:
    void LoadFile();
    using Value = std::variant<int, float, std::string>;
    // Why the file found at the start was not read: damaged (kept aside, then replaced) or unreadable
    // (permission denied, not a regular file: never replaced).
    enum class Refused { No, Damaged, Unreadable };
    std::shared_ptr<const HeldFolder> folder_;
    std::string fileName_;
    std::string filePath_;  // the folder's path and the name, for messages; empty in memory only
    std::map<std::string, Value, std::less<>> values_;
    mutable Refused refused_ = Refused::No;
    mutable bool unsaved_ = true;  // a first Save always writes
    // The last failure reported, and the content it was for.
    mutable std::string failedLine_;
    mutable std::string failedText_;
};

namespace Settings {
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, const std::string& fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
bool Save();
}  // namespace Settings

}  // namespace engine

#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Ints, floats and strings by key. Kept in memory; written to a file in the persistent data folder
// on Save (and by the runtime at exit) with WriteFileAtomically.
class SettingsStore {
public:
    // A larger settings file is refused like a corrupt one.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    SettingsStore() = default;
    explicit SettingsStore(std::string filePath);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // False (with a log line) when the file could not be written; the old file stays whole.
    bool Save() const;
    const std::string& filePath() const { return filePath_; }

private:
    void LoadFile();
    using Value = std::variant<int, float, std::string>;
    std::string filePath_;
    std::map<std::string, Value, std::less<>> values_;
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

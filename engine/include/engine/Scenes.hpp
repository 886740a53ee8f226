#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// Scenes by name, each with a builder; the build index is the order of registration from 0.
class SceneManager {
public:
    using Builder = std::function<void(Runtime&)>;

    void Register(std::string name, Builder builder);
    // A scene read from "scenes/<name>.json" under the asset roots when it loads.
    void RegisterFile(std::string name);
    bool Has(std::string_view name) const;
    std::optional<int> IndexOf(std::string_view name) const;
    const std::string& NameAt(int index) const;
    int count() const { return static_cast<int>(scenes_.size()); }

    // Deferred to the end of the frame; an unknown name is logged and ignored. The last request wins.
    void Load(std::string_view name);
    void Load(int buildIndex);
    bool loadPending() const { return pending_ >= 0; }

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const { return activeIndex_; }

private:
    friend class Runtime;
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> scenes_;
    int pending_ = -1;
    std::string activeName_;
    int activeIndex_ = -1;
};

namespace Scenes {
void Load(std::string_view name);
void Load(int buildIndex);
const std::string& ActiveName();
int ActiveIndex();
}  // namespace Scenes

}  // namespace engine

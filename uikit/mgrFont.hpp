#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "uikit/Font.hpp"

// Loads each bitmap font once by name: the material "<name>_M" and the description text "<name>_cfg".
// Fonts stay for the life of the runtime they came from; a name that failed is tried again on every call.
class mgrFont {
public:
    static mgrFont& Instance();

    // Null, with a log line, when the material or the description is missing or the description is bad.
    Font* getFont(const std::string& fontName);

private:
    mgrFont() = default;
    static std::unique_ptr<mgrFont> _mgrFontInstance;
    std::unique_ptr<std::unordered_map<std::string, std::unique_ptr<Font>>> _fonts;
    // The runtime whose resources the fonts point at.
    std::uint64_t _runtimeId = 0;
};

#pragma once
#include <string>
#include <string_view>

#include "waves/SpawnConfig.hpp"

namespace Dreadkin {

// Reads one level of the spawn table (the `Level` elements under `Config/EnemySpawns`, counted from 1
// in document order) out of the configuration text. Holds no state.
class GameParametersXML {
public:
    // With no path, the table is the configXml text of the app's ResourceConfigScript; with one, the file
    // "config.xml" in the folder data root + path (created when missing). levelNum counts from 1.
    SpawnConfig Load(const std::string& path, int levelNum);
    // What Load does once it has the text.
    SpawnConfig LoadFromText(std::string_view text, int levelNum);
};

}  // namespace Dreadkin

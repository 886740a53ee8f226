// Feeds arbitrary text to the sectioned configuration reader; what it reads must write out as text that
// reads back to the same configuration.
#include <cstdint>
#include <string_view>

#include "uikit/Configure.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Configure configure;
    configure.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const Configure::Section& section : configure.Sections())
        for (const Configure::Value& value : section.values) {
            configure.GetSingle(section.section, value.key);
            for (int i = -1; i <= configure.CountArray(section.section, value.key); ++i)
                configure.GetArray(section.section, value.key, i);
            for (int i = -1; i <= configure.CountArray2(section.section, value.key); ++i)
                for (int j = -1; j <= configure.CountArray2(section.section, value.key, i); ++j)
                    configure.GetArray2(section.section, value.key, i, j);
        }
    const std::string written = configure.Save();
    Configure again;
    again.Load(written);
    if (again.Save() != written) __builtin_trap();
    return 0;
}

#include "GameProcess.hpp"

#include <array>
#include <cstdio>
#include <memory>

namespace test_support {

std::string RunGameExecutable(const std::string& buildDir, const std::string& arguments) {
    const std::string command = buildDir + "/app/dreadkin " + arguments + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    return out;
}

}  // namespace test_support

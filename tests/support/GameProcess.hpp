#pragma once
#include <string>

namespace test_support {

// Runs the game executable built in `buildDir` with `arguments` (already quoted for the shell) and
// answers what it printed to standard output; empty when it could not be run.
std::string RunGameExecutable(const std::string& buildDir, const std::string& arguments);

}  // namespace test_support

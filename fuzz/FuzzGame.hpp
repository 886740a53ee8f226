#pragma once
#include <string>

namespace fuzz_support {

// One quiet engine runtime and a GameApp that has read the shipped configuration, made on first use
// and kept for the whole run.
void StartGameOnce();
std::string ShippedConfigText();

}  // namespace fuzz_support

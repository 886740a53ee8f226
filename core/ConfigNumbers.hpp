#pragma once
#include <optional>
#include <string_view>

namespace Dreadkin {

// How the configuration text writes a number: decimal digits with an optional sign (a decimal may have
// a point and an exponent), blanks around it allowed. Empty for anything else, for a whole number that
// does not fit 32 bits and for a decimal that is not a finite float. The readers and the start-up check
// read numbers only through these, so that what the check passes is what the game reads.
std::optional<int> ParseConfigWhole(std::string_view text);
std::optional<float> ParseConfigDecimal(std::string_view text);

}  // namespace Dreadkin

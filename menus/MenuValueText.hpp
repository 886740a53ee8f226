#pragma once
#include <string>

// A weapon value as the armoury writes it: cut to 4 significant figures, in the shortest decimal form
// ("0.15", "123").
std::string MenuValueText(float value);

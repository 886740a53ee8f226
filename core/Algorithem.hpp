#pragma once
#include <utility>
#include <vector>

#include "engine/Random.hpp"

namespace Dreadkin {

class Algorithem {
public:
    // Swaps each element with one at a random index from its own to the last.
    template <class T>
    static void RandomSort(std::vector<T>& array) {
        const int count = static_cast<int>(array.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
        }
    }
};

}  // namespace Dreadkin

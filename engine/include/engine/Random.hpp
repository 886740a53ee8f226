#pragma once
#include <cstdint>

#include "engine/Math.hpp"

namespace engine {

// The one seeded generator. Its sequence depends only on the seed, on every platform.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 0) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextU32();
    // Integers in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Floats in [min, max], the top included.
    float Range(float min, float max);
    float Value();  // [0, 1]
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();

private:
    std::uint64_t state_[2] = {0, 0};
};

namespace Random {
int Range(int min, int maxExclusive);
float Range(float min, float max);
float Value();
Vec3 InsideUnitSphere();
Vec2 InsideUnitCircle();
void Seed(std::uint32_t seed);
}  // namespace Random

}  // namespace engine

/*
 * Produces repeatable random numbers: every draw goes through NextU32, which steps two 64-bit
 * words of state that Seed fills. The free functions share the one source of the current Runtime,
 * so an added, dropped or reordered draw shifts all later results for the same seed.
 */
#include "engine/Random.hpp"

#include "engine/Runtime.hpp"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

// xorshift128+ seeded by splitmix64: small, fast and the same everywhere, unlike the standard
// library's distributions whose output differs between implementations.
void RandomSource::Seed(std::uint32_t seed) {
    std::uint64_t x = seed;
    // Each call advances x, so the two words come from different inputs. SplitMix maps different
    // inputs to different outputs, so they cannot both be zero, a state xorshift would never
    // leave.
    state_[0] = SplitMix(x);
    state_[1] = SplitMix(x);
}

std::uint32_t RandomSource::NextU32() {
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<std::uint32_t>((state_[1] + s0) >> 32);
}

int RandomSource::Range(int min, int maxExclusive) {
    // An empty or reversed range gives min and uses up no draw.
    if (maxExclusive <= min) return min;
    // Widened first, as the distance between two ints may not fit in an int. The draw is then
    // scaled: for 10 to 20, a draw of 2^31 times 10, shifted right by 32, is 5, giving 15.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

// Both ends can occur: the largest draw gives exactly 1.
float RandomSource::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

// Points of the cube outside the sphere are thrown away, which keeps the spread even; the number
// of draws used therefore varies.
Vec3 RandomSource::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (Vector3::SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vec2 RandomSource::InsideUnitCircle() {
    for (;;) {
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

namespace Random {
int Range(int min, int maxExclusive) { return Runtime::Current().random().Range(min, maxExclusive); }
float Range(float min, float max) { return Runtime::Current().random().Range(min, max); }
float Value() { return Runtime::Current().random().Value(); }
Vec3 InsideUnitSphere() { return Runtime::Current().random().InsideUnitSphere(); }
Vec2 InsideUnitCircle() { return Runtime::Current().random().InsideUnitCircle(); }
void Seed(std::uint32_t seed) { Runtime::Current().random().Seed(seed); }
}  // namespace Random

}  // namespace engine

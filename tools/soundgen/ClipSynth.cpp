/*
 * Turns a clip's name and length into mono float samples. KindOf picks one of five recipes from
 * the name, and Synthesize sizes the buffer, runs that recipe over it, fades the ends and then
 * limits the peak. The recipe draws from a single Noise seeded by the name, so the order and
 * number of draws are part of the sound: an added or moved draw changes what follows it. Recipes
 * may exceed full scale, because the limiting comes last.
 */
#include "ClipSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The highest peak of a clip: a little under full scale, which a 16-bit sample cannot pass.
constexpr float kCeiling = 0.95f;

bool EndsWith(std::string_view text, std::string_view end) {
    // The length test must come first: with a shorter text the unsigned subtraction would wrap and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool StartsWith(std::string_view text, std::string_view start) {
    // substr stops at the end of a shorter text, which then simply compares unequal.
    return text.substr(0, start.size()) == start;
}

// A small generator seeded by the clip's name.
class Noise {
public:
    explicit Noise(std::string_view name) {
        std::uint64_t h = 1469598103934665603ull;
        for (char c : name)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // Zero is replaced because the shifts and xors in Next would keep a zero state at zero for
        // good.
        state_ = h ? h : 1;
    }
    // Evenly in 0..1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The upper 53 bits over 2^53 fit a double exactly, so 1 itself is never reached.
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }
    double White() { return Next() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

// One-pole low-pass filter.
class LowPass {
public:
    // The share of the gap to the input closed per sample: a cutoff of 900 Hz at 22050 gives about
    // 0.23. The filter remembers its last output, so samples must be fed in time order.
    LowPass(double cutoff, int rate) : a_(1.0 - std::exp(-2.0 * kPi * cutoff / rate)) {}
    double operator()(double x) { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0.0;
};

void Shot(std::vector<float>& out, Noise& noise, int rate) {
    // A fifth of the clip's length, so the crack has mostly died by the end: 1 s gives 0.2, while
    // 0.1 s is raised to 0.025 and 2 s is held at 0.25.
    const double decay = std::clamp(out.size() / static_cast<double>(rate) / 5.0, 0.025, 0.25);
    const double thump = noise.Between(55.0, 140.0);
    LowPass body(noise.Between(1800.0, 6000.0), rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double crack = body(noise.White()) * std::exp(-t / decay);
        const double boom = std::sin(2.0 * kPi * thump * t) * std::exp(-t / 0.06);
        out[i] = static_cast<float>(0.75 * crack + 0.45 * boom);
    }
}

void Step(std::vector<float>& out, Noise& noise, int rate) {
    LowPass soft(noise.Between(350.0, 900.0), rate);
    const double pitch = noise.Between(45.0, 95.0);
    // Heel, then toe a little later and softer.
    const double hits[2][2] = {{0.0, 1.0}, {noise.Between(0.06, 0.12), 0.55}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0.0;
        for (const auto& hit : hits) {
            const double s = t - hit[0];
            // Before its start a hit must be skipped, as the exponential would grow instead of
            // decay: 0.1 s early it would already be about 55.
            if (s < 0.0) continue;
            v += hit[1] * std::exp(-s / 0.025) *
                 (0.6 * std::sin(2.0 * kPi * pitch * s) + 1.6 * soft(noise.White()));
        }
        out[i] = static_cast<float>(0.5 * v);
    }
}

void Groan(std::vector<float>& out, std::string_view name, Noise& noise, int rate) {
    const double seconds = static_cast<double>(out.size()) / rate;
    const double base = noise.Between(65.0, 150.0);
    // Dying sinks, shouting rises, the rest wavers.
    const double glide = EndsWith(name, "_dead") ? -0.45 : EndsWith(name, "_shout") ? 0.25 : 0.0;
    const double loud = EndsWith(name, "_shout") ? 0.8 : 0.6;
    const double wobble = noise.Between(3.0, 7.0);
    LowPass throat(noise.Between(700.0, 1500.0), rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double along = t / seconds;
        const double frequency =
            base * (1.0 + glide * along) * (1.0 + 0.04 * std::sin(2.0 * kPi * wobble * t));
        // Phase is summed in cycles because the frequency changes from sample to sample;
        // multiplying the current frequency by t would make the pitch jump around.
        phase += frequency / rate;
        const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        // Rises over the first 0.08 s and falls over the last 30 percent, whichever factors are
        // below 1 multiplying together.
        const double envelope = std::min(1.0, t / 0.08) * std::min(1.0, (1.0 - along) / 0.3);
        out[i] = static_cast<float>(loud * envelope * throat(0.8 * saw + 0.25 * noise.White()) * 1.6);
    }
}

// Two seconds a bar, a chord a bar (A minor, F, C, G): a bass note on each beat and the chord's notes in
// eighths above, each note dying away inside its own time, so that the end joins the start.
void Music(std::vector<float>& out, Noise& noise, int rate) {
    static const double chords[4][3] = {
        {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 261.63, 329.63}, {196.0, 246.94, 293.66}};
    const double detune = noise.Between(0.995, 1.005);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // At t = 5.3 this is bar 2, 0.3 s into a beat and 0.05 s into eighth 5, which plays chord
        // note 5 % 3 = 2, an octave up at about 659 Hz.
        const int bar = static_cast<int>(t / 2.0) % 4;
        const double beatTime = std::fmod(t, 0.5);
        const double eighthTime = std::fmod(t, 0.25);
        const int eighth = static_cast<int>(std::fmod(t, 2.0) / 0.25);
        const double bass = chords[bar][0] / 2.0 * detune;
        const double note = chords[bar][eighth % 3] * 2.0 * detune;
        const double b = std::sin(2.0 * kPi * bass * beatTime) * std::exp(-beatTime / 0.18);
        // The arcsine of a sine is a triangle wave, and dividing by half pi brings it back to
        // -1..1. Using the time within the eighth starts each note at phase zero.
        const double n =
            std::asin(std::sin(2.0 * kPi * note * eighthTime)) / (kPi / 2.0) * std::exp(-eighthTime / 0.07);
        out[i] = static_cast<float>(0.35 * b + 0.2 * n);
    }
}

void Cue(std::vector<float>& out, std::string_view name, Noise& noise, int rate) {
    const bool falling =
        name.find("Dead") != std::string_view::npos || name.find("Lose") != std::string_view::npos;
    const double root = noise.Between(330.0, 660.0);
    // A root of 400 Hz gives 400, 504, 600 when rising and 400, 336, 268 when falling.
    const double steps[3] = {1.0, falling ? 0.84 : 1.26, falling ? 0.67 : 1.5};
    const double part = static_cast<double>(out.size()) / rate / 3.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The cap keeps k inside steps even if rounding puts the last sample at the end of the
        // third part.
        const int k = std::min(2, static_cast<int>(t / part));
        const double s = t - k * part;
        out[i] = static_cast<float>(0.45 * std::sin(2.0 * kPi * root * steps[k] * s) *
                                    std::exp(-s / (part * 0.6)));
    }
}

}  // namespace

ClipKind KindOf(std::string_view name) {
    if (StartsWith(name, "Shot_")) return ClipKind::Shot;
    // Tested before the enemy prefixes, so "zombie_walk" is a footfall and not a groan.
    if (EndsWith(name, "_walk") || EndsWith(name, "_Walk")) return ClipKind::Step;
    if (EndsWith(name, "_Music")) return ClipKind::Music;
    for (std::string_view enemy : {"zombie_", "nurse_", "boomer_", "swat_", "hunter_", "tank_"})
        if (StartsWith(name, enemy)) return ClipKind::Groan;
    return ClipKind::Cue;
}

std::vector<float> Synthesize(std::string_view name, float seconds, int rate) {
    // A negative length gives an empty clip, which passes through the recipes, fade and peak
    // search untouched.
    std::vector<float> out(
        static_cast<std::size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * rate))), 0.0f);
    Noise noise(name);
    const ClipKind kind = KindOf(name);
    switch (kind) {
        case ClipKind::Shot:
            Shot(out, noise, rate);
            break;
        case ClipKind::Step:
            Step(out, noise, rate);
            break;
        case ClipKind::Groan:
            Groan(out, name, noise, rate);
            break;
        case ClipKind::Music:
            Music(out, noise, rate);
            break;
        case ClipKind::Cue:
            Cue(out, name, noise, rate);
            break;
    }
    // A few milliseconds of fade at both ends keep a clip from clicking; the loop of music needs none.
    const std::size_t fade =
        kind == ClipKind::Music ? 0 : std::min(out.size() / 2, static_cast<std::size_t>(rate / 200));
    // At 22050 this covers 110 samples, or half of a shorter clip so that the two ramps don't
    // overlap. The gain starts at 0, silencing the outermost samples.
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    // A voice that peaks past the ceiling is turned down as a whole: cut off at full scale, a shout
    // buzzed for hundreds of samples.
    float peak = 0.0f;
    for (const float v : out)
        peak = std::max(peak, std::fabs(v));
    // Quieter clips keep their level; a peak of 1.2 scales every sample by about 0.79.
    if (peak > kCeiling)
        for (float& v : out)
            v *= kCeiling / peak;
    return out;
}

}  // namespace soundgen

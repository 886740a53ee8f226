#pragma once
#include <string_view>
#include <vector>

namespace soundgen {

// What a clip sounds like, told from its name: "Shot_..." a gunshot, "..._walk" a footfall, "..._Music" a
// loop of music, "zombie_..." (and the other enemies' sounds) a groan; anything else a short signal tune.
enum class ClipKind { Shot, Step, Groan, Music, Cue };
ClipKind KindOf(std::string_view name);

// A stand-in sound of `seconds` at `rate` samples per second, mono, peaking at most 0.95, inside full
// scale. The name seeds the variations, so that every clip sounds a little different from the others of
// its kind and the same on every build.
std::vector<float> Synthesize(std::string_view name, float seconds, int rate);

}  // namespace soundgen

/*
 * Makes AudioSource available to content by name and ties its content keys to the members of the
 * same names, with no custom parsing for this kind.
 */
#include "content/EngineKinds.hpp"
#include "engine/Audio.hpp"
#include "engine/Content.hpp"

namespace engine {

void RegisterAudioKinds(ComponentKinds& kinds) {
    kinds.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("bypassEffects", &AudioSource::bypassEffects);
}

}  // namespace engine

#pragma once
#include <string>

#include "engine/Behaviour.hpp"

namespace engine {
class AudioClip;
}

// Plays music and sounds from named clips as child objects, while the player's switches
// (OptionsInterface) allow: music loops on a child "AudioMusic::<clip>" until StopMusic; a sound plays
// once on a child "AudioSound::<clip>" that goes when the clip has played.
class AudioManager : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    // Puts its object at the origin with no rotation.
    void Awake() override;

    // The clip of that name, or null.
    engine::AudioClip* LoadMusic(const std::string& name);
    engine::AudioClip* LoadSound(const std::string& name);
    // A missing clip plays nothing.
    void PlayMusic(const std::string& name);
    void PlaySound(const std::string& name);
    // Destroys every music child, at the end of the frame.
    void StopMusic();

private:
    engine::Object* PlayOnChild(const std::string& prefix, engine::AudioClip& clip, bool loop);
};

/*
 * Each request to play becomes a new child object with its own AudioSource, so several clips can
 * play at once. No list of playing clips is kept: the child's name, prefix plus clip name, is the
 * only record, and StopMusic finds its targets by it. The music and sound switches are read only
 * when playing starts.
 */
#include "uikit/AudioManager.hpp"

#include <vector>

#include "engine/Audio.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "uikit/OptionsInterface.hpp"

namespace {
constexpr const char* kMusicPrefix = "AudioMusic::";
constexpr const char* kSoundPrefix = "AudioSound::";
}  // namespace

void AudioManager::Awake() {
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(engine::Quaternion::Identity);
}

engine::AudioClip* AudioManager::LoadMusic(const std::string& name) {
    return engine::Resources::GetClip(name);
}

engine::AudioClip* AudioManager::LoadSound(const std::string& name) {
    return engine::Resources::GetClip(name);
}

engine::Object* AudioManager::PlayOnChild(const std::string& prefix, engine::AudioClip& clip, bool loop) {
    engine::Object* child = engine::Object::Create(prefix + clip.name());
    child->transform().SetParent(&transform(), false);
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = &clip;
    source->loop = loop;
    // Play below is the one start, made after clip and loop are set.
    source->playOnAwake = false;
    source->Play();
    return child;
}

void AudioManager::PlayMusic(const std::string& name) {
    if (!OptionsInterface::IsOpenMusic()) return;
    if (engine::AudioClip* clip = LoadMusic(name)) PlayOnChild(kMusicPrefix, *clip, true);
}

void AudioManager::PlaySound(const std::string& name) {
    if (!OptionsInterface::IsOpenSound()) return;
    engine::AudioClip* clip = LoadSound(name);
    if (!clip) return;
    // The child outlives this call by the clip's length, so the sound is not cut off.
    engine::Object::Destroy(PlayOnChild(kSoundPrefix, *clip, false), clip->length());
}

void AudioManager::StopMusic() {
    // Collected first, so that no child is destroyed while children() is being walked.
    std::vector<engine::Object*> music;
    for (engine::Transform* child : transform().children())
        if (child->object().name().starts_with(kMusicPrefix)) music.push_back(&child->object());
    for (engine::Object* object : music)
        engine::Object::Destroy(object);
}

/*
 * Plays sounds by name from a table of audio sources, or directly from a given source, and does
 * nothing while the game state has sound off.
 */
#include "core/AudioPlayer.hpp"

#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Audio.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace Dreadkin {

namespace {
bool SoundOn() {
    return GameApp::GetInstance().GetGameState().MusicOn();
}
}  // namespace

void AudioPlayer::AddAudio(engine::Transform* folderTrans, const std::string& name) {
    if (!folderTrans) return;
    engine::Transform* child = folderTrans->Find(name);
    // A child without an AudioSource still takes the name; PlayAudio then skips it.
    if (!child || audioTable.count(name)) return;
    audioTable[name] = AudioInfo{child->object().GetComponent<engine::AudioSource>(), 0.0f};
}

void AudioPlayer::PlayAudio(std::string_view name) {
    if (!SoundOn()) return;
    auto it = audioTable.find(name);
    if (it == audioTable.end()) return;
    AudioInfo& info = it->second;
    engine::AudioSource* source = info.audio.get();
    if (!source || !source->clip) return;
    const float now = engine::Time::Now();
    // A clip of 2 seconds started at 10.0 restarts only once the time is past 12.0; earlier
    // requests are dropped, not queued.
    if (source->clip->length() < now - info.lastPlayingTime) {
        source->Play();
        info.lastPlayingTime = now;
    }
}

void AudioPlayer::PlayAudio(engine::AudioSource* audio) {
    if (audio && audio->clip && SoundOn()) audio->Play();
}

}  // namespace Dreadkin

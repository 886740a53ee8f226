#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/Handle.hpp"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace Dreadkin {

struct AudioInfo {
    engine::Handle<engine::AudioSource> audio;  // may be empty
    float lastPlayingTime = 0.0f;
};

// Named sounds from a folder of sound sources, played only while sound is on and not restarted
// while the same sound still plays.
class AudioPlayer {
public:
    AudioPlayer() = default;
    // Adds the folder's child of that name; a missing folder or child, or a known name, changes nothing.
    void AddAudio(engine::Transform* folderTrans, const std::string& name);
    void PlayAudio(std::string_view name);
    static void PlayAudio(engine::AudioSource* audio);

private:
    std::map<std::string, AudioInfo, std::less<>> audioTable;
};

}  // namespace Dreadkin

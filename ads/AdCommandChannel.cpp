/*
 * Keeps the ad command as an integer in the settings store, 0 when unset.
 */
#include "ads/AdCommandChannel.hpp"

#include "engine/Settings.hpp"

namespace AdCommandChannel {

int Read() {
    return engine::Settings::GetInt(AdKeys::kCommand, 0);
}

void Write(int command) {
    engine::Settings::SetInt(AdKeys::kCommand, command);
}

}  // namespace AdCommandChannel

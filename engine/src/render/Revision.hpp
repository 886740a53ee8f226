#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

// One counter for meshes and textures: a revision is never handed out twice in a process.
inline std::uint64_t NextContentRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace engine

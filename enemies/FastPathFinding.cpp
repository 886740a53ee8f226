/*
 * Answers every request with nothing: no path, no way point and HavePath() false, so clearing or
 * popping has nothing to change.
 */
#include "enemies/FastPathFinding.hpp"

namespace Dreadkin {

const PathStack* FastPathFinding::FindPath(const engine::Vec3&, const engine::Vec3&) {
    return nullptr;
}
engine::Transform* FastPathFinding::GetNextWayPoint(const engine::Vec3&, const engine::Vec3&) {
    return nullptr;
}
void FastPathFinding::ClearPath() {}
bool FastPathFinding::HavePath() const {
    return false;
}
void FastPathFinding::PopNode() {}

}  // namespace Dreadkin

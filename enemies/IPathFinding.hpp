#pragma once
#include <vector>

#include "engine/Handle.hpp"
#include "engine/Math.hpp"

namespace engine {
class Transform;
}

namespace Dreadkin {

// A path as a stack: back() is the top, the next way point to walk to; front() is the goal.
using PathStack = std::vector<engine::Handle<engine::Transform>>;

// An enemy's path finder over the scene's way-point graph.
class IPathFinding {
public:
    virtual ~IPathFinding() = default;
    // Searches a new path and answers it; null when there has never been one.
    virtual const PathStack* FindPath(const engine::Vec3& enemyPos, const engine::Vec3& playerPos) = 0;
    // The way point to walk to now, or null.
    virtual engine::Transform* GetNextWayPoint(const engine::Vec3& enemyPos,
                                               const engine::Vec3& playerPos) = 0;
    virtual void ClearPath() = 0;
    virtual bool HavePath() const = 0;
    // Drops the way point just reached.
    virtual void PopNode() = 0;
};

}  // namespace Dreadkin

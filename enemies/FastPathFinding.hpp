#pragma once
#include "enemies/IPathFinding.hpp"

namespace Dreadkin {

// A path finder that never finds anything: an enemy with it keeps walking toward its last target.
class FastPathFinding : public IPathFinding {
public:
    const PathStack* FindPath(const engine::Vec3& enemyPos, const engine::Vec3& playerPos) override;
    engine::Transform* GetNextWayPoint(const engine::Vec3& enemyPos, const engine::Vec3& playerPos) override;
    void ClearPath() override;
    bool HavePath() const override;
    void PopNode() override;
};

}  // namespace Dreadkin

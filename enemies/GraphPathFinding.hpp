#pragma once
#include <optional>
#include <vector>

#include "enemies/IPathFinding.hpp"
#include "engine/Handle.hpp"

class WayPointScript;

namespace Dreadkin {

class Player;

// The depth-first search over the scene's way points that every enemy gets. The start is the nearest
// way point in clear sight of the enemy, the goal the player's nearest way point. The back-links live
// in the way points and are shared by every enemy, so searches must not overlap (main thread only).
class GraphPathFinding : public IPathFinding {
public:
    // The goal is taken from `player` at every search; null gives no goal ("to null").
    explicit GraphPathFinding(Player* player);

    const PathStack* FindPath(const engine::Vec3& enemyPos, const engine::Vec3& playerPos) override;
    engine::Transform* GetNextWayPoint(const engine::Vec3& enemyPos, const engine::Vec3& playerPos) override;
    void ClearPath() override;
    bool HavePath() const override;
    void PopNode() override;

    // The scene's way points: the objects tagged "WayPoint" that carry the behaviour, in scene order.
    static std::vector<WayPointScript*> SceneWayPoints();
    // The nearest of `wayPoints` that a ray from `from` + 0.5 up toward it reaches without meeting a
    // collider of `layerMask`; the earlier one on a tie; null when none is in sight.
    static WayPointScript* NearestInSight(const std::vector<WayPointScript*>& wayPoints,
                                          const engine::Vec3& from, int layerMask);

    // The chain of back-links from the goal to `from`, start on top; the goal alone when it is not
    // reached. Does not reset the back-links: FindPath does that before it calls this.
    PathStack SearchPath(WayPointScript* from, WayPointScript* to);

private:
    engine::Handle<Player> player;
    std::vector<WayPointScript*> openStack;
    std::vector<WayPointScript*> closeStack;
    std::optional<PathStack> path;  // none until the first search
};

}  // namespace Dreadkin

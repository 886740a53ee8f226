/*
 * Finds a way for an enemy through the linked way points and hands it out one point at a time.
 * FindPath clears the back-links, picks a start and a goal and lets SearchPath fill the links and
 * read them back from the goal. The result is kept as a stack: GetNextWayPoint reads its top,
 * PopNode takes it off, and a new search runs once the stack is empty.
 */
#include "enemies/GraphPathFinding.hpp"

#include <algorithm>

#include "battle/Player.hpp"
#include "battle/WayPointScript.hpp"
#include "core/Constants.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"

namespace Dreadkin {

namespace {

constexpr int kSightMask =
    (1 << PhysicsLayer::WALL) | (1 << PhysicsLayer::FLOOR) | (1 << PhysicsLayer::TRANSPARENT_WALL);
constexpr std::size_t kMaxOpenWayPoints = 100;
constexpr std::size_t kMaxBackLinks = 30;

bool Holds(const std::vector<WayPointScript*>& stack, const WayPointScript* wayPoint) {
    return std::find(stack.begin(), stack.end(), wayPoint) != stack.end();
}

}  // namespace

GraphPathFinding::GraphPathFinding(Player* battlePlayer) : player(battlePlayer) {}

engine::Transform* GraphPathFinding::GetNextWayPoint(const engine::Vec3& enemyPos,
                                                     const engine::Vec3& playerPos) {
    // A kept path is followed to its end even if the player has moved since; ClearPath forces a
    // new search.
    if (path && !path->empty()) return path->back().get();
    const PathStack* found = FindPath(enemyPos, playerPos);
    return found && !found->empty() ? found->back().get() : nullptr;
}

std::vector<WayPointScript*> GraphPathFinding::SceneWayPoints() {
    std::vector<WayPointScript*> wayPoints;
    for (engine::Object* object : engine::Object::FindAllWithTag(TagName::WAYPOINT))
        // An object tagged by mistake without the behaviour is no way point.
        if (auto* wayPoint = object->GetComponent<WayPointScript>()) wayPoints.push_back(wayPoint);
    return wayPoints;
}

WayPointScript* GraphPathFinding::NearestInSight(const std::vector<WayPointScript*>& wayPoints,
                                                 const engine::Vec3& from, int layerMask) {
    WayPointScript* nearest = nullptr;
    float best = 99999.0f;
    const engine::Vec3 eye = from + engine::Vector3::Up * 0.5f;
    for (WayPointScript* wayPoint : wayPoints) {
        const engine::Vec3 toWayPoint = wayPoint->transform().position() - from;
        const float d = engine::Vector3::Magnitude(toWayPoint);
        // The distance test comes first and spares a ray for points that could not win anyway.
        if (d >= best) continue;
        if (!engine::Physics::Raycast(eye, toWayPoint, d, layerMask)) {
            nearest = wayPoint;
            best = d;
        }
    }
    return nearest;
}

const PathStack* GraphPathFinding::FindPath(const engine::Vec3& enemyPos, const engine::Vec3&) {
    const std::vector<WayPointScript*> wayPoints = SceneWayPoints();
    for (WayPointScript* wayPoint : wayPoints)
        wayPoint->parent = nullptr;
    WayPointScript* start = NearestInSight(wayPoints, enemyPos, kSightMask);

    WayPointScript* goal = player ? player->NearestWayPoint() : nullptr;
    // Without a start or a goal the earlier path stays in place and is returned again.
    if (start && goal) path = SearchPath(start, goal);
    if (!goal) engine::Log("to null");
    return path ? &*path : nullptr;
}

PathStack GraphPathFinding::SearchPath(WayPointScript* from, WayPointScript* to) {
    PathStack result;
    if (!from || !to) return result;
    if (from == to) {
        result.emplace_back(&to->transform());
        return result;
    }

    // Way points count as seen while they lie in one of the two stacks, so each is pushed at most
    // once and loops in the graph end.
    openStack.push_back(from);
    while (!openStack.empty()) {
        // The empty result leaves HavePath() false, so the next GetNextWayPoint searches anew.
        if (openStack.size() > kMaxOpenWayPoints) {
            engine::Log("Memeroy Explode! To many nodes in open stack..");
            // Left filled, the stacks would poison the next search's "already seen" test.
            openStack.clear();
            closeStack.clear();
            return result;
        }
        WayPointScript* current = openStack.back();
        openStack.pop_back();
        closeStack.push_back(current);
        for (const engine::Handle<WayPointScript>& link : current->nodes) {
            WayPointScript* neighbour = link.get();
            if (!neighbour) continue;  // a link to an object that is gone or was never a way point
            // The goal is never pushed, so its own links are not followed and no way point gets it
            // as parent.
            if (neighbour == to) {
                // The scan of this way point ends, the search goes on: the goal keeps the parent
                // that lists it last in the expansion order.
                to->parent = current;
                break;
            }
            if (Holds(openStack, neighbour) || Holds(closeStack, neighbour)) continue;
            neighbour->parent = current;
            openStack.push_back(neighbour);
        }
    }
    openStack.clear();
    closeStack.clear();

    result.emplace_back(&to->transform());
    // `from` gets no parent, being in one of the stacks from the first step on, so the walk back
    // stops there. With links from A to B to C the result is C, B, A, and back() is A.
    for (WayPointScript* step = to; WayPointScript* parent = step->parent.get(); step = parent) {
        // Stops at 31 entries, the goal and 30 links; the top is then a point on the way, not the
        // start.
        if (result.size() > kMaxBackLinks) {
            engine::Log("Memeroy Explode! Parent Forever..");
            break;
        }
        result.emplace_back(&parent->transform());
    }
    return result;
}

bool GraphPathFinding::HavePath() const {
    return path && !path->empty();
}

void GraphPathFinding::ClearPath() {
    if (path) path->clear();
}

void GraphPathFinding::PopNode() {
    if (path && !path->empty()) path->pop_back();
}

}  // namespace Dreadkin

/*
 * Checks the search for a route along linked way points, and the stub finder that never has one.
 * FindPath takes the nearest visible way point as the start and the player's nearest way point as
 * the goal, resets old back links and lets SearchPath build a stack with the start on top.
 * GetNextWayPoint reads that top, searching first if the stack is empty, and PopNode moves on to
 * the next point. The finder keeps its path between calls, so the order of calls matters in these
 * tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BattleFixture.hpp"
#include "battle/WayPointScript.hpp"
#include "enemies/FastPathFinding.hpp"
#include "enemies/GraphPathFinding.hpp"
#include "engine/Collider.hpp"
#include "engine/Object.hpp"

namespace {

using namespace Dreadkin;

// Way points made in code on the fixture's floor; links are set by name.
class PathFindingTest : public test_support::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
    }
    // A name used twice replaces the entry in points, while the older object stays in the runtime.
    WayPointScript* Point(const std::string& name, float x, float z) {
        engine::Object* object = runtime->CreateObject(name);
        object->SetTag("WayPoint");
        object->transform().SetPosition({x, kFloor, z});
        auto* wayPoint = object->AddComponent<WayPointScript>();
        points[name] = wayPoint;
        return wayPoint;
    }
    // Adds links in one direction only. All the points named must exist already, since at throws
    // for an unknown name.
    void Link(const std::string& from, const std::vector<std::string>& to) {
        for (const std::string& name : to)
            points.at(from)->nodes.emplace_back(points.at(name));
    }
    // The stack's top is the back of the container, so reading in reverse lists the points in
    // walking order, the start first.
    static std::vector<std::string> Names(const PathStack& path) {
        std::vector<std::string> names;  // top first
        for (auto it = path.rbegin(); it != path.rend(); ++it)
            names.push_back(it->get()->object().name());
        return names;
    }
    std::map<std::string, WayPointScript*> points;
    GraphPathFinding finder{&standInPlayer};
};

TEST_F(PathFindingTest, SearchPathFollowsTheLastExpandedBackLinks) {
    struct Case {
        const char* what;
        std::map<std::string, std::vector<std::string>> links;
        std::string from, to;
        std::vector<std::string> expected;  // start on top
    };
    // In the first case B and C both link to D. The path through B shows that B was expanded after
    // C and overwrote D's back link. An unreachable goal gives a path holding the goal alone.
    const Case cases[] = {
        {"the goal's parent is the neighbour expanded last",
         {{"A", {"B", "C"}}, {"B", {"D"}}, {"C", {"D"}}, {"D", {}}},
         "A",
         "D",
         {"A", "B", "D"}},
        {"an unreachable goal is walked to straight",
         {{"A", {"B"}}, {"B", {"A"}}, {"D", {}}},
         "A",
         "D",
         {"D"}},
        {"start and goal the same", {{"A", {"B"}}, {"B", {"A"}}}, "A", "A", {"A"}},
        {"links are one-way", {{"A", {}}, {"B", {"A"}}}, "A", "B", {"B"}},
        {"a chain", {{"A", {"B"}}, {"B", {"C"}}, {"C", {"D"}}, {"D", {}}}, "A", "D", {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        // New points for every case, so no back link from an earlier search can leak in.
        points.clear();
        float x = 0.0f;
        for (const auto& [name, links] : c.links)
            Point(name, x += 3.0f, 20.0f);
        // A second pass, because a link may name a point that comes later in the map, as A does
        // with B.
        for (const auto& [name, links] : c.links)
            Link(name, links);
        EXPECT_EQ(Names(finder.SearchPath(points.at(c.from), points.at(c.to))), c.expected) << c.what;
    }
}

TEST_F(PathFindingTest, AnOverfullOpenStackEndsTheSearchAndLeavesNothingBehind) {
    WayPointScript* hub = Point("Hub", 0, 10);
    // 101 neighbours pushed by a single expansion are enough to overfill the open stack.
    for (int i = 0; i < 101; ++i)
        hub->nodes.emplace_back(Point("Spoke" + std::to_string(i), 1, 10));
    WayPointScript* unreachable = Point("Far", 30, 30);
    EXPECT_TRUE(finder.SearchPath(hub, unreachable).empty());
    EXPECT_TRUE(LogContains("Memeroy Explode! To many nodes in open stack.."));

    // Left in the stacks, the spokes would overfill the next search at once.
    for (auto& [name, point] : points)
        point->parent = nullptr;  // as FindPath does before a search
    Link("Spoke0", {"Spoke1"});
    Link("Spoke1", {"Far"});
    EXPECT_EQ(Names(finder.SearchPath(points.at("Spoke0"), unreachable)),
              (std::vector<std::string>{"Spoke0", "Spoke1", "Far"}));
}

// G gets A as its parent, and A and B point at each other, so following the links gives G, A, B, A
// and so on without end. The limit cuts the walk off and keeps what was collected.
TEST_F(PathFindingTest, ABackLinkCycleStopsAfterThirtyLinks) {
    Point("A", 0, 10);
    Point("B", 3, 10);
    Point("G", 6, 10);
    Link("A", {"G"});
    // Back-links left by an earlier search that nothing reset.
    points.at("A")->parent = points.at("B");
    points.at("B")->parent = points.at("A");
    const PathStack path = finder.SearchPath(points.at("A"), points.at("G"));
    EXPECT_TRUE(LogContains("Memeroy Explode! Parent Forever.."));
    // The goal plus thirty links followed. The goal was pushed first and so lies at the bottom,
    // which is the front.
    EXPECT_EQ(path.size(), 31u);
    EXPECT_EQ(path.front().get(), &points.at("G")->transform());
}

TEST_F(PathFindingTest, FindPathStartsAtTheNearestWayPointInSightAndEndsAtThePlayersGoal) {
    Point("Behind", 0, 3);   // nearest, but a wall stands between
    Point("Visible", 6, 0);  // farther, in clear sight
    Point("Goal", 12, 12);
    engine::Object* tagged = runtime->CreateObject("NotAWayPoint");
    tagged->SetTag("WayPoint");  // tagged by mistake: skipped
    // The closest of all to the start position, so it would be chosen if the tag alone were
    // enough.
    tagged->transform().SetPosition({0.5f, kFloor, 0.5f});
    points.at("Visible")->nodes.emplace_back(nullptr);  // a link to nothing: skipped
    Link("Visible", {"Goal"});
    Link("Behind", {"Goal"});
    // Crosses the line to Behind at z 3 but leaves the one along x to Visible open.
    AddWall("Wall", {0, kFloor + 2, 1.5f}, {4, 4, 0.5f});
    standInPlayer.SetNearestWayPoint(points.at("Goal"));
    points.at("Goal")->parent = points.at("Behind");  // a stale back-link, reset by the search

    const PathStack* path = finder.FindPath({0, kFloor, 0}, {12, kFloor, 12});
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Names(*path), (std::vector<std::string>{"Visible", "Goal"}));
    EXPECT_TRUE(finder.HavePath());
}

TEST_F(PathFindingTest, TheNextWayPointIsTheTopUntilPoppedOrCleared) {
    Point("A", 3, 0);
    Point("B", 6, 0);
    Link("A", {"B"});
    standInPlayer.SetNearestWayPoint(points.at("B"));
    const engine::Vec3 enemy(0, kFloor, 0), player(6, kFloor, 0);

    EXPECT_FALSE(finder.HavePath());
    // Finds no path yet, so it searches first. A at x 3 is nearer to the enemy than B at x 6 and
    // becomes the start. Asking does not remove the point; only PopNode does.
    EXPECT_EQ(finder.GetNextWayPoint(enemy, player), &points.at("A")->transform());
    finder.PopNode();
    EXPECT_EQ(finder.GetNextWayPoint(enemy, player), &points.at("B")->transform());
    finder.PopNode();
    EXPECT_FALSE(finder.HavePath());
    // An empty path searches again, from the start.
    EXPECT_EQ(finder.GetNextWayPoint(enemy, player), &points.at("A")->transform());
    finder.PopNode();
    // After the pop B would be on top, so getting A again below proves that the old path was
    // dropped and a new search was made.
    finder.ClearPath();
    EXPECT_FALSE(finder.HavePath());
    EXPECT_EQ(finder.GetNextWayPoint(enemy, player), &points.at("A")->transform());
}

TEST_F(PathFindingTest, WithoutAGoalOrAVisibleStartTheOldPathStays) {
    Point("A", 3, 0);
    Point("B", 6, 0);
    Link("A", {"B"});
    // The player has no nearest way point yet, and so there is no goal. With no earlier path to
    // keep, the result is null.
    EXPECT_EQ(finder.FindPath({0, kFloor, 0}, {6, kFloor, 0}), nullptr);
    EXPECT_TRUE(LogContains("to null"));

    standInPlayer.SetNearestWayPoint(points.at("B"));
    ASSERT_NE(finder.FindPath({0, kFloor, 0}, {6, kFloor, 0}), nullptr);
    // Walled in: no start in sight, so no search; the path found before is kept.
    AddWall("Box", {0, kFloor + 2, 2}, {10, 4, 0.5f});
    AddWall("Box2", {0, kFloor + 2, -2}, {10, 4, 0.5f});
    AddWall("Box3", {2, kFloor + 2, 0}, {0.5f, 4, 10});
    AddWall("Box4", {-2, kFloor + 2, 0}, {0.5f, 4, 10});
    const PathStack* kept = finder.FindPath({0, kFloor, 0}, {6, kFloor, 0});
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Names(*kept), (std::vector<std::string>{"A", "B"}));
}

// Needs no battle, so it runs without the fixture. Clearing and popping must also be harmless when
// there is no path.
TEST(FastPathFinding, NeverFindsAnything) {
    FastPathFinding finder;
    EXPECT_EQ(finder.FindPath({0, 0, 0}, {1, 0, 1}), nullptr);
    EXPECT_EQ(finder.GetNextWayPoint({0, 0, 0}, {1, 0, 1}), nullptr);
    finder.ClearPath();
    finder.PopNode();
    EXPECT_FALSE(finder.HavePath());
}

}  // namespace

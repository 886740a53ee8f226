#pragma once
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

// A node of the scene's way-point graph, on every object tagged "WayPoint". Links are one-way: a
// two-way link lists each point in the other's `nodes`.
class WayPointScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    // The neighbours reachable from here, in the order the search visits them; set in the scene.
    std::vector<engine::Handle<WayPointScript>> nodes;
    // The search's back-link; null when unvisited.
    engine::Handle<WayPointScript> parent;
};

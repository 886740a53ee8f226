#pragma once
#include <array>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

// Body parts flying apart: the object and its first descendants each drift along one of seven
// directions spread evenly about the vertical, in world units per second.
class BodyExplodeScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static constexpr int kPartCount = 7;

    void Start() override;
    void Update() override;

    std::array<engine::Vec3, kPartCount> dir{};
    // The object first, then its descendants depth first.
    std::vector<engine::Handle<engine::Transform>> trans;
};

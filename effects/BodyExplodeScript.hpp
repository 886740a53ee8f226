#pragma once
#include <array>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

// Body parts flying apart: the object and its first descendants each drift along one of seven
// directions spread evenly about the vertical, in world units per second, worked out from the way the
// object faces on the first frame of each use. A pooled body comes back with its parts where its
// template put them.
class BodyExplodeScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    static constexpr int kPartCount = 7;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    std::array<engine::Vec3, kPartCount> dir{};
    // The object first, then its descendants depth first.
    std::vector<engine::Handle<engine::Transform>> trans;

private:
    // The seven directions from the way the object faces now; it turns a full turn doing so.
    void Aim();

    struct Placed {
        engine::Handle<engine::Transform> part;
        engine::Vec3 localPosition;
        engine::Quat localRotation;
    };
    // The descendants as the template placed them, taken when the body is made.
    std::vector<Placed> placed;
    bool aimed = false;  // the directions are those of this use
};

#pragma once
#include "engine/Handle.hpp"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Dreadkin {

class GameScene;

enum class BombSpotState : int { UnInstalled = 0, Installing = 1, Installed = 2 };

// A place where the player plants a bomb: planting takes `installTimeTakes` seconds and starts again
// whenever a live enemy comes within `spotRadius` meanwhile. Owned by the battle scene.
class BombSpot {
public:
    // Takes the transform of `bombSpotObj` and the current battle scene.
    void Init();
    // The spot is not planted yet and the player stands within its radius.
    bool CheckInSpot() const;
    void Install();
    bool isInstalling() const { return bss == BombSpotState::Installing; }
    // Seconds since planting began, as a fraction of the time it takes.
    float GetInstallingProgress() const;
    BombSpotState GetSpotState() const { return bss; }
    void DoLogic();

    // Set by whoever makes the spot, before Init.
    engine::Handle<engine::Object> bombSpotObj;
    float spotRadius = 5.0f;
    float installTimeTakes = 5.0f;

private:
    // The renderer of the spot's child "glow", shown once the bomb is planted.
    void ShowGlow();
    bool LiveEnemyWithinRadius() const;

    engine::Handle<GameScene> gameScene;
    float lastInstallTime = 0.0f;
    BombSpotState bss = BombSpotState::UnInstalled;
    engine::Handle<engine::Transform> spotTransform;
};

}  // namespace Dreadkin

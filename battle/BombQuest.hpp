#pragma once
#include "battle/Quest.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"

namespace engine {
class Renderer;
}

namespace Dreadkin {

// Plant a bomb at every bomb spot of the battle, then reach the object "Exit".
class BombQuest : public Quest {
public:
    // Also finds "Exit" and hides its glow; a battle without one is logged and the mission never ends.
    void Init() override;
    // Once every bomb is planted, the mission ends when the player comes within `radius` of the exit.
    void DoLogic() override;
    std::string GetQuestInfo() const override;
    // Counts the planted spots; with none left the exit lights up.
    void CheckAllBombComplete();

    bool BombCompleted() const { return bombCompleted; }
    int BombTotal() const { return bombTotal; }
    int BombLeft() const { return bombLeft; }

private:
    bool bombCompleted = false;
    bool hasExit = false;
    engine::Vec3 exitPosition{0, 0, 0};
    engine::Handle<engine::Renderer> exitGlowRenderer;
    float radius = 2.0f;
    int bombTotal = 0;
    int bombLeft = 0;
};

}  // namespace Dreadkin

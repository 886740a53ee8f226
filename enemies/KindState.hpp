#pragma once
#include <fmt/format.h>

#include <initializer_list>

#include "enemies/Enemy.hpp"
#include "enemies/EnemyState.hpp"
#include "engine/Log.hpp"

namespace Dreadkin {

// A shared state that only one kind of enemy enters. The kind steps it with itself (its StepState
// override), so the state reaches the kind's own members through a typed reference.
template <class Kind>
class KindState : public EnemyState {
public:
    // One frame of the state for the kind that is in it.
    virtual void Step(Kind& kind, float deltaTime) = 0;

    // Reached only when an enemy of another kind was put in the state: it goes back to idle, logged.
    void NextState(Enemy& enemy, float, Player*) final {
        engine::Log(fmt::format("{}: not a state of this kind, back to idle", enemy.Name()));
        enemy.SetState(Enemy::IDLE_STATE);
    }

    // Steps `kind` in whichever of `states` it is in; false when it is in none of them.
    static bool StepOwn(Kind& kind, std::initializer_list<KindState*> states, float deltaTime) {
        for (KindState* own : states)
            if (kind.GetState() == own) {
                own->Step(kind, deltaTime);
                return true;
            }
        return false;
    }
};

}  // namespace Dreadkin

/*
 * Gives a behaviour its enabled switch, its routines and its named message handlers. Routines and
 * enabled changes are passed on to the runtime of the owning object, while handlers are kept in a
 * list on the behaviour itself.
 */
#include "engine/Behaviour.hpp"

#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/Runtime.hpp"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    // The runtime is told about real changes only, and after the flag is set, so it sees the new
    // state.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object().runtime().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object().activeInHierarchy(); }

void Behaviour::StartRoutine(Routine routine) { object().runtime().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopAllRoutines() { object().runtime().StopRoutines(*this); }

bool Behaviour::ListensFor(std::string_view message) const {
    for (const auto& [name, handler] : listeners_)
        if (name == message) return true;
    return false;
}

void Behaviour::ReceiveMessage(std::string_view message) {
    // Copy first: a handler may register further listeners.
    std::vector<std::function<void()>> handlers;
    for (const auto& [name, handler] : listeners_)
        if (name == message) handlers.push_back(handler);
    for (auto& handler : handlers) handler();
}

// Nothing is replaced: two handlers for one message both run, in the order they were added.
void Behaviour::Listen(std::string message, std::function<void()> handler) {
    listeners_.emplace_back(std::move(message), std::move(handler));
}

}  // namespace engine

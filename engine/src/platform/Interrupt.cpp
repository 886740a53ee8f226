#include "engine/Interrupt.hpp"

#include <signal.h>

#include <csignal>

namespace engine {

namespace {
volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int) {
    gInterrupted = 1;
}
}  // namespace

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a read or write under way (the content check, a save) must not fail with EINTR.
    // The handler goes after one interrupt, so the next one ends the process as usual.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool InterruptRequested() {
    return gInterrupted != 0;
}

}  // namespace engine

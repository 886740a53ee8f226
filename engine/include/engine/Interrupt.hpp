#pragma once

namespace engine {

// An interrupt (SIGINT, SIGTERM) as a request to quit rather than an end: once CatchInterrupts has run,
// the first one only sets InterruptRequested, which a window's run and the executable's frame loop end
// on, so the process ends the way a closed window ends it, settings written. A second interrupt ends
// the process at once, for a game that no longer reaches the end of a frame. The flag is the process's:
// signals have no runtime to belong to.
void CatchInterrupts();
bool InterruptRequested();

}  // namespace engine

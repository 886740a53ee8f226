/*
 * Carries out the waiting and nesting of routines built on coroutines. Each co_await notes in the
 * promise what the routine waits for, while awaiting another routine runs it at once as a child.
 * The chain that parent and child share names the innermost routine as `leaf`, which moves down to
 * the child and back up when it ends.
 */
#include "engine/Routine.hpp"

#include "engine/Runtime.hpp"

namespace engine::detail {

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> self) noexcept {
    RoutinePromise& promise = self.promise();
    if (promise.parent) {
        if (promise.chain) promise.chain->leaf = promise.parent;
        return promise.parent;
    }
    // Only a routine without a parent ends the whole chain; the no-op handle then returns control
    // to whoever resumed it.
    if (promise.chain) promise.chain->done = true;
    return std::noop_coroutine();
}

namespace {
void MarkSuspended(RoutinePromise& promise, RoutinePromise::Wait wait) {
    promise.wait = wait;
    if (Runtime* runtime = Runtime::CurrentOrNull()) promise.suspendedAtFrame = runtime->clock().frameCount();
}
}  // namespace

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
    MarkSuspended(*this, Wait::Frame);
    return {};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(Seconds seconds) {
    MarkSuspended(*this, Wait::Time);
    Runtime* runtime = Runtime::CurrentOrNull();
    // Counted in scaled game time: at time 10, a wait of 2 seconds ends at 12, however long that
    // takes in real time.
    resumeAtTime = (runtime ? runtime->clock().time() : 0.0f) + seconds.value;
    return {};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitUntil until) {
    MarkSuspended(*this, Wait::Condition);
    condition = std::move(until.condition);
    return {};
}

RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine&& child) { return {child.handle()}; }
RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine& child) { return {child.handle()}; }

std::coroutine_handle<> RoutinePromise::ChildAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> self) noexcept {
    RoutinePromise& childPromise = child.promise();
    // The links are set before the handle is returned, because the child then runs at once and its
    // end reads both parent and chain.
    childPromise.parent = self;
    childPromise.chain = self.promise().chain;
    if (childPromise.chain) childPromise.chain->leaf = child;
    return child;
}

}  // namespace engine::detail

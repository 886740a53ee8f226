#pragma once
// Frame-stepped routines on C++20 coroutines. A routine is owned by a behaviour and resumed by the
// runtime after Update. Waits: `co_await NextFrame{}`, `co_await Seconds{t}` (game time, so it holds
// while the time scale is 0), `co_await WaitUntil{pred}`, and `co_await SomeRoutine()` which runs a
// nested routine to its end before the caller continues.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct NextFrame {};
struct Seconds {
    float value = 0.0f;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine;

namespace detail {

struct RoutineChain;

struct RoutinePromise {
    enum class Wait { None, Frame, Time, Condition };

    Wait wait = Wait::None;
    std::uint64_t suspendedAtFrame = 0;
    float resumeAtTime = 0.0f;
    std::function<bool()> condition;
    RoutineChain* chain = nullptr;
    std::coroutine_handle<RoutinePromise> parent;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct WaitAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(Seconds seconds);
    WaitAwaiter await_transform(WaitUntil until);

    struct ChildAwaiter {
        std::coroutine_handle<RoutinePromise> child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);
    ChildAwaiter await_transform(Routine& child);
};

// The state of a running chain of nested routines: which frame waits, and whether it is finished.
struct RoutineChain {
    std::coroutine_handle<RoutinePromise> leaf;
    bool done = false;
};

}  // namespace detail

// Owns a coroutine frame; moving hands it on, destroying it ends the routine.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> handle() const { return handle_; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine

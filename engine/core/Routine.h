#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Routine;

// What a suspended routine waits for. Made by the wait functions below and awaited with co_await.
struct Wait {
    enum class Kind { NextFrame, Seconds, UnscaledSeconds, Until, FixedStep, EndOfFrame, Routine };

    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
    uint64_t routine = 0;

    bool await_ready() const noexcept;
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
        handle.promise().wait = *this;
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, also at time scale 0.
Wait waitFrame();
// Scaled seconds: frozen at time scale 0, except that a wait of 0 s resumes next frame.
Wait waitSeconds(float seconds);
Wait waitUnscaledSeconds(float seconds);
// Checked once a frame, from the next frame on.
Wait waitUntil(std::function<bool()> condition);
Wait waitFixedStep();
Wait waitEndOfFrame();

// A handle to a running routine. co_await it to wait until that routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t serial) : serial_(serial) {}

    bool running() const;
    uint64_t serial() const { return serial_; }
    explicit operator bool() const { return running(); }
    Wait operator co_await() const;

private:
    uint64_t serial_ = 0;
};

// The return type of a resumable routine (a C++20 coroutine). It does nothing until a
// component starts it; co_await of a Routine inside another routine starts it on the same
// component and waits for its end.
class Routine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr failure;
        uint64_t serial = 0;  // set when started

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to whoever will run it.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside a routine: start it as a child and wait for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

}  // namespace engine

#pragma once

#include "platform/objects/Coroutine.h"
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace ashfront {

// What a suspended procedure waits for before its next step.
struct ProcedureWait {
    enum class Kind { NextFrame, GameSeconds, Condition };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;             // GameSeconds: how long, in game time
    std::function<bool()> condition;  // Condition: resumes once it answers true
};

// A timed procedure: a coroutine run step by step by the frame driver. It may
//   co_await WaitSeconds{2.0f};  // game time: stands still while the time scale is 0
//   co_await NextFrame{};        // one frame, at any time scale
//   co_await WaitUntil{[&] { return download.done(); }};  // captures by reference only
//
// GCC 12 destroys the temporaries of a co_await expression twice when a procedure suspended there
// is destroyed (an owner's end, StopProcedure). The awaiters below are therefore trivially
// destructible, and WaitUntil refuses a condition that owns anything: let it capture the
// procedure's locals by reference, which live in the procedure's frame as long as it waits.
class Procedure {
public:
    struct promise_type {
        ProcedureWait wait;
        std::exception_ptr fault;

        Procedure get_return_object() {
            return Procedure(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Procedure() = default;
    explicit Procedure(Handle handle) : handle_(handle) {}
    Procedure(Procedure&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Procedure& operator=(Procedure&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;
    ~Procedure() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    const ProcedureWait& wait() const { return handle_.promise().wait; }

    // Runs the next step. A fault thrown inside the step is rethrown here, and the procedure is
    // then done.
    void Resume() {
        handle_.resume();
        if (auto fault = std::exchange(handle_.promise().fault, nullptr)) std::rethrow_exception(fault);
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

namespace detail {

template <class Self>
struct ProcedureAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Procedure::Handle handle) { handle.promise().wait = static_cast<Self&>(*this).Describe(); }
    void await_resume() const noexcept {}
};

}  // namespace detail

struct NextFrame : detail::ProcedureAwaiter<NextFrame> {
    ProcedureWait Describe() const { return {ProcedureWait::Kind::NextFrame, 0.0, {}}; }
};

struct WaitSeconds : detail::ProcedureAwaiter<WaitSeconds> {
    explicit WaitSeconds(double seconds) : seconds(seconds) {}
    ProcedureWait Describe() const { return {ProcedureWait::Kind::GameSeconds, seconds, {}}; }
    double seconds;
};

template <class Condition>
struct WaitUntil : detail::ProcedureAwaiter<WaitUntil<Condition>> {
    static_assert(std::is_trivially_destructible_v<Condition>,
                  "a WaitUntil condition must capture by reference (see the note at the top of this file)");
    explicit WaitUntil(Condition condition) : condition(condition) {}
    ProcedureWait Describe() const { return {ProcedureWait::Kind::Condition, 0.0, condition}; }
    Condition condition;
};

}  // namespace ashfront

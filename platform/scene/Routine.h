#pragma once

#include "platform/scene/RoutineHandle.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform::scene {

// What a routine can wait for: `co_await NextFrame {}`, `co_await WaitSeconds { 0.5 }`, ...
struct NextFrame
{ };
struct EndOfFrame
{ };
struct WaitSeconds
{
    double seconds { 0 };
};
struct WaitUnscaledSeconds
{
    double seconds { 0 };
};
struct WaitUntil
{
    std::function<bool()> condition;
};

// A timed routine: a C++20 coroutine that a component starts (Component::StartRoutine) and the
// frame loop resumes. It can only wait for the things above, a RoutineHandle, or another Routine
// (which then runs as a routine of the same owner); the scheduler decides when to resume, so a
// routine never runs outside the frame loop's passes. Write routines as member functions of the
// owning component: a lambda's captures die with the lambda, not with the routine.
class Routine
{
public:
    enum class EWait
    {
        None,
        NextFrame,
        EndOfFrame,
        GameSeconds,
        UnscaledSeconds,
        Condition,
        Routine
    };

    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    // The wait the routine asked for when it last suspended, in relative terms.
    struct Request
    {
        EWait kind { EWait::None };
        double seconds { 0 };
        std::function<bool()> condition;
        std::weak_ptr<RoutineState> target;
        // A child routine handed over by `co_await Child()`, adopted by the scheduler at once.
        CoroutineHandle child;
    };

    struct Awaiter
    {
        Request request;
        bool await_ready() const noexcept { return false; }
        void await_suspend(CoroutineHandle handle) noexcept { handle.promise().request = std::move(request); }
        void await_resume() const noexcept { }
    };

    struct promise_type
    {
        Request request;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        Awaiter await_transform(NextFrame) { return Wait(EWait::NextFrame); }
        Awaiter await_transform(EndOfFrame) { return Wait(EWait::EndOfFrame); }
        Awaiter await_transform(WaitSeconds wait) { return Wait(EWait::GameSeconds, wait.seconds); }
        Awaiter await_transform(WaitUnscaledSeconds wait) { return Wait(EWait::UnscaledSeconds, wait.seconds); }
        Awaiter await_transform(WaitUntil wait)
        {
            Awaiter awaiter = Wait(EWait::Condition);
            awaiter.request.condition = std::move(wait.condition);
            return awaiter;
        }
        Awaiter await_transform(const RoutineHandle& routine)
        {
            Awaiter awaiter = Wait(EWait::Routine);
            awaiter.request.target = routine.State();
            return awaiter;
        }
        Awaiter await_transform(Routine&& child)
        {
            Awaiter awaiter = Wait(EWait::Routine);
            awaiter.request.child = child.Release();
            return awaiter;
        }

    private:
        static Awaiter Wait(EWait kind, double seconds = 0)
        {
            Awaiter awaiter;
            awaiter.request.kind = kind;
            awaiter.request.seconds = seconds;
            return awaiter;
        }
    };

    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) { }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine frame over to its new owner (the scheduler).
    CoroutineHandle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(CoroutineHandle handle) : m_Handle(handle) { }
    void Reset()
    {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = {};
    }

    CoroutineHandle m_Handle;
};

}

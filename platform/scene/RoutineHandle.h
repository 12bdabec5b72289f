#pragma once

#include <memory>

namespace platform::scene {

class RoutineScheduler;

// What a running routine shares with the handles to it.
struct RoutineState
{
    bool bStopped { false };
    bool bDone { false };
};

// A weak handle to a started routine: it reads not running once the routine has ended or been
// stopped, and `co_await handle` inside another routine waits for that end.
class RoutineHandle
{
public:
    RoutineHandle() = default;

    bool IsRunning() const
    {
        const auto state = m_State.lock();
        return state && !state->bStopped && !state->bDone;
    }
    const std::weak_ptr<RoutineState>& State() const { return m_State; }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_State(std::move(state)) { }

    std::weak_ptr<RoutineState> m_State;
};

}

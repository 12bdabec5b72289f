#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::scene {

class Component;
class Time;

// Runs the world's timed routines. Each routine belongs to a component; it stops with that
// component's destruction or its object's deactivation. A stopped routine is never resumed again
// and its frame is destroyed only when it is not running, so a routine that destroys its own
// object (even immediately) finishes its current step on valid memory and then ends cleanly.
class RoutineScheduler
{
public:
    enum class EPass
    {
        AfterUpdate,
        EndOfFrame
    };

    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; the handle reads not running when it ends.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& routine);
    void StopAll(const Component& owner);

    // Resumes every routine whose wait is over; AfterUpdate serves every wait but EndOfFrame.
    void RunPass(EPass pass);
    // Routines not yet ended or stopped.
    size_t GetRunningCount() const;

private:
    struct Entry;

    Entry& Add(Component& owner, Routine::CoroutineHandle coroutine);
    void Resume(Entry& entry);
    void WakeWaitersOf(const RoutineState& state);
    void Arm(Entry& entry);
    bool IsDue(const Entry& entry, EPass pass) const;
    void Sweep();

    const Time& m_Time;
    std::vector<std::unique_ptr<Entry>> m_Entries;
    uint64_t m_EndOfFramePasses { 0 };
    int m_PassDepth { 0 };
};

}

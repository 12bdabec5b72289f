/*
 * Drives coroutines that wait on time, frames, conditions or one another. Start runs a routine to
 * its first wait, Arm copies the request it left in its promise into an entry, and RunPass resumes
 * the entries that IsDue accepts. Stopping only sets a flag in the shared state; an entry's frame
 * is destroyed in Sweep, after the outermost pass, or in the destructor. Entries sit behind
 * unique_ptr because a resumed routine may start others, and references to entries must survive
 * the list growing.
 */
#include "platform/scene/RoutineScheduler.h"

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

#include <algorithm>

namespace platform::scene {

namespace {

// Clocks add up frame deltas in doubles; a wait of 0.5 s at 0.1 s frames must end on the fifth.
constexpr double k_clockSlack = 1e-6;

}

struct RoutineScheduler::Entry
{
    Routine::CoroutineHandle coroutine;
    // Compared by address in StopAll and not followed; ownerHandle is what tells whether the
    // component still exists.
    const Component* owner { nullptr };
    Handle<Component> ownerHandle;
    std::shared_ptr<RoutineState> state { std::make_shared<RoutineState>() };
    Routine::EWait wait { Routine::EWait::None };
    double until { 0 };
    uint64_t frame { 0 };
    uint64_t endOfFramePass { 0 };
    std::function<bool()> condition;
    // Weak, so a target whose entry was swept reads as null, which IsDue takes as ended.
    std::weak_ptr<RoutineState> target;
    // True while the coroutine is on the call stack, when it may be neither resumed again nor
    // destroyed.
    bool bRunning { false };

    bool IsOver() const { return state->bStopped || state->bDone; }
};

RoutineScheduler::RoutineScheduler(const Time& time) : m_Time(time)
{ }

RoutineScheduler::~RoutineScheduler()
{
    // A frame's locals may start or stop routines as they go; never while the list is walked.
    while (!m_Entries.empty()) {
        // Routines started by these destructors land in the emptied m_Entries, and the outer loop
        // goes round again for them.
        auto entries = std::move(m_Entries);
        m_Entries.clear();
        for (auto& entry : entries)
            entry->coroutine.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    // From here the frame must be destroyed by hand or given to an entry, on every way out.
    Routine::CoroutineHandle coroutine = routine.Release();
    if (!coroutine)
        return {};
    if (!owner.GetObject() || !owner.GetObject()->IsActiveInHierarchy()) {
        log::Warning("Routine not started: its owner on '{}' is not active",
                     owner.GetObject() ? owner.GetObject()->GetPath() : "(no object)");
        coroutine.destroy();
        return {};
    }
    Entry& entry = Add(owner, coroutine);
    RoutineHandle handle(entry.state);
    Resume(entry);
    return handle;
}

RoutineScheduler::Entry& RoutineScheduler::Add(Component& owner, Routine::CoroutineHandle coroutine)
{
    auto entry = std::make_unique<Entry>();
    entry->coroutine = coroutine;
    entry->owner = &owner;
    entry->ownerHandle = Handle<Component>(&owner);
    m_Entries.push_back(std::move(entry));
    return *m_Entries.back();
}

void RoutineScheduler::Stop(const RoutineHandle& routine)
{
    if (auto state = routine.State().lock())
        state->bStopped = true;
}

void RoutineScheduler::StopAll(const Component& owner)
{
    for (auto& entry : m_Entries)
        if (entry->owner == &owner)
            entry->state->bStopped = true;
}

// Runs one step, then either finishes the routine or arms its next wait. An exception is logged
// and goes no further, so waiters resume as after a normal end.
void RoutineScheduler::Resume(Entry& entry)
{
    entry.bRunning = true;
    entry.coroutine.resume();
    entry.bRunning = false;
    if (entry.coroutine.done()) {
        entry.state->bDone = true;
        if (std::exception_ptr exception = entry.coroutine.promise().exception) {
            try {
                std::rethrow_exception(exception);
            } catch (const std::exception& error) {
                log::Error("A routine ended by an exception: {}", error.what());
            } catch (...) {
                log::Error("A routine ended by an exception");
            }
        }
        WakeWaitersOf(*entry.state);
        return;
    }
    Arm(entry);
}

void RoutineScheduler::WakeWaitersOf(const RoutineState& state)
{
    // A routine waiting for this one goes on in the same pass, as if it had called a function.
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        Entry& waiter = *m_Entries[i];
        if (waiter.wait == Routine::EWait::Routine && !waiter.bRunning && !waiter.IsOver() && waiter.ownerHandle
            && waiter.target.lock().get() == &state)
            Resume(waiter);
    }
}

void RoutineScheduler::Arm(Entry& entry)
{
    // Taken out and reset, so one wait's request cannot be read again for the next.
    Routine::Request request = std::move(entry.coroutine.promise().request);
    entry.coroutine.promise().request = {};
    entry.wait = request.kind;
    entry.frame = m_Time.FrameCount();
    entry.endOfFramePass = m_EndOfFramePasses;
    entry.condition = std::move(request.condition);
    entry.target = request.target;
    switch (request.kind) {
    case Routine::EWait::GameSeconds:
        // At game time 2.0 a wait of 0.5 gives 2.5.
        entry.until = m_Time.GameTime() + request.seconds;
        break;
    case Routine::EWait::UnscaledSeconds:
        entry.until = m_Time.UnscaledTime() + request.seconds;
        break;
    default:
        break;
    }
    if (request.child) {
        // The child runs as a routine of the same owner; a stopped parent leaves it running, as
        // StartRoutine would have. Last: a child that ends at once resumes the parent from here.
        Component* owner = entry.ownerHandle.Get();
        // The step that asked for the child may have stopped this routine or destroyed its owner;
        // the child has no entry yet, so its frame is freed here.
        if (!owner || entry.IsOver()) {
            request.child.destroy();
            return;
        }
        Entry& child = Add(*owner, request.child);
        // Must be set before the child runs, since WakeWaitersOf finds the parent by this target.
        entry.target = child.state;
        Resume(child);
    }
}

bool RoutineScheduler::IsDue(const Entry& entry, EPass pass) const
{
    // A wait armed at count 4 is due in the pass that raises it to 5; one armed during that pass
    // stores 5 and waits for the sixth.
    if (pass == EPass::EndOfFrame)
        return entry.wait == Routine::EWait::EndOfFrame && entry.endOfFramePass < m_EndOfFramePasses;
    if (entry.wait == Routine::EWait::Routine) {
        const auto target = entry.target.lock();
        // There is no frame check here, so a waiter can go on in the same frame its target ends or
        // is stopped.
        return !target || target->bDone || target->bStopped;
    }
    // Every other wait lasts at least until the next frame.
    if (entry.wait == Routine::EWait::EndOfFrame || m_Time.FrameCount() <= entry.frame)
        return false;
    switch (entry.wait) {
    case Routine::EWait::GameSeconds:
        return m_Time.GameTime() + k_clockSlack >= entry.until;
    case Routine::EWait::UnscaledSeconds:
        return m_Time.UnscaledTime() + k_clockSlack >= entry.until;
    case Routine::EWait::Condition:
        // An empty condition counts as met.
        return !entry.condition || entry.condition();
    default:
        return true;
    }
}

void RoutineScheduler::RunPass(EPass pass)
{
    // A resumed routine may run a pass itself. Only the outermost one sweeps, so the list can grow
    // but not shrink under the indices of the outer loops.
    ++m_PassDepth;
    if (pass == EPass::EndOfFrame)
        ++m_EndOfFramePasses;
    // Routines started during the pass have already run to their first wait.
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_Entries[i];
        if (entry.IsOver() || entry.bRunning)
            continue;
        if (!entry.ownerHandle) {
            // Marked as stopped so that Sweep destroys the frame.
            entry.state->bStopped = true;
            continue;
        }
        if (IsDue(entry, pass))
            Resume(entry);
    }
    --m_PassDepth;
    if (m_PassDepth == 0)
        Sweep();
}

void RoutineScheduler::Sweep()
{
    std::vector<std::unique_ptr<Entry>> ended;
    // Running entries stay even when over, to be taken by a later sweep. The stable split keeps
    // the rest in the order they were started, which is the order they are resumed in.
    auto split = std::stable_partition(m_Entries.begin(), m_Entries.end(),
                                       [](const auto& entry) { return entry->bRunning || !entry->IsOver(); });
    std::move(split, m_Entries.end(), std::back_inserter(ended));
    m_Entries.erase(split, m_Entries.end());
    // Destroying a frame runs its locals' destructors, which may stop or start routines.
    for (auto& entry : ended)
        entry->coroutine.destroy();
}

size_t RoutineScheduler::GetRunningCount() const
{
    return static_cast<size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const auto& entry) { return !entry->IsOver(); }));
}

}

#pragma once

#include <atomic>
#include <cstdint>

namespace platform::scene {

// Counts the changes that can alter what the screen shows: an object placed, moved, shown, hidden,
// made or destroyed, a component enabled or disabled, and the interface's own drawn state (colours,
// texts, sprites, rects, group alpha, pictures). Setters note a change only when the value moves,
// so a widget refreshed every frame with the same state leaves the count alone. A renderer that
// painted at count N has nothing new to paint while the count stays N. One count for the process:
// a change in one world repaints the others too, which is only ever too much work, never too little.
class SceneChanges
{
public:
    static uint64_t Count() { return s_count.load(std::memory_order_relaxed); }
    static void Note() { s_count.fetch_add(1, std::memory_order_relaxed); }
    // The part of the changes that alters which components are live and in what order: objects
    // made, destroyed, moved in the hierarchy, shown or hidden, components enabled or disabled,
    // scenes added or removed. Each is also a change of Count.
    static uint64_t StructureCount() { return s_structureCount.load(std::memory_order_relaxed); }
    static void NoteStructure()
    {
        s_structureCount.fetch_add(1, std::memory_order_relaxed);
        Note();
    }
    // Notes a change and returns a stamp that no other change got: a revision that stays unique
    // even when the memory of what changed is reused.
    static uint64_t Stamp() { return s_count.fetch_add(1, std::memory_order_relaxed) + 1; }

    // Stores value into field and notes a change when it differs; true when it did.
    template <typename T, typename U>
    static bool Assign(T& field, U&& value)
    {
        if (field == value)
            return false;
        field = std::forward<U>(value);
        Note();
        return true;
    }

private:
    // Pictures can be made on loader threads.
    static inline std::atomic<uint64_t> s_count { 1 };
    static inline std::atomic<uint64_t> s_structureCount { 1 };
};

}

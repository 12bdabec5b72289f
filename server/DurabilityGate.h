#pragma once

#include "server/Storage.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace server {

// Holds what the server sends until every write made before it is on disk, so no client ever
// hears of a move (or anything else) that a power cut could still take back. Commits themselves
// only reach the operating system, which a kill cannot undo; the flusher makes them durable off
// the event loop, and every message waiting when a flush starts rides on that one flush (group
// commit), so a slow disk costs each reply one sync, not one sync per earlier reply.
class DurabilityGate
{
public:
    class Flusher
    {
    public:
        virtual ~Flusher() = default;
        // Makes everything committed so far durable, then calls done on the event loop.
        virtual void Flush(std::function<void()> done) = 0;
    };

    DurabilityGate(Storage& storage, Flusher& flusher);

    // Runs the action now when nothing written is still waiting for the disk, else once it is
    // there; actions keep their order.
    void Run(std::function<void()> action);

private:
    struct Held
    {
        uint64_t m_Mark { 0 };
        std::function<void()> m_Action;
    };

    void StartFlush();
    void Flushed(uint64_t mark);

    Storage& m_Storage;
    Flusher& m_Flusher;
    std::deque<Held> m_Held;
    uint64_t m_Durable { 0 };
    bool m_bFlushing { false };
};

}

#include "server/DurabilityGate.h"

namespace server {

DurabilityGate::DurabilityGate(Storage& storage, Flusher& flusher)
    : m_Storage(storage), m_Flusher(flusher), m_Durable(storage.CommittedMark())
{ }

void DurabilityGate::Run(std::function<void()> action)
{
    const uint64_t mark = m_Storage.WriteMark();
    if (m_Held.empty() && mark <= m_Durable) {
        action();
        return;
    }
    m_Held.push_back({ mark, std::move(action) });
    if (!m_bFlushing)
        StartFlush();
}

void DurabilityGate::StartFlush()
{
    m_bFlushing = true;
    // Only what is committed is in the log; a transaction still open waits for the next flush.
    const uint64_t mark = m_Storage.CommittedMark();
    m_Flusher.Flush([this, mark] { Flushed(mark); });
}

void DurabilityGate::Flushed(uint64_t mark)
{
    m_bFlushing = false;
    m_Durable = std::max(m_Durable, mark);
    while (!m_Held.empty() && m_Held.front().m_Mark <= m_Durable) {
        // Taken off first: the action may send, and so come back here.
        std::function<void()> action = std::move(m_Held.front().m_Action);
        m_Held.pop_front();
        action();
    }
    if (!m_Held.empty() && !m_bFlushing)
        StartFlush();
}

}

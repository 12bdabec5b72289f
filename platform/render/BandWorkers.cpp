#include "platform/render/BandWorkers.h"

namespace platform::render {

BandWorkers::BandWorkers(int threadCount)
{
    for (int i = 0; i < threadCount; ++i)
        m_threads.emplace_back([this] { WorkerLoop(); });
}

BandWorkers::~BandWorkers()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void BandWorkers::TakePieces()
{
    for (int piece = m_next.fetch_add(1); piece < m_count; piece = m_next.fetch_add(1))
        (*m_work)(piece);
}

void BandWorkers::Run(int count, const std::function<void(int)>& work)
{
    if (count <= 0)
        return;
    if (m_threads.empty() || count == 1) {
        for (int piece = 0; piece < count; ++piece)
            work(piece);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_work = &work;
        m_count = count;
        m_next = 0;
        m_busy = static_cast<int>(m_threads.size());
        ++m_generation;
    }
    m_wake.notify_all();
    TakePieces();
    // The work and the count stay set until every helper has left TakePieces.
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_busy == 0; });
    m_work = nullptr;
    m_count = 0;
}

void BandWorkers::WorkerLoop()
{
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_bStopping || m_generation != seen; });
            if (m_bStopping)
                return;
            seen = m_generation;
        }
        TakePieces();
        {
            std::lock_guard lock(m_mutex);
            --m_busy;
        }
        m_done.notify_one();
    }
}

}

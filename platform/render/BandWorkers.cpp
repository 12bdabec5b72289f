#include "platform/render/BandWorkers.h"

namespace platform::render {

BandWorkers::BandWorkers(int threadCount)
{
    for (int i = 0; i < threadCount; ++i)
        m_Threads.emplace_back([this] { WorkerLoop(); });
}

BandWorkers::~BandWorkers()
{
    {
        std::lock_guard lock(m_Mutex);
        m_bStopping = true;
    }
    m_Wake.notify_all();
    for (std::thread& thread : m_Threads)
        thread.join();
}

void BandWorkers::TakePieces()
{
    for (int piece = m_Next.fetch_add(1); piece < m_Count; piece = m_Next.fetch_add(1))
        (*m_Work)(piece);
}

void BandWorkers::Run(int count, const std::function<void(int)>& work)
{
    if (count <= 0)
        return;
    if (m_Threads.empty() || count == 1) {
        for (int piece = 0; piece < count; ++piece)
            work(piece);
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Work = &work;
        m_Count = count;
        m_Next = 0;
        m_Busy = static_cast<int>(m_Threads.size());
        ++m_Generation;
    }
    m_Wake.notify_all();
    TakePieces();
    // The work and the count stay set until every helper has left TakePieces.
    std::unique_lock lock(m_Mutex);
    m_Done.wait(lock, [this] { return m_Busy == 0; });
    m_Work = nullptr;
    m_Count = 0;
}

void BandWorkers::WorkerLoop()
{
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [&] { return m_bStopping || m_Generation != seen; });
            if (m_bStopping)
                return;
            seen = m_Generation;
        }
        TakePieces();
        {
            std::lock_guard lock(m_Mutex);
            --m_Busy;
        }
        m_Done.notify_one();
    }
}

}

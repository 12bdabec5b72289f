/*
 * Jobs wait in one deque guarded by m_Mutex; a worker takes the oldest, runs it outside the lock
 * and hands its done to m_Post.
 */
#include "server/WorkerPool.h"

namespace server {

WorkerPool::WorkerPool(std::size_t threads, Post post) : m_Post(std::move(post))
{
    // m_Threads is the last member declared, so the mutex, queue and stop flag exist before a
    // worker touches them.
    for (std::size_t i = 0; i < threads; ++i)
        m_Threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(m_Mutex);
        m_bStop = true;
    }
    m_Wake.notify_all();
    for (std::thread& thread : m_Threads)
        thread.join();
}

void WorkerPool::Run(std::function<void()> work, std::function<void()> done)
{
    if (m_Threads.empty()) {
        work();
        done();
        return;
    }
    {
        const std::lock_guard lock(m_Mutex);
        m_Jobs.push_back({ std::move(work), std::move(done) });
    }
    m_Wake.notify_one();
}

void WorkerPool::Work()
{
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_bStop || !m_Jobs.empty(); });
            // Stop is tested before the queue, so jobs still waiting at destruction are dropped
            // unrun.
            if (m_bStop)
                return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        job.m_Work();
        m_Post(std::move(job.m_Done));
    }
}

}

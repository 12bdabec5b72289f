#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// A few threads for work too slow for the event loop (password hashing): each job's work runs on
// a worker, then its done goes back to the loop through post. With no threads both run at once
// on the caller's thread, which keeps in-process tests step by step.
class WorkerPool
{
public:
    using Post = std::function<void(std::function<void()>)>;

    WorkerPool(std::size_t threads, Post post);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Run(std::function<void()> work, std::function<void()> done);

private:
    struct Job
    {
        std::function<void()> m_Work;
        std::function<void()> m_Done;
    };

    void Work();

    Post m_Post;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Job> m_Jobs;
    bool m_bStop { false };
    std::vector<std::thread> m_Threads;
};

}

#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::render {

// A few threads kept for the life of the renderer that share out numbered pieces of work (the
// bands of a frame) with the calling thread, which waits until every piece is done.
class BandWorkers {
public:
    // threadCount helpers besides the caller; 0 runs everything on the caller.
    explicit BandWorkers(int threadCount);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Calls work(0) .. work(count - 1), each once, spread over the threads; returns when all ran.
    void Run(int count, const std::function<void(int)>& work);


private:
    void WorkerLoop();
    void TakePieces();

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_work { nullptr };
    int m_count { 0 };
    std::atomic<int> m_next { 0 };
    int m_busy { 0 };
    unsigned m_generation { 0 };
    bool m_bStopping { false };
};

}

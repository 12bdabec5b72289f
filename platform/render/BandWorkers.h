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
class BandWorkers
{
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

    std::vector<std::thread> m_Threads;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    const std::function<void(int)>* m_Work { nullptr };
    int m_Count { 0 };
    std::atomic<int> m_Next { 0 };
    int m_Busy { 0 };
    unsigned m_Generation { 0 };
    bool m_bStopping { false };
};

}

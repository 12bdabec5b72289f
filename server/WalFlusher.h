#pragma once

#include "server/DurabilityGate.h"

#include <sqlite3.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

// Syncs the database's write-ahead log on a thread of its own, and checkpoints it there once it
// grows, so neither disk sync ever runs on the event loop. Completions go back through post.
class WalFlusher : public DurabilityGate::Flusher
{
public:
    // A checkpoint copies the log into the database once it holds this much.
    static constexpr long long k_CheckpointBytes = 32LL * 1024 * 1024;

    WalFlusher(const std::string& databasePath, std::function<void(std::function<void()>)> post);
    ~WalFlusher() override;
    WalFlusher(const WalFlusher&) = delete;
    WalFlusher& operator=(const WalFlusher&) = delete;

    void Flush(std::function<void()> done) override;

private:
    void Work();
    void SyncLog();
    void CheckpointWhenLarge();

    std::function<void(std::function<void()>)> m_Post;
    int m_Log { -1 };
    sqlite3* m_Db { nullptr };
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::vector<std::function<void()>> m_Waiting;
    bool m_bStop { false };
    std::thread m_Thread;
};

}

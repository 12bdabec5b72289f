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

// Syncs the database's write-ahead log on a thread of its own, and checkpoints it on another once
// it grows, so neither disk sync ever runs on the event loop and no reply waits for a checkpoint.
// Completions go back through post.
// A passive checkpoint never makes the event loop's writer wait; should the log still pass its
// bound (a busy writer keeps it from starting over), the next sync empties it with a checkpoint
// that waits for the writer, before the replies it holds go out.
class WalFlusher : public DurabilityGate::Flusher
{
public:
    struct Limits
    {
        // A checkpoint copies the log into the database once it holds this much.
        long long m_CheckpointBytes { 8LL * 1024 * 1024 };
        // Past this the log is emptied whatever it costs the writer; it can outgrow it only by
        // what is written between two syncs.
        long long m_BoundBytes { 32LL * 1024 * 1024 };
    };

    WalFlusher(const std::string& databasePath, std::function<void(std::function<void()>)> post);
    WalFlusher(const std::string& databasePath, std::function<void(std::function<void()>)> post, Limits limits);
    ~WalFlusher() override;
    WalFlusher(const WalFlusher&) = delete;
    WalFlusher& operator=(const WalFlusher&) = delete;

    void Flush(std::function<void()> done) override;

private:
    void Work();
    void CheckpointWork();
    void SyncLog();
    void CheckpointWhenLarge();
    long long LogBytes() const;
    // False (and logged when it failed) unless the checkpoint copied the whole log.
    bool Checkpoint(int mode, const char* name);

    std::function<void(std::function<void()>)> m_Post;
    Limits m_Limits;
    int m_Log { -1 };
    sqlite3* m_Db { nullptr };
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::vector<std::function<void()>> m_Waiting;
    bool m_bStop { false };
    bool m_bCheckpointWanted { false };
    std::thread m_Thread;
    // Owns m_Db.
    std::thread m_CheckpointThread;
};

}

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

// Syncs the database's write-ahead log on a thread of its own, and checkpoints it on another, so
// neither disk sync ever runs on the event loop and no reply waits for a checkpoint. Completions
// go back through post.
// The log starts over (and is then reused from its start, not cut and grown again) at the first
// commit after a checkpoint has copied all of it, and each start costs the event loop's writer a
// sync of the log's header; so nothing is copied until the log holds m_CheckpointBytes of frames.
// Then one passive checkpoint, which never makes the writer wait, follows each sync and copies
// what came since the one before, until one finds nothing written meanwhile; one at a time, so
// their syncs of the database do not crowd out the syncs that replies wait for. Should the file
// still pass its bound, the next sync empties it whatever it costs the writer, before the replies
// it holds go out.
class WalFlusher : public DurabilityGate::Flusher
{
public:
    struct Limits
    {
        // The log is copied into the database and made to start over once its frames hold this much.
        long long m_CheckpointBytes { 8LL * 1024 * 1024 };
        // Past this the log is emptied whatever it costs the writer; it can outgrow it only by
        // what is written between two syncs.
        long long m_BoundBytes { 32LL * 1024 * 1024 };
    };

    // storage is the event loop's connection to the database at databasePath.
    WalFlusher(const Storage& storage, const std::string& databasePath,
               std::function<void(std::function<void()>)> post);
    WalFlusher(const Storage& storage, const std::string& databasePath, std::function<void(std::function<void()>)> post,
               Limits limits);
    ~WalFlusher() override;
    WalFlusher(const WalFlusher&) = delete;
    WalFlusher& operator=(const WalFlusher&) = delete;

    void Flush(std::function<void()> done) override;

private:
    void Work();
    void CheckpointWork();
    void SyncLog();
    void CheckpointWhenLarge();
    // The size of the log file, and of the frames it holds as of the last commit.
    long long LogBytes() const;
    long long FrameBytes() const;
    // False (and logged when it failed) unless the checkpoint copied the whole log.
    bool Checkpoint(int mode, const char* name);

    const Storage& m_Storage;
    std::function<void(std::function<void()>)> m_Post;
    Limits m_Limits;
    int m_Log { -1 };
    sqlite3* m_Db { nullptr };
    long long m_PageFrameBytes { 0 };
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

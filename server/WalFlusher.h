#pragma once

#include "server/DurabilityGate.h"
#include "server/Storage.h"

#include <sqlite3.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

// Syncs the database's write-ahead log on a thread of its own, and checkpoints it on another, so
// no disk sync ever runs on the event loop and no reply waits for a checkpoint. Completions go
// back through post.
// The log starts over in place once a checkpoint has copied all of it. Most of it is copied while
// the event loop goes on writing; the rest in a short turn taken from the loop's writers
// (Storage::WriterTurn), which leaves the copy complete, so the loop's next commit starts the log
// over. The loop never sleeps in a busy handler, and never syncs or cuts the log's file, which is
// written out to its size up front; a file that outgrew its bound is cut back in that same turn.
class WalFlusher : public DurabilityGate::Flusher
{
public:
    struct Limits
    {
        // The log starts over once it holds this much.
        long long m_RestartBytes { 8LL * 1024 * 1024 };
        // Replies wait for the log to start over once it holds this much, and a log file past it
        // is cut back; it can outgrow it only by what is written between two syncs.
        long long m_BoundBytes { 32LL * 1024 * 1024 };
        // The log's file is written out to this size (at most the bound) up front: the log starts
        // over inside it, so a sync of the log never has to wait for a change of the file's size
        // to reach the disk.
        long long m_FileBytes { 24LL * 1024 * 1024 };
    };

    WalFlusher(Storage& storage, const std::string& databasePath, std::function<void(std::function<void()>)> post);
    WalFlusher(Storage& storage, const std::string& databasePath, std::function<void(std::function<void()>)> post,
               Limits limits);
    ~WalFlusher() override;
    WalFlusher(const WalFlusher&) = delete;
    WalFlusher& operator=(const WalFlusher&) = delete;

    void Flush(std::function<void()> done) override;

private:
    void Work();
    void CheckpointWork();
    void SyncLog();
    // What the log holds as of the last commit, and the size of its file.
    long long LogBytes() const;
    long long LogFileBytes() const;
    void StartLogOver();
    // Writes the file out to its size; only while the log's writers are held back.
    void FillLogFile();
    // False (and logged when it failed) unless the checkpoint copied the whole log.
    bool Checkpoint(int mode, const char* name);

    Storage& m_Storage;
    std::function<void(std::function<void()>)> m_Post;
    Limits m_Limits;
    long long m_FrameBytes { 0 };
    int m_Log { -1 };
    sqlite3* m_Db { nullptr };
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::vector<std::function<void()>> m_Waiting;
    bool m_bStop { false };
    bool m_bCheckpointWanted { false };
    // Passes of the checkpoint thread: begun, and the last one done.
    uint64_t m_PassesBegun { 0 };
    uint64_t m_PassesDone { 0 };
    std::thread m_Thread;
    // Owns m_Db.
    std::thread m_CheckpointThread;
};

}

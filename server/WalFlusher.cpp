#include "server/WalFlusher.h"

#include "platform/log/Log.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {

namespace {

void SyncDirectoryOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::absolute(path).parent_path();
    const int directory = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return;
    ::fsync(directory);
    ::close(directory);
}

}

WalFlusher::WalFlusher(const std::string& databasePath, std::function<void(std::function<void()>)> post)
    : m_Post(std::move(post))
{
    // The log is one file for every connection: a sync through this descriptor covers the frames
    // the event loop's connection wrote.
    const std::string log = databasePath + "-wal";
    m_Log = ::open(log.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_Log < 0)
        throw std::runtime_error("cannot open the database log " + log);
    SyncDirectoryOf(log);
    if (sqlite3_open_v2(databasePath.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK)
    {
        sqlite3_close(m_Db);
        ::close(m_Log);
        throw std::runtime_error("cannot open the database for checkpoints");
    }
    sqlite3_busy_timeout(m_Db, 5000);
    m_Thread = std::thread([this] { Work(); });
}

WalFlusher::~WalFlusher()
{
    {
        const std::lock_guard lock(m_Mutex);
        m_bStop = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
    sqlite3_close(m_Db);
    ::close(m_Log);
}

void WalFlusher::Flush(std::function<void()> done)
{
    {
        const std::lock_guard lock(m_Mutex);
        m_Waiting.push_back(std::move(done));
    }
    m_Wake.notify_one();
}

void WalFlusher::Work()
{
    while (true)
    {
        std::vector<std::function<void()>> batch;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_bStop || !m_Waiting.empty(); });
            if (m_bStop)
                return;
            batch.swap(m_Waiting);
        }
        SyncLog();
        for (auto& done : batch)
            m_Post(std::move(done));
        CheckpointWhenLarge();
    }
}

void WalFlusher::SyncLog()
{
    // A failed sync promises nothing, so the waiting replies keep waiting until one succeeds.
    while (::fdatasync(m_Log) != 0)
    {
        platform::log::Error("server: the database log cannot be synced; retrying");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::lock_guard lock(m_Mutex);
        if (m_bStop)
            return;
    }
}

void WalFlusher::CheckpointWhenLarge()
{
    struct stat info {};
    if (::fstat(m_Log, &info) != 0 || info.st_size < k_CheckpointBytes)
        return;
    // Passive: the event loop's writer is never made to wait.
    if (sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
        platform::log::Warning("server: checkpoint failed: {}", sqlite3_errmsg(m_Db));
}

}

#include "server/WalFlusher.h"

#include "platform/log/Log.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string_view>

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
    : WalFlusher(databasePath, std::move(post), Limits {})
{ }

WalFlusher::WalFlusher(const std::string& databasePath, std::function<void(std::function<void()>)> post, Limits limits)
    : m_Post(std::move(post)), m_Limits(limits)
{
    // The log is one file for every connection: a sync through this descriptor covers the frames
    // the event loop's connection wrote.
    const std::string log = databasePath + "-wal";
    m_Log = ::open(log.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (m_Log < 0)
        throw std::runtime_error("cannot open the database log " + log);
    SyncDirectoryOf(log);
    if (sqlite3_open_v2(databasePath.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close(m_Db);
        ::close(m_Log);
        throw std::runtime_error("cannot open the database for checkpoints");
    }
    sqlite3_busy_timeout(m_Db, 5000);
    // A connection that has not yet read the database does not know it is in WAL mode, and its
    // checkpoints do nothing while answering success; asking for the mode opens the log.
    sqlite3_stmt* mode = nullptr;
    const bool wal = sqlite3_prepare_v2(m_Db, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK
        && sqlite3_step(mode) == SQLITE_ROW
        && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    sqlite3_finalize(mode);
    if (!wal) {
        sqlite3_close(m_Db);
        ::close(m_Log);
        throw std::runtime_error("the database is not in WAL mode");
    }
    m_Thread = std::thread([this] { Work(); });
    m_CheckpointThread = std::thread([this] { CheckpointWork(); });
}

WalFlusher::~WalFlusher()
{
    {
        const std::lock_guard lock(m_Mutex);
        m_bStop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
    m_CheckpointThread.join();
    sqlite3_close(m_Db);
    ::close(m_Log);
}

void WalFlusher::Flush(std::function<void()> done)
{
    {
        const std::lock_guard lock(m_Mutex);
        m_Waiting.push_back(std::move(done));
    }
    m_Wake.notify_all();
}

void WalFlusher::Work()
{
    while (true) {
        std::vector<std::function<void()>> batch;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_bStop || !m_Waiting.empty(); });
            if (m_bStop)
                return;
            batch.swap(m_Waiting);
        }
        SyncLog();
        // Rare: the passive checkpoints could not keep the log small. Emptying it here, before
        // the replies go, makes the bound hold however the checkpoint thread is scheduled.
        if (LogBytes() >= m_Limits.m_BoundBytes && !Checkpoint(SQLITE_CHECKPOINT_TRUNCATE, "truncating"))
            platform::log::Warning("server: the database log stays at {} bytes", LogBytes());
        for (auto& done : batch)
            m_Post(std::move(done));
        if (LogBytes() >= m_Limits.m_CheckpointBytes) {
            {
                const std::lock_guard lock(m_Mutex);
                m_bCheckpointWanted = true;
            }
            m_Wake.notify_all();
        }
    }
}

void WalFlusher::CheckpointWork()
{
    while (true) {
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_bStop || m_bCheckpointWanted; });
            if (m_bStop)
                return;
            m_bCheckpointWanted = false;
        }
        CheckpointWhenLarge();
    }
}

void WalFlusher::SyncLog()
{
    // A failed sync promises nothing, so the waiting replies keep waiting until one succeeds.
    while (::fdatasync(m_Log) != 0) {
        platform::log::Error("server: the database log cannot be synced; retrying");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::lock_guard lock(m_Mutex);
        if (m_bStop)
            return;
    }
}

long long WalFlusher::LogBytes() const
{
    struct stat info
    { };
    return ::fstat(m_Log, &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

bool WalFlusher::Checkpoint(int mode, const char* name)
{
    int frames = 0;
    int copied = 0;
    const int result = sqlite3_wal_checkpoint_v2(m_Db, nullptr, mode, &frames, &copied);
    if (result != SQLITE_OK && result != SQLITE_BUSY) {
        platform::log::Warning("server: {} checkpoint failed: {}", name, sqlite3_errmsg(m_Db));
        return false;
    }
    if (frames < 0 || copied < frames)
        return false;
    return result == SQLITE_OK;
}

void WalFlusher::CheckpointWhenLarge()
{
    if (LogBytes() < m_Limits.m_CheckpointBytes)
        return;
    // The log starts over when a commit begins with every frame copied; a busy writer may rarely
    // allow that, which the bound checked after each sync takes care of.
    Checkpoint(SQLITE_CHECKPOINT_PASSIVE, "passive");
}

}

#include "server/WalFlusher.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {

namespace {

// Each frame of the log is a page behind a header of its own.
constexpr long long k_FrameHeaderBytes = 24;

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

WalFlusher::WalFlusher(Storage& storage, const std::string& databasePath,
                       std::function<void(std::function<void()>)> post)
    : WalFlusher(storage, databasePath, std::move(post), Limits {})
{ }

WalFlusher::WalFlusher(Storage& storage, const std::string& databasePath,
                       std::function<void(std::function<void()>)> post, Limits limits)
    : m_Storage(storage), m_Post(std::move(post)), m_Limits(limits)
{
    // The log is one file for every connection: a sync through this descriptor covers the frames
    // the event loop's connection wrote.
    const std::string log = databasePath + "-wal";
    m_Log = ::open(log.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
    sqlite3_stmt* page = nullptr;
    if (sqlite3_prepare_v2(m_Db, "PRAGMA page_size", -1, &page, nullptr) == SQLITE_OK
        && sqlite3_step(page) == SQLITE_ROW)
        m_FrameBytes = sqlite3_column_int64(page, 0) + k_FrameHeaderBytes;
    sqlite3_finalize(page);
    // The checkpoints sync the log before they copy it and the database before the log may start
    // over; the event loop's connection syncs nothing.
    const bool synced = sqlite3_exec(m_Db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!wal || m_FrameBytes == 0 || !synced) {
        sqlite3_close(m_Db);
        ::close(m_Log);
        throw std::runtime_error(wal ? "cannot set up the database's checkpoints" : "the database is not in WAL mode");
    }
    {
        const std::lock_guard turn(m_Storage.WriterTurn());
        FillLogFile();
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
        if (LogBytes() >= m_Limits.m_RestartBytes) {
            std::unique_lock lock(m_Mutex);
            m_bCheckpointWanted = true;
            m_Wake.notify_all();
            // Rare: the checkpoints fell behind. Holding these replies until the log has started
            // over makes the bound hold however the checkpoint thread is scheduled.
            const uint64_t begun = m_PassesBegun;
            if (LogBytes() >= m_Limits.m_BoundBytes)
                m_Wake.wait(lock, [&] { return m_bStop || m_PassesDone > begun; });
        }
        for (auto& done : batch)
            m_Post(std::move(done));
    }
}

void WalFlusher::CheckpointWork()
{
    while (true) {
        uint64_t pass = 0;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_bStop || m_bCheckpointWanted; });
            if (m_bStop)
                return;
            m_bCheckpointWanted = false;
            pass = ++m_PassesBegun;
        }
        StartLogOver();
        {
            const std::lock_guard lock(m_Mutex);
            m_PassesDone = pass;
        }
        m_Wake.notify_all();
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
    return m_Storage.LogFrames() * m_FrameBytes;
}

long long WalFlusher::LogFileBytes() const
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

void WalFlusher::StartLogOver()
{
    if (LogBytes() < m_Limits.m_RestartBytes)
        return;
    // The bulk, with both syncs, while the event loop goes on writing.
    Checkpoint(SQLITE_CHECKPOINT_PASSIVE, "passive");
    // What it wrote meanwhile, with its writes held back: nothing is left uncopied, so its next
    // commit starts the log over at the front of the file.
    const std::lock_guard turn(m_Storage.WriterTurn());
    // A file that outgrew its bound is cut back and grows again as the log needs.
    const bool cut = LogFileBytes() > m_Limits.m_BoundBytes;
    if (!Checkpoint(cut ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, cut ? "truncating" : "passive")
        && cut)
        platform::log::Warning("server: the database log stays at {} bytes", LogFileBytes());
}

void WalFlusher::FillLogFile()
{
    const long long size = std::min(m_Limits.m_FileBytes, m_Limits.m_BoundBytes);
    // Only past the file's end, where no frame is and none can be added now; zeros end a log.
    const std::vector<char> zeros(1 << 20, 0);
    for (long long at = LogFileBytes(); at < size;) {
        const auto chunk
            = static_cast<std::size_t>(std::min<long long>(size - at, static_cast<long long>(zeros.size())));
        const ssize_t written = ::pwrite(m_Log, zeros.data(), chunk, at);
        if (written <= 0) {
            platform::log::Warning("server: the database log cannot be written out to {} bytes", size);
            return;
        }
        at += written;
    }
    // Its size and blocks reach the disk once, here, and not with a later sync of its frames.
    ::fsync(m_Log);
}

}

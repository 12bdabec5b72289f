#include "tests/server/ScratchRoot.h"

#include "server/Outbox.h"
#include "server/Storage.h"
#include "server/WalFlusher.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace server::test {
namespace {

class StorageFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = ScratchRoot()
            / ("kelvor-storage-" + std::to_string(::getpid()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
    }

    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    static unsigned Mode(const std::filesystem::path& path)
    {
        struct stat info
        { };
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 0777;
    }

    std::string Database() const { return (m_Dir / "server.db").string(); }

    std::filesystem::path m_Dir;
};

Storage::Game StagedBy(int32_t owner)
{
    Storage::Game game;
    game.m_Players = { owner, 0 };
    return game;
}

// The flusher's completions come back here; the test waits for each, as the event loop would.
class PostedCompletions
{
public:
    std::function<void(std::function<void()>)> Post()
    {
        return [this](std::function<void()> done) {
            done();
            const std::lock_guard lock(m_Mutex);
            ++m_Done;
            m_Arrived.notify_all();
        };
    }

    void AwaitDone(int count)
    {
        std::unique_lock lock(m_Mutex);
        m_Arrived.wait(lock, [&] { return m_Done >= count; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Arrived;
    int m_Done { 0 };
};

// The flusher checks the log after each flush, as the server's replies drive it: 5000 moves with a
// flush every 50 would grow an unchecked log to some 60 MB.
TEST_F(StorageFiles, TheLogStaysUnderItsBoundThroughThousandsOfMoves)
{
    constexpr long long k_Bound = 1024 * 1024;
    Storage storage(Database());
    PostedCompletions completions;
    WalFlusher flusher(Database(), completions.Post(), { 64 * 1024, k_Bound });
    const int32_t game = storage.InsertGame(StagedBy(1));
    Storage::Game row = *storage.GameById(game);
    long long largest = 0;
    for (int move = 0; move < 5000; ++move) {
        storage.Transaction([&] {
            storage.AddMove(game, { move % 2, move % 3, static_cast<uint32_t>(move) });
            row.m_RoundNumber = move;
            storage.UpdateGame(row);
        });
        if (move % 50 == 49) {
            flusher.Flush([] {});
            completions.AwaitDone(move / 50 + 1);
            largest
                = std::max<long long>(largest, static_cast<long long>(std::filesystem::file_size(Database() + "-wal")));
        }
    }
    EXPECT_LT(largest, 3 * k_Bound) << "the bound, plus what one batch of moves writes before the next sync";
    EXPECT_EQ(storage.Moves(game).size(), 5000u);
}

TEST_F(StorageFiles, TheDatabaseItsLogAndTheOutboxAreTheOwnersOnly)
{
    {
        Storage storage(Database());
        storage.InsertGame(StagedBy(1));
        for (const char* suffix : { "", "-wal", "-shm" })
            EXPECT_EQ(Mode(Database() + suffix), 0600u) << suffix;
    }
    Outbox outbox(m_Dir / "outbox");
    ASSERT_TRUE(outbox.Send("ann@example.test", "Reset", "token"));
    EXPECT_EQ(Mode(m_Dir / "outbox"), 0700u);
    for (const auto& mail : std::filesystem::directory_iterator(m_Dir / "outbox"))
        EXPECT_EQ(Mode(mail.path()), 0600u);
}

TEST_F(StorageFiles, FilesAnEarlierRunLeftOpenAreTightenedAtStart)
{
    {
        Storage storage(Database());
        storage.InsertGame(StagedBy(1));
    }
    std::filesystem::create_directories(m_Dir / "outbox");
    std::ofstream(m_Dir / "outbox" / "mail-1.eml") << "To: ann@example.test\r\n";
    const std::filesystem::path opened[]
        = { Database(), Database() + "-wal", Database() + "-shm", m_Dir / "outbox" / "mail-1.eml" };
    for (const auto& path : opened)
        if (std::filesystem::exists(path))
            std::filesystem::permissions(path, std::filesystem::perms(0644));
    std::filesystem::permissions(m_Dir / "outbox", std::filesystem::perms(0755));

    Storage storage(Database());
    Outbox outbox(m_Dir / "outbox");
    for (const auto& path : opened) {
        if (std::filesystem::exists(path)) {
            EXPECT_EQ(Mode(path), 0600u) << path;
        }
    }
    EXPECT_EQ(Mode(m_Dir / "outbox"), 0700u);
}

TEST_F(StorageFiles, ADatabaseMadeBeforeUniqueIdsNeverHandsOutAnOldId)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Database().c_str(), &db), SQLITE_OK);
    // The old table, whose ids SQLite reuses once the highest is deleted; game 9 is gone but its
    // chat and moves were left behind.
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "CREATE TABLE games(id INTEGER PRIMARY KEY, state INTEGER, flags INTEGER, scenario INTEGER, "
                  "method INTEGER, influence INTEGER, seconds INTEGER, p0 INTEGER, p1 INTEGER, us0 INTEGER, "
                  "us1 INTEGER, side0 INTEGER, side1 INTEGER, hidden0 INTEGER, hidden1 INTEGER, seed INTEGER, "
                  "clock0 INTEGER, clock1 INTEGER, clock_since INTEGER, winner INTEGER, forfeit INTEGER, rb0 INTEGER, "
                  "rb1 INTEGER, ra0 INTEGER, ra1 INTEGER, round INTEGER, decision INTEGER, created INTEGER);"
                  "INSERT INTO games(id, state, p0, p1) VALUES(4, 0, 1, 0);"
                  "CREATE TABLE chat(channel INTEGER NOT NULL, idx INTEGER NOT NULL, user INTEGER, name TEXT, "
                  "time INTEGER, text TEXT, PRIMARY KEY(channel, idx));"
                  "INSERT INTO chat VALUES(9, 1, 1, 'ann', 0, 'secret plan');",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Storage storage(Database());
    ASSERT_TRUE(storage.GameById(4)) << "the old games are kept";
    EXPECT_GT(storage.InsertGame(StagedBy(1)), 9);
}

}
}

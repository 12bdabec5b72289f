/*
 * Exercises the server's storage on real files, because the log's size, file modes and survival of
 * a kill cannot be seen in memory. Moves are committed through Storage into SQLite's write-ahead
 * log; WalFlusher then syncs that log, keeps its file near a bound and reports each flush through
 * a completion callback. The tests wait for those callbacks, or pass them through a pipe from a
 * forked process, before judging the files. Others cover rollback, reading back updates,
 * permissions and opening a database with an older table.
 */
#include "tests/server/ScratchRoot.h"

#include "server/Outbox.h"
#include "server/Storage.h"
#include "server/WalFlusher.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace server::test {
namespace {

// Gives each test an empty directory of its own. The process id and the test name in its path keep
// parallel runs apart, and anything left there under the same name is removed first.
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

    // Returns only the permission bits, without the file type. If stat fails the test is marked as
    // failed and the zeroed struct yields 0.
    static unsigned Mode(const std::filesystem::path& path)
    {
        struct stat info
        { };
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 0777;
    }

    // SQLite keeps its log and shared memory beside this file, under the same path with "-wal" and
    // "-shm" appended, which is how the tests find them.
    std::string Database() const { return (m_Dir / "server.db").string(); }

    std::filesystem::path m_Dir;
};

// A game with its owner in the first seat and nobody, written as 0, in the second.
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
    // The returned function keeps a pointer to this object, so the object must outlive the
    // flusher; the tests declare it first for that reason. It runs the completion before counting
    // it, so whoever AwaitDone releases can rely on the callback having finished.
    std::function<void(std::function<void()>)> Post()
    {
        return [this](std::function<void()> done) {
            done();
            const std::lock_guard lock(m_Mutex);
            ++m_Done;
            m_Arrived.notify_all();
        };
    }

    // The count is a running total since construction, not the number still to come. A completion
    // that arrived before the call is already counted, so the wait cannot miss it.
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
    WalFlusher flusher(storage, Database(), completions.Post(), { 64 * 1024, k_Bound });
    const int32_t game = storage.InsertGame(StagedBy(1));
    // Read back so that the row is complete as stored, its id included, before it is updated again
    // and again.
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
            // After move 49 this waits for the first completion, after move 99 for the second, so
            // no two flushes overlap and the size is read after the flush is done.
            completions.AwaitDone(move / 50 + 1);
            largest
                = std::max<long long>(largest, static_cast<long long>(std::filesystem::file_size(Database() + "-wal")));
        }
    }
    EXPECT_LT(largest, 3 * k_Bound) << "the bound, plus what one batch of moves writes before the next sync";
    EXPECT_EQ(storage.Moves(game).size(), 5000u);
}

// The writer of a server process: moves one after another, each acknowledged through acks (with
// how many moves were committed before its sync began) once the flusher has synced it.
[[noreturn]] void PlayUntilKilled(const std::string& database, int acks)
{
    Storage storage(database);
    // There is no event loop in this process, so a completion runs right where the flusher posts
    // it.
    WalFlusher flusher(storage, database, [](std::function<void()> done) { done(); }, { 32 * 1024, 256 * 1024 });
    const int32_t game = storage.InsertGame(StagedBy(1));
    Storage::Game row = *storage.GameById(game);
    // The loop has no end of its own and does not wait for a flush, so a kill can fall between a
    // commit and its sync. The move number is stored as the move's data, which lets the parent
    // check order and gaps.
    for (uint32_t move = 0;; ++move) {
        storage.Transaction([&] {
            storage.AddMove(game, { 0, 0, move });
            row.m_RoundNumber = static_cast<int32_t>(move);
            storage.UpdateGame(row);
        });
        // Every tenth move asks for a sync: after move 9 the count sent is 10. It is captured by
        // value because the loop goes on counting while the flush is under way.
        if (move % 10 == 9)
            flusher.Flush([acks, committed = move + 1] {
                // A count this small goes into a pipe in one piece, so the reader never sees half
                // of one.
                [[maybe_unused]] const ssize_t sent = ::write(acks, &committed, sizeof committed);
            });
    }
}

// The log is reused from the front of its file once it has been copied back; its file is cut back
// only once it outgrew the bound, never while under it.
TEST_F(StorageFiles, TheLogStartsOverInPlaceAndItsFileIsCutOnlyPastItsBound)
{
    // Far above what one batch of 30 moves writes, so the log starts over well before it.
    constexpr long long k_Bound = 2 * 1024 * 1024;
    Storage storage(Database());
    PostedCompletions completions;
    WalFlusher flusher(storage, Database(), completions.Post(), { 32 * 1024, k_Bound });
    EXPECT_EQ(static_cast<long long>(std::filesystem::file_size(Database() + "-wal")), k_Bound)
        << "written out up front, to no more than the bound";
    const int32_t game = storage.InsertGame(StagedBy(1));
    Storage::Game row = *storage.GameById(game);
    std::vector<long long> sizes;
    long long written = 0;
    for (int move = 0; move < 3000; ++move) {
        const int before = storage.LogFrames();
        storage.Transaction([&] {
            storage.AddMove(game, { move % 2, move % 3, static_cast<uint32_t>(move) });
            row.m_RoundNumber = move;
            storage.UpdateGame(row);
        });
        // The frame count drops when the log starts over, and such a step adds 0: going from 400
        // frames to 3 would otherwise subtract 397. The sum is therefore a lower estimate of what
        // was written.
        written += std::max(0, storage.LogFrames() - before);
        // Taken before this round's flush, so a cut made by the flush after move 29 shows in
        // sizes[30] at the earliest.
        sizes.push_back(static_cast<long long>(std::filesystem::file_size(Database() + "-wal")));
        if (move % 30 == 29) {
            flusher.Flush([] {});
            completions.AwaitDone(move / 30 + 1);
        }
    }
    for (std::size_t i = 1; i < sizes.size(); ++i)
        if (sizes[i] < sizes[i - 1]) {
            EXPECT_GT(sizes[i - 1], k_Bound) << "cut after move " << i << " while under the bound";
        }
    const long long largest = *std::max_element(sizes.begin(), sizes.end());
    EXPECT_LT(largest, 3 * k_Bound);
    // Each frame carries one page, counted here as 4096 bytes. With the largest file at 2 MiB,
    // more than 2048 frames must have been written, which fits only if the same space was used
    // several times.
    EXPECT_GT(written * 4096, 4 * largest) << "the log kept growing instead of starting over";
    EXPECT_EQ(storage.Moves(game).size(), 3000u);
}

// Each case changes the row the previous one left, so the seats go from {1, 0} to {1, 2} and end
// as {3, 2}. Looking up users 1 to 3 after every step shows that a new player finds the game and
// that a replaced one, user 1 at the end, no longer does.
TEST_F(StorageFiles, AnUpdatedGameReadsBackAsWrittenAndIsFoundByItsNewSeats)
{
    Storage storage(Database());
    const int32_t id = storage.InsertGame(StagedBy(1));
    const struct
    {
        const char* name;
        std::function<void(Storage::Game&)> change;
    } cases[] = {
        { "clocks and round only",
          [](Storage::Game& g) {
              g.m_ClockMs = { 9000, 8000 };
              g.m_RoundNumber = 3;
          } },
        { "a seat taken",
          [](Storage::Game& g) {
              g.m_Players[1] = 2;
              g.m_Seed = 77;
          } },
        { "the state", [](Storage::Game& g) { g.m_State = engine::records::ENetworkGameState::E_GAMESTATE_PLAYING; } },
        { "a seat handed over",
          [](Storage::Game& g) {
              g.m_Players[0] = 3;
              g.m_Winner = 1;
          } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Storage::Game wanted = *storage.GameById(id);
        c.change(wanted);
        storage.UpdateGame(wanted);
        const Storage::Game read = *storage.GameById(id);
        EXPECT_EQ(read.m_State, wanted.m_State);
        EXPECT_EQ(read.m_Players, wanted.m_Players);
        EXPECT_EQ(read.m_ClockMs, wanted.m_ClockMs);
        EXPECT_EQ(read.m_RoundNumber, wanted.m_RoundNumber);
        EXPECT_EQ(read.m_Seed, wanted.m_Seed);
        EXPECT_EQ(read.m_Winner, wanted.m_Winner);
        for (int32_t user = 1; user <= 3; ++user) {
            const bool seated = wanted.m_Players[0] == user || wanted.m_Players[1] == user;
            EXPECT_EQ(storage.GamesOf(user).size(), seated ? 1u : 0u) << "user " << user;
        }
        EXPECT_EQ(storage.GamesInState(wanted.m_State).size(), 1u);
    }
}

// InsertGame and AddMove also work on their own, so inside Transaction they must not commit early.
// The failing case has to run first: it expects no moves on the kept game, and the second case
// then expects exactly one.
TEST_F(StorageFiles, AWriteInsideATransactionJoinsItAndFallsWithIt)
{
    Storage storage(Database());
    const int32_t kept = storage.InsertGame(StagedBy(1));
    const struct
    {
        const char* name;
        bool bFail;
    } cases[] = { { "the outer work fails after the inner writes", true }, { "nothing fails", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = storage.GamesOf(7).size();
        int32_t staged = 0;
        try {
            storage.Transaction([&] {
                // The id is stored outside the lambda before the throw, so that the rolled-back
                // game can be looked up afterwards.
                staged = storage.InsertGame(StagedBy(7));
                storage.AddMove(kept, { 0, 1, 2 });
                if (c.bFail)
                    throw std::runtime_error("refused");
            });
        } catch (const std::runtime_error&) { }
        EXPECT_EQ(storage.GameById(staged).has_value(), !c.bFail);
        EXPECT_EQ(storage.GamesOf(7).size(), before + (c.bFail ? 0 : 1));
        EXPECT_EQ(storage.Moves(kept).size(), c.bFail ? 0u : 1u);
    }
}

// A server process killed outright, at several moments of a stream of moves whose log starts
// over again and again, keeps every move it had acknowledged, in an intact database.
TEST_F(StorageFiles, AKillAtAnyMomentKeepsEveryAcknowledgedMove)
{
    for (const int killAfter : { 40, 900, 2500 }) {
        SCOPED_TRACE(killAfter);
        // Each round starts without a database, so that exactly one game is found later. The log
        // and shared memory go too, since they belong to the removed file.
        std::filesystem::remove(Database());
        std::filesystem::remove(Database() + "-wal");
        std::filesystem::remove(Database() + "-shm");
        int acks[2] = { -1, -1 };
        ASSERT_EQ(::pipe(acks), 0);
        // No Storage is open in the parent here, as an SQLite connection must not be carried
        // across a fork. The one opened further down is closed at the end of each round.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            // An exception must not unwind into the child's copy of the test runner; _exit then
            // ends the child without running the parent's exit handlers.
            try {
                PlayUntilKilled(Database(), acks[1]);
            } catch (...) { }
            ::_exit(1);
        }
        ::close(acks[1]);
        uint32_t acknowledged = 0;
        uint32_t next = 0;
        // Counts arrive in tens, so the first round stops at 40 or later. The parent has closed
        // its own writing end, so if the child dies early read returns 0 and ends the loop instead
        // of blocking, and the check below the kill reports it.
        while (acknowledged < static_cast<uint32_t>(killAfter) && ::read(acks[0], &next, sizeof next) == sizeof next)
            acknowledged = std::max(acknowledged, next);
        ::kill(child, SIGKILL);
        // Waiting for the child to be gone ensures that nobody still writes to or locks the files
        // examined next.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(acks[0]);
        ASSERT_GE(acknowledged, static_cast<uint32_t>(killAfter));

        sqlite3* db = nullptr;
        // Opening with plain SQLite recovers the log left by the kill. An intact database answers
        // the check with the single row "ok".
        ASSERT_EQ(sqlite3_open(Database().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(db);
        Storage storage(Database());
        const std::vector<Storage::Game> games = storage.GamesOf(1);
        ASSERT_EQ(games.size(), 1u);
        const std::vector<Storage::Move> moves = storage.Moves(games[0].m_Id);
        // There may be more moves than acknowledged, because the child went on committing while
        // the last count was on its way. With 40 acknowledged, moves 0 to 39 must be there, and
        // any beyond them must follow without a gap.
        ASSERT_GE(moves.size(), acknowledged);
        for (uint32_t move = 0; move < moves.size(); ++move)
            ASSERT_EQ(moves[move].m_Data, move) << "the moves kept are the first ones, in order";
    }
}

TEST_F(StorageFiles, TheDatabaseItsLogAndTheOutboxAreTheOwnersOnly)
{
    {
        // The modes are read while the storage is open, since SQLite normally deletes the "-wal"
        // and "-shm" files when the last connection closes.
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
    // The temporary stream closes at the end of the statement, so the mail is on disk before its
    // mode is changed.
    std::ofstream(m_Dir / "outbox" / "mail-1.eml") << "To: ann@example.test\r\n";
    const std::filesystem::path opened[]
        = { Database(), Database() + "-wal", Database() + "-shm", m_Dir / "outbox" / "mail-1.eml" };
    // The first storage has closed by now and its log files may be gone with it, so only what
    // exists is loosened.
    for (const auto& path : opened)
        if (std::filesystem::exists(path))
            std::filesystem::permissions(path, std::filesystem::perms(0644));
    std::filesystem::permissions(m_Dir / "outbox", std::filesystem::perms(0755));

    // Opening the two is all that happens before the modes are read, so the tightening has to come
    // from their constructors, not from a later write or mail.
    Storage storage(Database());
    Outbox outbox(m_Dir / "outbox");
    for (const auto& path : opened) {
        if (std::filesystem::exists(path)) {
            EXPECT_EQ(Mode(path), 0600u) << path;
        }
    }
    EXPECT_EQ(Mode(m_Dir / "outbox"), 0700u);
}

// Builds the older table by hand, so that Storage meets it on opening and has to keep its rows
// while changing how ids are given out.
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
    // By the old rule the next id would be 5, one above the highest game, and later games would
    // reach 9 and inherit the chat left there. The first new id must therefore be 10 or more.
    EXPECT_GT(storage.InsertGame(StagedBy(1)), 9);
}

}
}

/*
 * Keeps all server state in one SQLite database, from accounts and tokens to games, moves and
 * chat. Reads run a cached statement directly, while writes go through Transaction, which callers
 * can also wrap around several calls to make them one unit. The connection writes to a log without
 * syncing it; commits report the log's length to m_LogFrames, and the marks count changed rows so
 * that a caller can tell what has been committed. Game rows travel through one shared column
 * order, which the schema, BindGame, ReadGame and the queries must all follow.
 */
#include "server/Storage.h"

#include "server/SqliteStatement.h"

#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {

using engine::records::ENetworkGameState;
using engine::records::EPlayerSide;

namespace {

// IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach an older
// database. NeverReuseGameIds cuts the games statement out of this text by its opening words and
// the first ");" after them, so keep both as spelled. NOCASE on email and name makes uniqueness
// and lookups ignore ASCII case.
constexpr std::string_view k_Schema = R"sql(
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE COLLATE NOCASE, name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  hash TEXT NOT NULL, activated INTEGER NOT NULL, avatar0 INTEGER NOT NULL, avatar1 INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens(
  hash TEXT PRIMARY KEY, user INTEGER NOT NULL, kind INTEGER NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS stats(
  user INTEGER NOT NULL, kind INTEGER NOT NULL, rating REAL, deviation REAL, volatility REAL,
  completed INTEGER, forfeits INTEGER, wins_us INTEGER, wins_ussr INTEGER, losses_us INTEGER, losses_ussr INTEGER,
  PRIMARY KEY(user, kind));
CREATE TABLE IF NOT EXISTS friends(user INTEGER NOT NULL, friend INTEGER NOT NULL, PRIMARY KEY(user, friend));
CREATE TABLE IF NOT EXISTS games(
  id INTEGER PRIMARY KEY AUTOINCREMENT, state INTEGER, flags INTEGER, scenario INTEGER, method INTEGER, influence INTEGER,
  seconds INTEGER, p0 INTEGER, p1 INTEGER, us0 INTEGER, us1 INTEGER, side0 INTEGER, side1 INTEGER,
  hidden0 INTEGER, hidden1 INTEGER, seed INTEGER, clock0 INTEGER, clock1 INTEGER, clock_since INTEGER,
  winner INTEGER, forfeit INTEGER, rb0 INTEGER, rb1 INTEGER, ra0 INTEGER, ra1 INTEGER, round INTEGER,
  decision INTEGER, created INTEGER);
CREATE INDEX IF NOT EXISTS games_p0 ON games(p0);
CREATE INDEX IF NOT EXISTS games_p1 ON games(p1);
CREATE INDEX IF NOT EXISTS games_open ON games(state, p1);
CREATE TABLE IF NOT EXISTS moves(
  game INTEGER NOT NULL, seq INTEGER NOT NULL, seat INTEGER, position INTEGER, data INTEGER, PRIMARY KEY(game, seq));
CREATE TABLE IF NOT EXISTS match_requests(
  id INTEGER PRIMARY KEY, user INTEGER, seconds INTEGER, spread INTEGER, flags INTEGER, scenario INTEGER,
  method INTEGER, influence INTEGER, expires INTEGER);
CREATE TABLE IF NOT EXISTS chat(
  channel INTEGER NOT NULL, idx INTEGER NOT NULL, user INTEGER, name TEXT, time INTEGER, text TEXT,
  PRIMARY KEY(channel, idx));
CREATE TABLE IF NOT EXISTS chat_positions(
  user INTEGER NOT NULL, channel INTEGER NOT NULL, position INTEGER, PRIMARY KEY(user, channel));
CREATE TABLE IF NOT EXISTS notifications(
  user INTEGER NOT NULL, idx INTEGER NOT NULL, enabled INTEGER, PRIMARY KEY(user, idx));
CREATE TABLE IF NOT EXISTS devices(user INTEGER PRIMARY KEY, id TEXT);
CREATE TABLE IF NOT EXISTS newsletter(
  email TEXT PRIMARY KEY COLLATE NOCASE, flags INTEGER, token TEXT, confirmed INTEGER);
)sql";

// The order is a contract: ReadGame reads these 28 columns by position and BindGame binds the 27
// after id. InsertGame cuts off the leading "id, " and ListedGamesQuery splits at ", ", so the
// separators matter too.
constexpr std::string_view k_GameColumns
    = "id, state, flags, scenario, method, influence, seconds, p0, p1, us0, us1, side0, side1, hidden0, hidden1, "
      "seed, clock0, clock1, clock_since, winner, forfeit, rb0, rb1, ra0, ra1, round, decision, created";

// Fills parameters 1 to 27: state is 1, p0 and p1 are 7 and 8, created is 27. The next Bind on the
// same statement is number 28, which UpdateGame uses for the id.
void BindGame(SqliteStatement& s, const Storage::Game& g)
{
    s.Bind(static_cast<int64_t>(g.m_State))
        .Bind(static_cast<int64_t>(g.m_Parameters.additionalCardFlags))
        .Bind(static_cast<int64_t>(g.m_Parameters.scenario))
        .Bind(static_cast<int64_t>(g.m_Parameters.chooseSidesMethod))
        .Bind(g.m_Parameters.additionalInfluence)
        .Bind(g.m_Seconds);
    for (int seat = 0; seat < 2; ++seat)
        s.Bind(g.m_Players[seat]);
    for (int seat = 0; seat < 2; ++seat)
        s.Bind(g.m_UserStates[seat]);
    for (int seat = 0; seat < 2; ++seat)
        s.Bind(static_cast<int64_t>(g.m_Sides[seat]));
    for (int seat = 0; seat < 2; ++seat)
        s.Bind(g.m_Hidden[seat] ? 1 : 0);
    s.Bind(g.m_Seed)
        .Bind(g.m_ClockMs[0])
        .Bind(g.m_ClockMs[1])
        .Bind(g.m_ClockSince)
        .Bind(g.m_Winner)
        .Bind(g.m_ForfeitSeat);
    s.Bind(g.m_RatingBefore[0]).Bind(g.m_RatingBefore[1]).Bind(g.m_RatingAfter[0]).Bind(g.m_RatingAfter[1]);
    s.Bind(g.m_RoundNumber).Bind(g.m_DecisionFlags).Bind(g.m_Created);
}

// Reads from column c onwards, one column per step, so a query must select k_GameColumns unbroken
// from there. Inserting a field means changing the same place in BindGame and the column list.
Storage::Game ReadGame(const SqliteStatement& s, int c = 0)
{
    Storage::Game g;
    g.m_Id = static_cast<int32_t>(s.Int(c++));
    g.m_State = static_cast<ENetworkGameState>(s.Int(c++));
    g.m_Parameters.additionalCardFlags = static_cast<engine::records::EAdditionalCardFlags>(s.Int(c++));
    g.m_Parameters.scenario = static_cast<engine::records::EScenario>(s.Int(c++));
    g.m_Parameters.chooseSidesMethod = static_cast<engine::records::EChooseSidesMethod>(s.Int(c++));
    g.m_Parameters.additionalInfluence = static_cast<int32_t>(s.Int(c++));
    g.m_Seconds = static_cast<uint32_t>(s.Int(c++));
    for (int seat = 0; seat < 2; ++seat)
        g.m_Players[seat] = static_cast<int32_t>(s.Int(c++));
    for (int seat = 0; seat < 2; ++seat)
        g.m_UserStates[seat] = static_cast<uint16_t>(s.Int(c++));
    for (int seat = 0; seat < 2; ++seat)
        g.m_Sides[seat] = static_cast<EPlayerSide>(s.Int(c++));
    for (int seat = 0; seat < 2; ++seat)
        g.m_Hidden[seat] = s.Int(c++) != 0;
    g.m_Seed = static_cast<uint32_t>(s.Int(c++));
    g.m_ClockMs[0] = s.Int(c++);
    g.m_ClockMs[1] = s.Int(c++);
    g.m_ClockSince = s.Int(c++);
    g.m_Winner = static_cast<int32_t>(s.Int(c++));
    g.m_ForfeitSeat = static_cast<int32_t>(s.Int(c++));
    for (int seat = 0; seat < 2; ++seat)
        g.m_RatingBefore[seat] = static_cast<int32_t>(s.Int(c++));
    for (int seat = 0; seat < 2; ++seat)
        g.m_RatingAfter[seat] = static_cast<int32_t>(s.Int(c++));
    g.m_RoundNumber = static_cast<int32_t>(s.Int(c++));
    g.m_DecisionFlags = static_cast<int32_t>(s.Int(c++));
    g.m_Created = s.Int(c++);
    return g;
}

// The database holds password hashes, addresses and live tokens: only the server's own user may
// read it. SQLite gives its log and shared-memory files the database's mode.
void KeepPrivate(const std::string& path)
{
    // An in-memory database has no file, and going on would create one with that name.
    if (path == ":memory:")
        return;
    // Creating the file here gives it its mode before SQLite writes to it. For a file that exists
    // the mode argument has no effect, which is why the loop below sets it again.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        throw std::runtime_error("cannot open database " + path);
    ::close(file);
    for (const char* suffix : { "", "-wal", "-shm" }) {
        const std::string name = path + suffix;
        // The empty suffix stands for the database itself. The log and shared-memory files are
        // often absent, so a missing file is no error, while other failures stop the start.
        if (::chmod(name.c_str(), 0600) != 0 && errno != ENOENT)
            throw std::runtime_error("cannot make " + name + " private");
    }
}

}

Storage::Storage(const std::string& path)
{
    KeepPrivate(path);
    // FULLMUTEX makes SQLite serialize calls on this connection. That protects single calls, not a
    // run of them, which is what the writer lock in Transaction is for.
    if (sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
        != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the reason and has to be
        // closed. Copy the message first, as closing frees it. The handle is null only when SQLite
        // could not allocate it.
        const std::string reason = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        throw std::runtime_error("cannot open database: " + reason);
    }
    // Wait up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(m_Db, 5000);
    m_Statements = std::make_unique<StatementCache>(m_Db);
    // The order from here on counts: log mode first, then recovery of an old log with syncing on,
    // then the schema, and only then syncing off. Setting wal_autocheckpoint also replaces a
    // registered log hook, so it has to come before sqlite3_wal_hook below.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA wal_autocheckpoint=0");
    Execute("PRAGMA foreign_keys=ON");
    // A log left by a kill is folded back, and synced, before the server takes any load.
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    Execute(k_Schema);
    // Must follow the schema, so that the games table exists, and precede the first insert of a
    // game.
    NeverReuseGameIds();
    // A commit reaches the operating system at once, which a kill cannot undo. Nothing on this
    // connection syncs, not even the log's header when the log starts over: the flusher syncs the
    // log before any reply, and its checkpoints sync the log before copying it and the database
    // before the log may start over, which is what keeps a power cut from tearing a transaction.
    Execute("PRAGMA synchronous=OFF");
    // The flusher checkpoints, going by the frames counted here; the log starts over in place, at
    // the size it reached, and is never cut on this connection.
    sqlite3_wal_hook(
        m_Db,
        [](void* self, sqlite3*, const char*, int frames) {
            // Called after a commit to the log, with the number of frames now in it. Relaxed order
            // passes on the number alone and promises nothing about other memory. The hook holds
            // this object's address, so Storage must not move.
            static_cast<Storage*>(self)->m_LogFrames.store(frames, std::memory_order_relaxed);
            return SQLITE_OK;
        },
        this);
}

// Leaves a table that already has AUTOINCREMENT alone, so it does its work once per old database.
// Without the rebuild SQLite could hand the id of a deleted last game to a new one.
void Storage::NeverReuseGameIds()
{
    std::string table;
    {
        // The inner scope returns this statement before the rebuild: a query still open on the
        // schema would keep DROP TABLE from running.
        SqliteStatement schema(*m_Statements, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'games'");
        if (schema.Step())
            table = schema.Text(0);
    }
    if (table.find("AUTOINCREMENT") != std::string::npos)
        return;
    // A database made before ids were kept unique: rebuild the table with AUTOINCREMENT and start
    // the ids above every id a game or its chat ever had.
    Transaction([&] {
        // Takes the table's definition from k_Schema, so it is written down once. The cut runs up
        // to and including the closing ");", then the opening words are swapped for a temporary
        // table name.
        const std::string created(k_Schema.substr(k_Schema.find("CREATE TABLE IF NOT EXISTS games(")));
        table = created.substr(0, created.find(");") + 2);
        table.replace(0, std::string_view("CREATE TABLE IF NOT EXISTS games(").size(), "CREATE TABLE games_unique(");
        Execute(table);
        // SELECT * copies by position, so the old table must have the same columns in the same
        // order as k_Schema.
        Execute("INSERT INTO games_unique SELECT * FROM games");
        // Dropping the table drops its indexes as well, which frees their names for the three
        // created below.
        Execute("DROP TABLE games");
        Execute("ALTER TABLE games_unique RENAME TO games");
        Execute("CREATE INDEX games_p0 ON games(p0)");
        Execute("CREATE INDEX games_p1 ON games(p1)");
        Execute("CREATE INDEX games_open ON games(state, p1)");
        // Removes what the copy left in SQLite's counter table, so that the insert below leaves a
        // single row for games.
        Execute("DELETE FROM sqlite_sequence WHERE name = 'games'");
        // Chat channels and moves are numbered by game id, so they can remember ids whose game row
        // is gone. With a highest game of 40, channel of 57 and move of 12, the counter becomes 57
        // and the next game gets 58. COALESCE covers empty tables, since MAX over several values
        // is NULL if one of them is.
        Execute("INSERT INTO sqlite_sequence(name, seq) SELECT 'games', MAX(COALESCE((SELECT MAX(id) FROM games), 0), "
                "COALESCE((SELECT MAX(channel) FROM chat), 0), COALESCE((SELECT MAX(game) FROM moves), 0))");
    });
}

// Cached statements go first: sqlite3_close refuses to close a connection that still has
// statements. Every SqliteStatement must be gone by now too, as it refers to the cache.
Storage::~Storage()
{
    m_Statements.reset();
    // The last connection to close folds the log back and deletes it: that copy must be synced.
    sqlite3_exec(m_Db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_close(m_Db);
}

// For SQL without parameters or results. The copy is needed because sqlite3_exec wants a
// terminating NUL, which a string_view does not promise.
void Storage::Execute(std::string_view sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_Db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite and has to be freed here, so it is copied before the
        // throw.
        const std::string reason = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + reason);
    }
}

// Runs work between BEGIN and COMMIT and rolls back if it throws, passing the exception on. A
// nested call just runs its work, so its writes are not committed when it returns but when the
// outermost call ends. An exception caught inside the outer work does not roll anything back.
void Storage::Transaction(const std::function<void()>& work)
{
    // A write inside one joins it; its failure rolls back the whole.
    if (m_bInTransaction) {
        work();
        return;
    }
    // Held until after the commit or rollback. BEGIN IMMEDIATE then takes the database's write
    // lock at the start, so waiting for another connection happens before work has read anything.
    const std::lock_guard turn(m_WriterTurn);
    // Every request runs one: its statements come from the cache like the others.
    SqliteStatement(*m_Statements, "BEGIN IMMEDIATE").Run();
    // Taken before the first change, because CommittedMark answers with it while the work runs.
    m_MarkAtBegin = WriteMark();
    m_bInTransaction = true;
    try {
        work();
    } catch (...) {
        // Cleared before the rollback, so the flag does not stay set should that statement throw
        // as well. By now unwinding has returned the statements work had borrowed.
        m_bInTransaction = false;
        SqliteStatement(*m_Statements, "ROLLBACK").Run();
        throw;
    }
    m_bInTransaction = false;
    SqliteStatement(*m_Statements, "COMMIT").Run();
}

// Tells whether a write took effect, for example false for an INSERT OR IGNORE that met an
// existing row. SQLite reports just the latest INSERT, UPDATE or DELETE, so write should hold one
// statement, and the count is read before another can run.
bool Storage::ChangesOneRow(const std::function<void()>& write)
{
    bool changed = false;
    Transaction([&] {
        write();
        changed = sqlite3_changes(m_Db) == 1;
    });
    return changed;
}

// Counts rows changed since this connection opened, so marks can be compared only within the life
// of one Storage. Equal marks mean no row changed in between.
uint64_t Storage::WriteMark() const
{
    return static_cast<uint64_t>(sqlite3_total_changes64(m_Db));
}

// Leaves out changes that could still be rolled back: if a transaction began at 100 and has
// written 3 rows, WriteMark gives 103 and this gives 100.
uint64_t Storage::CommittedMark() const
{
    return m_bInTransaction ? m_MarkAtBegin : WriteMark();
}

// Returns the new id, or 0 when the e-mail address or the name is taken, since the insert is then
// ignored. The id in the argument is not used.
int32_t Storage::CreateUser(const User& user)
{
    int32_t id = 0;
    Transaction([&] {
        SqliteStatement s(*m_Statements,
                          "INSERT OR IGNORE INTO users(email, name, hash, activated, avatar0, avatar1) "
                          "VALUES(?, ?, ?, ?, ?, ?)");
        s.Bind(user.m_Email)
            .Bind(user.m_Name)
            .Bind(user.m_PasswordHash)
            .Bind(user.m_bActivated ? 1 : 0)
            .Bind(user.m_Avatar0)
            .Bind(user.m_Avatar1)
            .Run();
        // Check the count first: after an ignored insert, sqlite3_last_insert_rowid still gives
        // the id of some earlier insert.
        id = sqlite3_changes(m_Db) == 1 ? static_cast<int32_t>(sqlite3_last_insert_rowid(m_Db)) : 0;
    });
    return id;
}

// Shared by the three lookups below, whose SELECT lists must keep the same order. It steps once,
// which is enough because id, email and name are each unique.
std::optional<Storage::User> Storage::OneUser(SqliteStatement& s)
{
    if (!s.Step())
        return std::nullopt;
    User user;
    user.m_Id = static_cast<int32_t>(s.Int(0));
    user.m_Email = s.Text(1);
    user.m_Name = s.Text(2);
    user.m_PasswordHash = s.Text(3);
    user.m_bActivated = s.Int(4) != 0;
    user.m_Avatar0 = static_cast<uint16_t>(s.Int(5));
    user.m_Avatar1 = static_cast<uint16_t>(s.Int(6));
    return user;
}

std::optional<Storage::User> Storage::UserById(int32_t id)
{
    SqliteStatement s(*m_Statements,
                      "SELECT id, email, name, hash, activated, avatar0, avatar1 FROM users WHERE id = ?");
    s.Bind(id);
    return OneUser(s);
}

// The column's NOCASE applies to the comparison, so ASCII case in the argument does not matter.
// The same holds for UserByName, where "Anna" finds "ANNA".
std::optional<Storage::User> Storage::UserByEmail(std::string_view email)
{
    SqliteStatement s(*m_Statements,
                      "SELECT id, email, name, hash, activated, avatar0, avatar1 FROM users WHERE email = ?");
    s.Bind(email);
    return OneUser(s);
}

std::optional<Storage::User> Storage::UserByName(std::string_view name)
{
    SqliteStatement s(*m_Statements,
                      "SELECT id, email, name, hash, activated, avatar0, avatar1 FROM users WHERE name = ?");
    s.Bind(name);
    return OneUser(s);
}

// An id without a user changes no row and raises no error, as in the two setters that follow.
void Storage::SetActivated(int32_t id)
{
    Transaction([&] { SqliteStatement(*m_Statements, "UPDATE users SET activated = 1 WHERE id = ?").Bind(id).Run(); });
}

void Storage::SetPasswordHash(int32_t id, std::string_view hash)
{
    Transaction(
        [&] { SqliteStatement(*m_Statements, "UPDATE users SET hash = ? WHERE id = ?").Bind(hash).Bind(id).Run(); });
}

void Storage::SetAvatars(int32_t id, uint16_t avatar0, uint16_t avatar1)
{
    Transaction([&] {
        SqliteStatement(*m_Statements, "UPDATE users SET avatar0 = ?, avatar1 = ? WHERE id = ?")
            .Bind(avatar0)
            .Bind(avatar1)
            .Bind(id)
            .Run();
    });
}

// Takes the hash, not the token. A hash already present is overwritten with the new user, kind and
// expiry.
void Storage::AddToken(std::string_view hash, int32_t user, ETokenKind kind, int64_t expires)
{
    Transaction([&] {
        SqliteStatement(*m_Statements, "INSERT OR REPLACE INTO tokens(hash, user, kind, expires) VALUES(?, ?, ?, ?)")
            .Bind(hash)
            .Bind(user)
            .Bind(static_cast<int64_t>(kind))
            .Bind(expires)
            .Run();
    });
}

// Returns the token's user, or nothing when it is unknown, of another kind or expired. Finding and
// deleting share one transaction, so a single-use token cannot be redeemed twice.
std::optional<int32_t> Storage::UseToken(std::string_view hash, ETokenKind kind, int64_t now, bool singleUse)
{
    std::optional<int32_t> user;
    Transaction([&] {
        SqliteStatement find(*m_Statements, "SELECT user, expires FROM tokens WHERE hash = ? AND kind = ?");
        find.Bind(hash).Bind(static_cast<int64_t>(kind));
        // Leaves only the lambda; the transaction still commits and user stays empty. A token of
        // another kind ends up here and is not deleted.
        if (!find.Step())
            return;
        // Expiry is exclusive: a token that expires at 1000 is dead when now is 1000. A dead one
        // is deleted on sight, even if it was not for single use.
        const bool live = find.Int(1) > now;
        if (live)
            user = static_cast<int32_t>(find.Int(0));
        if (singleUse || !live)
            SqliteStatement(*m_Statements, "DELETE FROM tokens WHERE hash = ?").Bind(hash).Run();
    });
    return user;
}

void Storage::DropTokens(int32_t user, ETokenKind kind)
{
    Transaction([&] {
        SqliteStatement(*m_Statements, "DELETE FROM tokens WHERE user = ? AND kind = ?")
            .Bind(user)
            .Bind(static_cast<int64_t>(kind))
            .Run();
    });
}

// A user with no row for this kind gets a default Stats, which the caller cannot tell from a
// stored row with the same values.
Storage::Stats Storage::StatsOf(int32_t user, EGameKind kind)
{
    SqliteStatement s(*m_Statements,
                      "SELECT rating, deviation, volatility, completed, forfeits, wins_us, wins_ussr, losses_us, "
                      "losses_ussr FROM stats WHERE user = ? AND kind = ?");
    s.Bind(user).Bind(static_cast<int64_t>(kind));
    Stats stats;
    if (!s.Step())
        return stats;
    stats.m_Rating = s.Real(0);
    stats.m_Deviation = s.Real(1);
    stats.m_Volatility = s.Real(2);
    stats.m_Completed = static_cast<uint32_t>(s.Int(3));
    stats.m_Forfeits = static_cast<uint32_t>(s.Int(4));
    stats.m_WinsUs = static_cast<uint32_t>(s.Int(5));
    stats.m_WinsUssr = static_cast<uint32_t>(s.Int(6));
    stats.m_LossesUs = static_cast<uint32_t>(s.Int(7));
    stats.m_LossesUssr = static_cast<uint32_t>(s.Int(8));
    return stats;
}

// Replaces the whole row, so pass complete statistics: read them with StatsOf, change them and put
// them back, inside one Transaction if other writes could come between.
void Storage::PutStats(int32_t user, EGameKind kind, const Stats& stats)
{
    Transaction([&] {
        SqliteStatement(*m_Statements,
                        "INSERT OR REPLACE INTO stats(user, kind, rating, deviation, volatility, completed, forfeits, "
                        "wins_us, wins_ussr, losses_us, losses_ussr) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(user)
            .Bind(static_cast<int64_t>(kind))
            .Bind(stats.m_Rating)
            .Bind(stats.m_Deviation)
            .Bind(stats.m_Volatility)
            .Bind(stats.m_Completed)
            .Bind(stats.m_Forfeits)
            .Bind(stats.m_WinsUs)
            .Bind(stats.m_WinsUssr)
            .Bind(stats.m_LossesUs)
            .Bind(stats.m_LossesUssr)
            .Run();
    });
}

// Returns the first user's wins and losses against the opponent over completed games. A negative
// winner marks a game without one, which counts for neither side.
std::pair<uint32_t, uint32_t> Storage::HeadToHead(int32_t user, int32_t opponent)
{
    SqliteStatement s(*m_Statements,
                      "SELECT p0, winner FROM games WHERE state = ? AND winner >= 0 AND "
                      "((p0 = ? AND p1 = ?) OR (p0 = ? AND p1 = ?))");
    s.Bind(static_cast<int64_t>(ENetworkGameState::E_GAMESTATE_COMPLETED))
        .Bind(user)
        .Bind(opponent)
        .Bind(opponent)
        .Bind(user);
    std::pair<uint32_t, uint32_t> record {};
    while (s.Step()) {
        // The winner is stored as a seat, not a user id. For user 7 against 9 in a game with p0 =
        // 9, p1 = 7 and winner = 1, the user's seat is 1, so it counts as a win.
        const int userSeat = s.Int(0) == user ? 0 : 1;
        (s.Int(1) == userSeat ? record.first : record.second)++;
    }
    return record;
}

uint32_t Storage::GamesInProgress(int32_t user)
{
    SqliteStatement s(*m_Statements, "SELECT COUNT(*) FROM games WHERE state = ? AND (p0 = ? OR p1 = ?)");
    s.Bind(static_cast<int64_t>(ENetworkGameState::E_GAMESTATE_PLAYING)).Bind(user).Bind(user);
    // COUNT gives one row even when nothing matches, so the result of Step needs no check.
    s.Step();
    return static_cast<uint32_t>(s.Int(0));
}

// Writes one direction only; the friend's list is untouched. False means the row was already
// there.
bool Storage::AddFriend(int32_t user, int32_t friendId)
{
    return ChangesOneRow([&] {
        SqliteStatement(*m_Statements, "INSERT OR IGNORE INTO friends(user, friend) VALUES(?, ?)")
            .Bind(user)
            .Bind(friendId)
            .Run();
    });
}

bool Storage::RemoveFriend(int32_t user, int32_t friendId)
{
    return ChangesOneRow([&] {
        SqliteStatement(*m_Statements, "DELETE FROM friends WHERE user = ? AND friend = ?")
            .Bind(user)
            .Bind(friendId)
            .Run();
    });
}

bool Storage::IsFriend(int32_t user, int32_t friendId)
{
    SqliteStatement s(*m_Statements, "SELECT 1 FROM friends WHERE user = ? AND friend = ?");
    s.Bind(user).Bind(friendId);
    return s.Step();
}

// The fixed order by id is what lets a caller cut the list into pages that stay consistent between
// requests.
std::vector<int32_t> Storage::Friends(int32_t user)
{
    SqliteStatement s(*m_Statements, "SELECT friend FROM friends WHERE user = ? ORDER BY friend");
    s.Bind(user);
    std::vector<int32_t> ids;
    while (s.Step())
        ids.push_back(static_cast<int32_t>(s.Int(0)));
    return ids;
}

// Returns the id SQLite assigned and ignores the one in the argument. The column list without "id,
// " has 27 names, matching the 27 placeholders and BindGame.
int32_t Storage::InsertGame(const Game& game)
{
    int32_t id = 0;
    Transaction([&] {
        SqliteStatement s(
            *m_Statements,
            "INSERT INTO games(" + std::string(k_GameColumns.substr(4))
                + ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        BindGame(s, game);
        s.Run();
        id = static_cast<int32_t>(sqlite3_last_insert_rowid(m_Db));
    });
    return id;
}

void Storage::UpdateGame(const Game& game)
{
    // Parameters by number, in BindGame's order with the id last. The indexed columns are written
    // only when they change: rewriting an index entry as it was still costs its page in the log,
    // and a move changes none of them.
    Transaction([&] {
        // Parameters 1, 7 and 8 do not occur in this statement, but the highest number, 28, makes
        // them valid to bind. BindGame can therefore serve both updates unchanged.
        SqliteStatement columns(
            *m_Statements,
            "UPDATE games SET flags = ?2, scenario = ?3, method = ?4, influence = ?5, seconds = ?6, us0 = ?9, "
            "us1 = ?10, side0 = ?11, side1 = ?12, hidden0 = ?13, hidden1 = ?14, seed = ?15, clock0 = ?16, "
            "clock1 = ?17, clock_since = ?18, winner = ?19, forfeit = ?20, rb0 = ?21, rb1 = ?22, ra0 = ?23, "
            "ra1 = ?24, round = ?25, decision = ?26, created = ?27 WHERE id = ?28");
        BindGame(columns, game);
        columns.Bind(game.m_Id).Run();
        // IS NOT compares NULL like a value, where != would yield NULL and skip the row. If a game
        // goes from state A to B, the row is written; after a plain move the WHERE finds nothing.
        SqliteStatement indexed(*m_Statements,
                                "UPDATE games SET state = ?1, p0 = ?7, p1 = ?8 WHERE id = ?28 "
                                "AND (state IS NOT ?1 OR p0 IS NOT ?7 OR p1 IS NOT ?8)");
        BindGame(indexed, game);
        indexed.Bind(game.m_Id).Run();
    });
}

// The schema declares no foreign keys, so rows that belong to a game must be removed by hand. A
// new table keyed by game needs its own line here. A game's chat channel has the game's id.
void Storage::DeleteGame(int32_t id)
{
    Transaction([&] {
        SqliteStatement(*m_Statements, "DELETE FROM moves WHERE game = ?").Bind(id).Run();
        SqliteStatement(*m_Statements, "DELETE FROM chat WHERE channel = ?").Bind(id).Run();
        SqliteStatement(*m_Statements, "DELETE FROM chat_positions WHERE channel = ?").Bind(id).Run();
        SqliteStatement(*m_Statements, "DELETE FROM games WHERE id = ?").Bind(id).Run();
    });
}

std::vector<Storage::Game> Storage::ReadGames(SqliteStatement& s)
{
    std::vector<Game> games;
    while (s.Step())
        games.push_back(ReadGame(s));
    return games;
}

// Reads rows of ListedGamesQuery. After the 28 game columns come four per seat for the user,
// starting at 28 and 32, then two per seat for the rating, starting at 36 and 38. The first column
// of each group says whether the join found a row.
std::vector<Storage::ListedGame> Storage::ReadListedGames(SqliteStatement& s)
{
    constexpr int k_GameColumnCount = 28;
    std::vector<ListedGame> games;
    while (s.Step()) {
        ListedGame listed { ReadGame(s) };
        for (int seat = 0; seat < 2; ++seat) {
            const int c = k_GameColumnCount + 4 * seat;
            // An empty seat, or a player whose account is gone, gets no card.
            if (s.Int(c) == 0)
                continue;
            // The card starts with the default rating, so a player with no statistics of this kind
            // still shows one. The loop below replaces it where a stats row exists.
            listed.m_Cards[seat] = PlayerCard { s.Text(c + 1), static_cast<uint16_t>(s.Int(c + 2)),
                                                static_cast<uint16_t>(s.Int(c + 3)), Stats {}.m_Rating };
        }
        for (int seat = 0; seat < 2; ++seat)
            if (listed.m_Cards[seat] && s.Int(k_GameColumnCount + 8 + 2 * seat) != 0)
                listed.m_Cards[seat]->m_Rating = s.Real(k_GameColumnCount + 9 + 2 * seat);
        games.push_back(std::move(listed));
    }
    return games;
}

// The text in where is pasted in, so it must be fixed SQL with placeholders and must name game
// columns through the alias g. Since users and stats are joined on unique keys, a game appears
// once, and the left joins keep games with an empty seat.
std::string Storage::ListedGamesQuery(std::string_view where)
{
    // Every game with its players' names, avatars and ratings in one statement: a list of 128
    // games must not cost hundreds of queries on the event loop.
    std::string columns;
    // Puts "g." before each name in k_GameColumns, because id exists in users as well and would be
    // ambiguous: "id, state" becomes "g.id, g.state". The last name has no comma after it, which
    // ends the loop.
    for (std::string_view rest = k_GameColumns; !rest.empty();) {
        const std::size_t comma = rest.find(", ");
        columns += (columns.empty() ? "g." : ", g.") + std::string(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
    }
    // The twelve columns after the game are read by position in ReadListedGames. The joins take
    // kind 0 for scenario 0 and kind 1 for every other, which has to agree with the numbers
    // EGameKind is stored as.
    return "SELECT " + columns
        + ", u0.id IS NOT NULL, u0.name, u0.avatar0, u0.avatar1, u1.id IS NOT NULL, u1.name, u1.avatar0, u1.avatar1, "
          "s0.user IS NOT NULL, s0.rating, s1.user IS NOT NULL, s1.rating FROM games g "
          "LEFT JOIN users u0 ON u0.id = g.p0 LEFT JOIN users u1 ON u1.id = g.p1 "
          "LEFT JOIN stats s0 ON s0.user = g.p0 AND s0.kind = (g.scenario != 0) "
          "LEFT JOIN stats s1 ON s1.user = g.p1 AND s1.kind = (g.scenario != 0) "
        + std::string(where);
}

// Lists the user's games in every state, newest first, since ids only grow.
std::vector<Storage::ListedGame> Storage::ListedGamesOf(int32_t user)
{
    SqliteStatement s(*m_Statements, ListedGamesQuery("WHERE g.p0 = ? OR g.p1 = ? ORDER BY g.id DESC"));
    s.Bind(user).Bind(user);
    return ReadListedGames(s);
}

// An open game is one in staging whose second seat holds 0. Games whose first seat is the excluded
// user are left out, and the lowest ids come first, so the limit cuts off the newest.
std::vector<Storage::ListedGame> Storage::ListedOpenGames(int32_t excluded, std::size_t limit)
{
    SqliteStatement s(*m_Statements,
                      ListedGamesQuery("WHERE g.state = ? AND g.p1 = 0 AND g.p0 != ? ORDER BY g.id LIMIT ?"));
    s.Bind(static_cast<int64_t>(ENetworkGameState::E_GAMESTATE_STAGING))
        .Bind(excluded)
        .Bind(static_cast<int64_t>(limit));
    return ReadListedGames(s);
}

std::optional<Storage::Game> Storage::GameById(int32_t id)
{
    SqliteStatement s(*m_Statements, "SELECT " + std::string(k_GameColumns) + " FROM games WHERE id = ?");
    s.Bind(id);
    auto games = ReadGames(s);
    if (games.empty())
        return std::nullopt;
    return games.front();
}

// Covers games in every state, newest first; SocialService::MaySeePresence relies on finished ones
// being included.
std::vector<Storage::Game> Storage::GamesOf(int32_t user)
{
    SqliteStatement s(*m_Statements,
                      "SELECT " + std::string(k_GameColumns) + " FROM games WHERE p0 = ? OR p1 = ? ORDER BY id DESC");
    s.Bind(user).Bind(user);
    return ReadGames(s);
}

std::vector<Storage::Game> Storage::GamesInState(ENetworkGameState state)
{
    SqliteStatement s(*m_Statements,
                      "SELECT " + std::string(k_GameColumns) + " FROM games WHERE state = ? ORDER BY id");
    s.Bind(static_cast<int64_t>(state));
    return ReadGames(s);
}

// Numbers moves from 0 by counting those present, so a game with 3 moves gets seq 3 next. This
// works as long as moves are deleted only for a whole game; a gap would make the count run into an
// existing key and the insert throw.
void Storage::AddMove(int32_t game, const Move& move)
{
    Transaction([&] {
        SqliteStatement(*m_Statements,
                        "INSERT INTO moves(game, seq, seat, position, data) "
                        "VALUES(?, (SELECT COUNT(*) FROM moves WHERE game = ?), ?, ?, ?)")
            .Bind(game)
            .Bind(game)
            .Bind(move.m_Seat)
            .Bind(move.m_Position)
            .Bind(move.m_Data)
            .Run();
    });
}

std::vector<Storage::Move> Storage::Moves(int32_t game)
{
    SqliteStatement s(*m_Statements, "SELECT seat, position, data FROM moves WHERE game = ? ORDER BY seq");
    s.Bind(game);
    std::vector<Move> moves;
    while (s.Step())
        moves.push_back(
            { static_cast<int32_t>(s.Int(0)), static_cast<int32_t>(s.Int(1)), static_cast<uint32_t>(s.Int(2)) });
    return moves;
}

// The id in the argument is ignored and the assigned one returned. Unlike games, this table has no
// AUTOINCREMENT, so the id of a deleted last request can come back.
int32_t Storage::InsertMatchRequest(const MatchRequest& r)
{
    int32_t id = 0;
    Transaction([&] {
        SqliteStatement(
            *m_Statements,
            "INSERT INTO match_requests(user, seconds, spread, flags, scenario, method, influence, expires) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(r.m_User)
            .Bind(r.m_Seconds)
            .Bind(r.m_Spread)
            .Bind(static_cast<int64_t>(r.m_Parameters.additionalCardFlags))
            .Bind(static_cast<int64_t>(r.m_Parameters.scenario))
            .Bind(static_cast<int64_t>(r.m_Parameters.chooseSidesMethod))
            .Bind(r.m_Parameters.additionalInfluence)
            .Bind(r.m_Expires)
            .Run();
        id = static_cast<int32_t>(sqlite3_last_insert_rowid(m_Db));
    });
    return id;
}

void Storage::DeleteMatchRequest(int32_t id)
{
    Transaction([&] { SqliteStatement(*m_Statements, "DELETE FROM match_requests WHERE id = ?").Bind(id).Run(); });
}

// Returns requests in id order without looking at their expiry, which is left to the caller.
std::vector<Storage::MatchRequest> Storage::MatchRequests()
{
    SqliteStatement s(*m_Statements,
                      "SELECT id, user, seconds, spread, flags, scenario, method, influence, expires "
                      "FROM match_requests ORDER BY id");
    std::vector<MatchRequest> requests;
    while (s.Step()) {
        MatchRequest r;
        r.m_Id = static_cast<int32_t>(s.Int(0));
        r.m_User = static_cast<int32_t>(s.Int(1));
        r.m_Seconds = static_cast<uint32_t>(s.Int(2));
        r.m_Spread = static_cast<uint32_t>(s.Int(3));
        r.m_Parameters.additionalCardFlags = static_cast<engine::records::EAdditionalCardFlags>(s.Int(4));
        r.m_Parameters.scenario = static_cast<engine::records::EScenario>(s.Int(5));
        r.m_Parameters.chooseSidesMethod = static_cast<engine::records::EChooseSidesMethod>(s.Int(6));
        r.m_Parameters.additionalInfluence = static_cast<int32_t>(s.Int(7));
        r.m_Expires = s.Int(8);
        requests.push_back(r);
    }
    return requests;
}

// Indexes start at 1 in each channel, and the new one is returned. Reading the last index and
// inserting share one transaction, so two writers cannot pick the same number. An index set in the
// entry is ignored.
uint32_t Storage::AddChat(uint32_t channel, const ChatEntry& entry)
{
    uint32_t index = 0;
    Transaction([&] {
        index = LastChatIndex(channel) + 1;
        SqliteStatement(*m_Statements,
                        "INSERT INTO chat(channel, idx, user, name, time, text) VALUES(?, ?, ?, ?, ?, ?)")
            .Bind(channel)
            .Bind(index)
            .Bind(entry.m_User)
            .Bind(entry.m_Name)
            .Bind(entry.m_Time)
            .Bind(entry.m_Text)
            .Run();
    });
    return index;
}

// The first index is included: first = 4 and count = 3 gives entries 4, 5 and 6 if they exist.
std::vector<Storage::ChatEntry> Storage::Chat(uint32_t channel, uint32_t first, uint32_t count)
{
    SqliteStatement s(
        *m_Statements,
        "SELECT idx, user, name, time, text FROM chat WHERE channel = ? AND idx >= ? ORDER BY idx LIMIT ?");
    s.Bind(channel).Bind(first).Bind(count);
    std::vector<ChatEntry> entries;
    while (s.Step())
        entries.push_back(
            { static_cast<uint32_t>(s.Int(0)), static_cast<int32_t>(s.Int(1)), s.Text(2), s.Int(3), s.Text(4) });
    return entries;
}

// Gives 0 for a channel without entries, a value AddChat does not assign.
uint32_t Storage::LastChatIndex(uint32_t channel)
{
    SqliteStatement s(*m_Statements, "SELECT COALESCE(MAX(idx), 0) FROM chat WHERE channel = ?");
    s.Bind(channel);
    s.Step();
    return static_cast<uint32_t>(s.Int(0));
}

// Overwrites the old position without comparing, so a lower one moves the user back.
void Storage::SetChatPosition(int32_t user, uint32_t channel, uint32_t position)
{
    Transaction([&] {
        SqliteStatement(*m_Statements, "INSERT OR REPLACE INTO chat_positions(user, channel, position) VALUES(?, ?, ?)")
            .Bind(user)
            .Bind(channel)
            .Bind(position)
            .Run();
    });
}

// A user with no stored position reads as 0, which lies before the first entry, so the whole
// channel is still ahead of them.
uint32_t Storage::ChatPosition(int32_t user, uint32_t channel)
{
    SqliteStatement s(*m_Statements, "SELECT position FROM chat_positions WHERE user = ? AND channel = ?");
    s.Bind(user).Bind(channel);
    return s.Step() ? static_cast<uint32_t>(s.Int(0)) : 0;
}

// Step guards the read: without a row there is no value to fetch, and the setting counts as off.
bool Storage::Notification(int32_t user, int32_t index)
{
    SqliteStatement s(*m_Statements, "SELECT enabled FROM notifications WHERE user = ? AND idx = ?");
    s.Bind(user).Bind(index);
    return s.Step() && s.Int(0) != 0;
}

void Storage::SetNotification(int32_t user, int32_t index, bool enabled)
{
    Transaction([&] {
        SqliteStatement(*m_Statements, "INSERT OR REPLACE INTO notifications(user, idx, enabled) VALUES(?, ?, ?)")
            .Bind(user)
            .Bind(index)
            .Bind(enabled ? 1 : 0)
            .Run();
    });
}

// Keeps one device per user, so a new id replaces the old one.
void Storage::SetDeviceId(int32_t user, std::string_view id)
{
    Transaction([&] {
        SqliteStatement(*m_Statements, "INSERT OR REPLACE INTO devices(user, id) VALUES(?, ?)")
            .Bind(user)
            .Bind(id)
            .Run();
    });
}

std::string Storage::DeviceId(int32_t user)
{
    SqliteStatement s(*m_Statements, "SELECT id FROM devices WHERE user = ?");
    s.Bind(user);
    return s.Step() ? s.Text(0) : std::string();
}

// A repeated sign-up gets new flags and a new token, which makes the earlier link useless. The
// confirmed column is not touched, so a confirmed address stays confirmed.
void Storage::AddNewsletter(std::string_view email, uint32_t flags, std::string_view tokenHash)
{
    Transaction([&] {
        SqliteStatement(*m_Statements,
                        "INSERT INTO newsletter(email, flags, token, confirmed) VALUES(?, ?, ?, 0) "
                        "ON CONFLICT(email) DO UPDATE SET flags = excluded.flags, token = excluded.token")
            .Bind(email)
            .Bind(flags)
            .Bind(tokenHash)
            .Run();
    });
}

// Clearing the token makes the link work once: a second use finds no row and returns false. Rows
// whose token is NULL cannot match, as NULL equals nothing.
bool Storage::ConfirmNewsletter(std::string_view tokenHash)
{
    return ChangesOneRow([&] {
        SqliteStatement(*m_Statements, "UPDATE newsletter SET confirmed = 1, token = NULL WHERE token = ?")
            .Bind(tokenHash)
            .Run();
    });
}

bool Storage::NewsletterConfirmed(std::string_view email)
{
    SqliteStatement s(*m_Statements, "SELECT confirmed FROM newsletter WHERE email = ?");
    s.Bind(email);
    return s.Step() && s.Int(0) != 0;
}

// True from the first sign-up on, confirmed or not, whereas NewsletterConfirmed also needs the
// link to have been used.
bool Storage::NewsletterRequested(std::string_view email)
{
    SqliteStatement s(*m_Statements, "SELECT 1 FROM newsletter WHERE email = ?");
    s.Bind(email);
    return s.Step();
}

}

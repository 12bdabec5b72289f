/*
 * Checks how prepared statements are shared through the cache, on an in-memory table holding 1, 2
 * and 3. A statement is lent to one user at a time and goes back when its SqliteStatement leaves
 * scope, or through Return after a plain Borrow. While it is lent out Borrow yields null, yet a
 * second SqliteStatement of the same text still runs.
 */
#include "server/SqliteStatement.h"
#include "server/StatementCache.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

namespace server::test {
namespace {

struct Database
{
    Database()
    {
        sqlite3_open(":memory:", &m_Db);
        sqlite3_exec(m_Db, "CREATE TABLE t(v INTEGER); INSERT INTO t VALUES(1), (2), (3);", nullptr, nullptr, nullptr);
        m_Cache = std::make_unique<server::StatementCache>(m_Db);
    }
    ~Database()
    {
        // The cache goes first, because sqlite3_close refuses a connection that still has
        // unfinalized statements.
        m_Cache.reset();
        sqlite3_close(m_Db);
    }
    sqlite3* m_Db { nullptr };
    std::unique_ptr<server::StatementCache> m_Cache;
};

TEST(StatementCache, AStatementComesBackResetAndUnboundForTheNextUser)
{
    Database db;
    sqlite3_stmt* first = nullptr;
    {
        server::SqliteStatement s(*db.m_Cache, "SELECT COUNT(*) FROM t WHERE v >= ?");
        s.Bind(2);
        ASSERT_TRUE(s.Step());
        EXPECT_EQ(s.Int(0), 2);
        first = db.m_Cache->Borrow("SELECT COUNT(*) FROM t WHERE v >= ?");
        // Lent out: a second user of the same text gets nothing from the cache.
        EXPECT_EQ(first, nullptr);
    }
    first = db.m_Cache->Borrow("SELECT COUNT(*) FROM t WHERE v >= ?");
    ASSERT_NE(first, nullptr);
    // Unbound parameters are NULL, so nothing matches: the earlier binding is gone.
    ASSERT_EQ(sqlite3_step(first), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(first, 0), 0);
    db.m_Cache->Return(first);
    // The same pointer shows that the returned statement is reused, not prepared again.
    EXPECT_EQ(db.m_Cache->Borrow("SELECT COUNT(*) FROM t WHERE v >= ?"), first);
    db.m_Cache->Return(first);
}

TEST(StatementCache, TheSameTextInUseTwiceRunsBothAndAFaultySqlThrows)
{
    Database db;
    server::SqliteStatement outer(*db.m_Cache, "SELECT v FROM t ORDER BY v");
    int sum = 0;
    while (outer.Step()) {
        server::SqliteStatement inner(*db.m_Cache, "SELECT v FROM t ORDER BY v");
        ASSERT_TRUE(inner.Step());
        sum += static_cast<int>(outer.Int(0) * inner.Int(0));
    }
    // Each inner statement starts afresh at 1 without moving the outer one: 1*1 + 2*1 + 3*1 = 6.
    EXPECT_EQ(sum, 6);
    EXPECT_THROW(server::SqliteStatement(*db.m_Cache, "SELECT FROM nowhere"), std::runtime_error);
    // A refused text is not kept: it refuses again.
    EXPECT_THROW(server::SqliteStatement(*db.m_Cache, "SELECT FROM nowhere"), std::runtime_error);
}

}
}

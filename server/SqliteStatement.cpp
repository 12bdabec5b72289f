/*
 * Wraps one SQLite statement for the length of a scope: construct it with SQL, bind, step, read
 * columns, and let the destructor give it back. It works on the cache's copy when that is free,
 * and otherwise prepares and finalizes its own.
 */
#include "server/SqliteStatement.h"

#include <stdexcept>

namespace server {

SqliteStatement::SqliteStatement(StatementCache& cache, std::string_view sql)
    : m_Cache(cache), m_Db(cache.Db()), m_Statement(cache.Borrow(sql))
{
    if (m_Statement != nullptr)
        return;
    m_bOwned = true;
    if (sqlite3_prepare_v2(m_Db, sql.data(), static_cast<int>(sql.size()), &m_Statement, nullptr) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so cleanup happens here.
        sqlite3_finalize(m_Statement);
        throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(m_Db));
    }
}

SqliteStatement::~SqliteStatement()
{
    if (m_bOwned)
        sqlite3_finalize(m_Statement);
    else
        m_Cache.Return(m_Statement);
}

SqliteStatement& SqliteStatement::BindInt(int64_t value)
{
    sqlite3_bind_int64(m_Statement, m_Next++, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(double value)
{
    sqlite3_bind_double(m_Statement, m_Next++, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be bound.
    sqlite3_bind_text(m_Statement, m_Next++, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

bool SqliteStatement::Step()
{
    const int rc = sqlite3_step(m_Statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(m_Db));
}

void SqliteStatement::Run()
{
    while (Step()) { }
}

int64_t SqliteStatement::Int(int column) const
{
    return sqlite3_column_int64(m_Statement, column);
}

double SqliteStatement::Real(int column) const
{
    return sqlite3_column_double(m_Statement, column);
}

std::string SqliteStatement::Text(int column) const
{
    // Fetch the text before its byte count, which refers to that converted form. NULL reads as an
    // empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Statement, column)))
                : std::string();
}

}

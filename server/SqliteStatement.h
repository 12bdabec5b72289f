#pragma once

#include "server/StatementCache.h"

#include <sqlite3.h>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// One prepared statement, borrowed from the connection's cache. Values are only ever bound as
// parameters (never pasted into SQL), so no text from a client can change a statement. Bind()
// takes parameters in order from 1.
class SqliteStatement
{
public:
    SqliteStatement(StatementCache& cache, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    template <std::integral T>
    SqliteStatement& Bind(T value)
    {
        return BindInt(static_cast<int64_t>(value));
    }
    SqliteStatement& Bind(double value);
    SqliteStatement& Bind(std::string_view value);

    // True while a row is ready; throws on an error, since storage faults are not recoverable
    // inside one request.
    bool Step();
    // Runs to the end.
    void Run();

    int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;

private:
    SqliteStatement& BindInt(int64_t value);

    StatementCache& m_Cache;
    sqlite3* m_Db { nullptr };
    sqlite3_stmt* m_Statement { nullptr };
    // A statement of its own while the cached one is lent out.
    bool m_bOwned { false };
    int m_Next { 1 };
};

}

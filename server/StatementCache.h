#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

// Prepared statements of one connection, kept by their SQL text: parsing a statement cost more
// than running it on every request. A statement is lent to one user at a time; a second user of
// the same text while it is out gets a statement of its own, finalized after use.
class StatementCache
{
public:
    explicit StatementCache(sqlite3* db) : m_Db(db) { }
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3* Db() const { return m_Db; }
    // Null when the cached statement is lent out already; throws when the SQL does not prepare.
    sqlite3_stmt* Borrow(std::string_view sql);
    // Reset, bindings cleared, ready for the next borrower.
    void Return(sqlite3_stmt* statement);

private:
    struct Entry
    {
        sqlite3_stmt* statement { nullptr };
        bool bLent { false };
    };

    sqlite3* m_Db;
    std::unordered_map<std::string, Entry> m_Entries;
    std::unordered_map<sqlite3_stmt*, Entry*> m_Lent;
};

}

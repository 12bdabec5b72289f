/*
 * Lends out prepared statements by SQL text and takes them back, with m_Lent leading from a
 * statement to its entry. Those pointers stay good because an unordered_map does not move its
 * elements when it grows. Destroy the cache before closing the connection.
 */
#include "server/StatementCache.h"

#include <stdexcept>

namespace server {

StatementCache::~StatementCache()
{
    for (auto& [sql, entry] : m_Entries)
        sqlite3_finalize(entry.statement);
}

sqlite3_stmt* StatementCache::Borrow(std::string_view sql)
{
    auto found = m_Entries.find(std::string(sql));
    if (found == m_Entries.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(m_Db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(statement);
            throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(m_Db));
        }
        found = m_Entries.emplace(std::string(sql), Entry { statement, false }).first;
    }
    Entry& entry = found->second;
    if (entry.bLent)
        return nullptr;
    entry.bLent = true;
    m_Lent[entry.statement] = &entry;
    return entry.statement;
}

void StatementCache::Return(sqlite3_stmt* statement)
{
    const auto lent = m_Lent.find(statement);
    if (lent == m_Lent.end())
        return;
    // Resetting ends a half-read query and its hold on the database; clearing makes unbound
    // parameters NULL.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    lent->second->bLent = false;
    m_Lent.erase(lent);
}

}

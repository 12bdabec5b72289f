/*
 * Appends typed entries to the newest log item and hands items out by index, read-only.
 */
#include "kelvorlib/rules/TurnLog.h"

namespace kelvorlib::rules {

void TurnLog::Add(ELogType type, int32_t source, int32_t target, uint32_t data)
{
    if (m_Items.empty() || static_cast<int>(m_Items.back().size()) >= k_MaxEntriesPerItem)
        NewItem();
    m_Items.back().push_back({ type, source, target, data });
    ++m_Revision;
}

const std::vector<TurnLogEntry>& TurnLog::Item(int index) const
{
    // Returned by reference, so the empty list must outlive the call.
    static const std::vector<TurnLogEntry> s_Empty;
    return index >= 0 && index < ItemCount() ? m_Items[index] : s_Empty;
}

}

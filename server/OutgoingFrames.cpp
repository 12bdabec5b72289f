/*
 * Keeps one buffer being written and one being filled, and swaps them in Pending only when the
 * first is fully written.
 */
#include "server/OutgoingFrames.h"

#include <stdexcept>

namespace server {

void OutgoingFrames::Add(std::string_view frame)
{
    m_Queued.append(frame);
}

std::string_view OutgoingFrames::Pending()
{
    if (m_Written == m_Batch.size() && !m_Queued.empty()) {
        m_Batch.swap(m_Queued);
        m_Queued.clear();
        m_Written = 0;
    }
    return std::string_view(m_Batch).substr(m_Written);
}

void OutgoingFrames::Written(std::size_t count)
{
    if (count > m_Batch.size() - m_Written)
        throw std::logic_error("more bytes written than a batch holds");
    m_Written += count;
    if (m_Written < m_Batch.size())
        return;
    // A clear() could keep the capacity; swapping with a temporary frees it.
    std::string().swap(m_Batch);
    m_Written = 0;
}

}

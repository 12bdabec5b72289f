#include "server/ReadDeadline.h"

#include <algorithm>

namespace server {

void ReadDeadline::Start(int64_t now)
{
    m_LastWhole = now;
    m_bPartial = false;
}

void ReadDeadline::OnRead(int64_t now, bool completedFrame, std::size_t partialBytes)
{
    if (completedFrame)
        m_LastWhole = now;
    // A frame left over by a read that completed one began in this read.
    if (partialBytes > 0 && (!m_bPartial || completedFrame))
        m_PartialSince = now;
    m_bPartial = partialBytes > 0;
}

int64_t ReadDeadline::Deadline() const
{
    const int64_t idle = m_LastWhole + m_IdleMs;
    return m_bPartial ? std::min(idle, m_PartialSince + m_FrameMs) : idle;
}

}

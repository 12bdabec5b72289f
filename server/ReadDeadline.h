#pragma once

#include <cstddef>
#include <cstdint>

namespace server {

// When a connection must next have shown progress, or be dropped. Only whole frames count: a
// silent connection goes after the idle time, and a frame once begun must be whole within the
// frame time however its bytes trickle in, so a peer cannot hold a connection with a byte now and
// then. Times are milliseconds on any steady clock.
class ReadDeadline
{
public:
    ReadDeadline(int64_t idleMs, int64_t frameMs) : m_IdleMs(idleMs), m_FrameMs(frameMs) { }

    void Start(int64_t now);
    // After a read: whether it completed a frame, and how many bytes of a next frame it left.
    void OnRead(int64_t now, bool completedFrame, std::size_t partialBytes);
    int64_t Deadline() const;

private:
    int64_t m_IdleMs { 0 };
    int64_t m_FrameMs { 0 };
    int64_t m_LastWhole { 0 };
    int64_t m_PartialSince { 0 };
    bool m_bPartial { false };
};

}

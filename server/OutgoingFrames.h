#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// The frames waiting to go to one peer, written in batches: every frame queued when a write
// starts goes out in that one write (one TLS record and one send where the size allows, instead
// of one per frame), and frames queued while it is under way form the next batch. A write may
// take only part of a batch; the rest is offered again, and the batch being written never moves
// in memory until it is done, so a write in flight can point into it. A written batch gives its
// memory back: a thousand idle connections must not each keep the buffer of their last burst.
class OutgoingFrames
{
public:
    void Add(std::string_view frame);
    // The bytes still to write: the rest of the current batch, or else a new batch of everything
    // queued. Empty when nothing waits.
    std::string_view Pending();
    // The first count bytes of Pending() have been written.
    void Written(std::size_t count);
    // Bytes not yet written, in the batch and queued behind it.
    std::size_t Bytes() const { return m_Batch.size() - m_Written + m_Queued.size(); }

private:
    std::string m_Batch;
    std::size_t m_Written { 0 };
    std::string m_Queued;
};

}

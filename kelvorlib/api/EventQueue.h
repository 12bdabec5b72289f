#pragma once

#include "engine/records/GameEvent.h"
#include "engine/records/GameEventWriter.h"
#include "kelvorlib/rules/GameEvent.h"

#include <cstddef>
#include <deque>
#include <span>
#include <vector>

namespace kelvorlib::api {

// The game events waiting for the front end, already encoded as the stream's records. UpdateGame
// drains as many whole records as fit its buffer; the rest waits for the next call. A break ends a
// batch early, so what follows it arrives in a later call (turn 1 only after the load is complete).
class EventQueue
{
public:
    using EventType = engine::records::GameEvent::EventType;

    // An engine event whose field count matches its record; anything else is dropped and logged,
    // because one record of the wrong size would shift every record after it.
    void Push(const rules::GameEvent& event);
    template <typename Record>
    void Push(const Record& record)
    {
        PushRecord(Record::k_Type, engine::records::ToBytes(record));
    }
    void PushBreak();
    void Clear() { m_Entries.clear(); }
    bool Empty() const { return m_Entries.empty(); }

    // Appends whole records to writer up to a break or the end of its space; the types written
    // are reported to onWritten.
    template <typename OnWritten>
    void Drain(engine::records::GameEventWriter& writer, OnWritten&& onWritten);
    // Takes every waiting record of the type out (a commit request that a commit answered).
    void Remove(EventType type);

private:
    struct Entry
    {
        bool m_bBreak { false };
        EventType m_Type { 0 };
        std::vector<std::byte> m_Record;
    };

    void PushRecord(EventType type, std::vector<std::byte> record);

    std::deque<Entry> m_Entries;
};

}

namespace kelvorlib::api {

template <typename OnWritten>
void EventQueue::Drain(engine::records::GameEventWriter& writer, OnWritten&& onWritten)
{
    while (!m_Entries.empty()) {
        Entry& entry = m_Entries.front();
        if (entry.m_bBreak) {
            m_Entries.pop_front();
            if (writer.Count() > 0)
                break;
            continue;
        }
        if (!writer.AppendRecord(entry.m_Type, entry.m_Record))
            break;
        onWritten(entry.m_Type);
        m_Entries.pop_front();
    }
}

}

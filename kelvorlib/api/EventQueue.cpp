/*
 * Turns rule events into encoded records and appends them, with breaks, to the one queue that
 * Drain empties from the front.
 */
#include "kelvorlib/api/EventQueue.h"

#include "kelvorlib/api/LibraryLog.h"

#include "engine/records/LittleEndian.h"

namespace kelvorlib::api {

void EventQueue::Push(const rules::GameEvent& event)
{
    const auto type = static_cast<EventType>(event.m_Type);
    const auto size = engine::records::GameEvent::DispatchedRecordSize(type);
    // Each field takes four bytes, so an event of three fields needs a type with a 12-byte record.
    if (!size || *size != static_cast<std::size_t>(event.m_FieldCount) * 4) {
        LibraryLog::Error("dropped game event {} with {} fields", static_cast<int>(type), event.m_FieldCount);
        return;
    }
    std::vector<std::byte> record(*size);
    for (std::size_t i = 0; i < event.m_FieldCount; ++i)
        engine::records::WriteLittleEndian(record, i * 4, static_cast<uint32_t>(event.m_Fields[i]), 4);
    PushRecord(type, std::move(record));
}

void EventQueue::PushBreak()
{
    // The type is a placeholder; Drain tests m_bBreak before reading it.
    m_Entries.push_back({ .m_bBreak = true, .m_Type = EventType { 0 }, .m_Record = {} });
}

void EventQueue::Remove(EventType type)
{
    // Breaks stay, so the batches around them remain apart.
    std::erase_if(m_Entries, [type](const Entry& entry) { return !entry.m_bBreak && entry.m_Type == type; });
}

void EventQueue::PushRecord(EventType type, std::vector<std::byte> record)
{
    m_Entries.push_back({ .m_bBreak = false, .m_Type = type, .m_Record = std::move(record) });
}

}

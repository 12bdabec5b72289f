#pragma once

#include <cstdint>
#include <vector>

namespace kelvorlib::rules {

// Turn-log entry types; the numbers are the log's.
enum class ELogType : int32_t
{
    BeginTurn = 100,
    EndTurn = 101,
    BeginActionRound = 102,
    EndActionRound = 103,
    BeginCardEvent = 104,
    EndCardEvent = 105,
    BeginOps = 106,
    EndOps = 107,
    InfluenceChange = 108,
    RevealHeadline = 109,
    CoupResult = 110,
    RealignmentResult = 111,
    WarResult = 112,
    MilitaryOps = 113,
    DefconLevel = 114,
    VPTrack = 115,
    SpaceRaceResult = 116,
    SpaceRaceAdvance = 117,
    Discard = 118,
    CardInPlayStatus = 119,
    CancelAction = 120,
    ReportSides = 121,
    RevealCard = 122,
    PlayAdditionalCard = 123,
    TrapResult = 124,
    BiddingResult = 125,
    GrainSalesResult = 126,
    Chernobyl = 127,
    Olympics = 128,
    Reshuffle = 129,
};

struct TurnLogEntry
{
    ELogType m_Type { ELogType::BeginTurn };
    int32_t m_Source { 0 };
    int32_t m_Target { 0 };
    uint32_t m_Data { 0 };

    bool operator==(const TurnLogEntry&) const = default;
};

// The numbered log items of a game (the set-up, each headline phase, each action round, each
// turn's clean-up), each a list of typed entries that the front end renders into text.
class TurnLog
{
public:
    static constexpr int k_MaxEntriesPerItem = 40;

    // Starts a new item; entries go to the newest item. A new item, empty too, is a change the
    // front end must hear of: it shows one log item per item.
    void NewItem()
    {
        m_Items.emplace_back().reserve(k_MaxEntriesPerItem);
        ++m_Revision;
    }
    // Appends an entry; an item that is full starts a continuation item, so no entry is lost.
    void Add(ELogType type, int32_t source = 0, int32_t target = 0, uint32_t data = 0);

    int ItemCount() const { return static_cast<int>(m_Items.size()); }
    const std::vector<TurnLogEntry>& Item(int index) const;
    uint32_t Revision() const { return m_Revision; }

    bool operator==(const TurnLog&) const = default;

private:
    std::vector<std::vector<TurnLogEntry>> m_Items;
    uint32_t m_Revision { 0 };
};

}

/*
 * Turns a session's contents into bytes and back through one description of the layout. The Visit
 * templates walk the fields in a fixed order and run with either a WriteArchive or a ReadArchive,
 * so both directions share order and widths. Write walks a copy. Read fills a blank Contents,
 * makes sure the bytes are used up, then has CheckState and the rules' validator judge the state
 * and compares the seats, and only then hands the result out. Adding, moving or resizing a field
 * changes the format and needs a version check through Has.
 */
#include "kelvorlib/api/SessionSerializer.h"

#include "kelvorlib/api/BlobReader.h"
#include "kelvorlib/api/BlobWriter.h"
#include "kelvorlib/api/WorldBlob.h"
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/GameContext.h"
#include "kelvorlib/rules/StateValidator.h"

#include <fmt/format.h>

#include <type_traits>

namespace kelvorlib::api {

namespace {

using rules::EPlayer;

// Bounds of the fields; generous where the rules allow a wide range, tight where they do not.
constexpr int64_t k_AnyInt = 1'000'000;
// The next limits cap what a stored length may ask for, because a list is sized from its count
// before its elements are read.
constexpr std::size_t k_MaxTasks = 256;
constexpr std::size_t k_MaxLogItems = 4096;
constexpr std::size_t k_MaxDice = 1024;
constexpr uint32_t k_MaxName = 64;
constexpr std::size_t k_MaxScriptSteps = 1024;

// The procedures that always run for one side; the others (set-up, turn, headline phase, rounds)
// belong to the game as a whole.
bool NeedsSide(rules::ETask kind)
{
    switch (kind) {
    case rules::ETask::Setup:
    case rules::ETask::Bid:
    case rules::ETask::Turn:
    case rules::ETask::Headline:
    case rules::ETask::ActionRounds:
    case rules::ETask::Crisis:
        return false;
    // A new task kind counts as one side's unless it is listed above, and CheckState then refuses
    // it without a side.
    default:
        return true;
    }
}

// An enum is stored as its underlying type, any other type as itself. The choice is made by
// specialization because underlying_type_t may not be named for a type that is no enum, and a
// plain conditional would name it in both cases.
template <typename T, bool = std::is_enum_v<T>>
struct RawOf
{
    using Type = T;
};
template <typename T>
struct RawOf<T, true>
{
    using Type = std::underlying_type_t<T>;
};
template <typename T>
using Raw = typename RawOf<T>::Type;

// Writes each field at the width of its type.
class WriteArchive
{
public:
    // Lets a Visit choose its direction at compile time, where reading and writing need different
    // steps.
    static constexpr bool k_Reading = false;

    // The bounds and the name are unused in this direction. A value outside its range is written
    // as it stands and is noticed only when the bytes are read back.
    template <typename T>
    void Int(T& value, int64_t, int64_t, const char*)
    {
        // The width comes from the field's type: an int16_t takes two bytes, an enum over uint8_t
        // one. Changing the type of a field therefore changes the format.
        const auto raw = static_cast<Raw<T>>(value);
        if constexpr (sizeof(raw) == 1)
            m_Writer.U8(static_cast<uint8_t>(raw));
        else if constexpr (sizeof(raw) == 2)
            m_Writer.U16(static_cast<uint16_t>(raw));
        else if constexpr (sizeof(raw) == 4)
            m_Writer.U32(static_cast<uint32_t>(raw));
        else
            m_Writer.U64(static_cast<uint64_t>(raw));
    }
    void Text(std::string& text, const char*) { m_Writer.Text(text); }
    // Fields added in a format version are present from that version on.
    bool Has(int32_t version) const { return version <= m_Version; }
    // The element count goes first, as four bytes, matching what ReadArchive's List takes before
    // it sizes the vector.
    template <typename V, typename Each>
    void List(std::vector<V>& values, std::size_t, const char*, Each&& each)
    {
        m_Writer.U32(static_cast<uint32_t>(values.size()));
        for (V& value : values)
            each(value);
    }

    BlobWriter m_Writer;
    int32_t m_Version { WorldBlob::k_Version };
};

// Reads each field at the width of its type and refuses a value outside its range.
class ReadArchive
{
public:
    static constexpr bool k_Reading = true;

    ReadArchive(std::span<const std::byte> bytes, int32_t version) : m_Reader(bytes), m_Version(version) { }

    bool Has(int32_t version) const { return version <= m_Version; }

    template <typename T>
    void Int(T& value, int64_t min, int64_t max, const char* name)
    {
        using R = Raw<T>;
        // Eight-byte fields are bit patterns and skip the range check, which is why the country
        // set and the generator pass 0 and 0 as bounds. Narrower fields also tell the reader their
        // signedness, which decides whether the byte FF means -1 or 255.
        if constexpr (sizeof(R) == 8)
            value = static_cast<T>(m_Reader.U64(name));
        else
            value = static_cast<T>(static_cast<R>(m_Reader.Int(name, min, max, sizeof(R), std::is_signed_v<R>)));
    }
    void Text(std::string& text, const char* name) { text = m_Reader.Text(name, k_MaxName); }
    template <typename V, typename Each>
    void List(std::vector<V>& values, std::size_t max, const char* name, Each&& each)
    {
        const uint32_t count = m_Reader.U32(name, 0, static_cast<uint32_t>(max));
        // After a failed read the count is not used: the vector is left empty and the loop has
        // nothing to do.
        values.assign(m_Reader.Ok() ? count : 0, V {});
        for (V& value : values)
            each(value);
    }

    BlobReader m_Reader;
    int32_t m_Version;
};

// Three values pass for two sides, so a field can also name no side. CheckState later insists on a
// real side where one is needed.
template <typename A>
void Side(A& a, EPlayer& side, const char* name)
{
    a.Int(side, -1, 1, name);
}

// The upper bound lets CheckState use the number as an index. Card 0 passes because single slots
// such as the headline use it for empty; in a pile CheckState refuses it.
template <typename A>
void Card(A& a, int16_t& card, const char* name)
{
    a.Int(card, 0, rules::k_CardCount - 1, name);
}

template <typename A>
void Cards(A& a, std::vector<int16_t>& cards, const char* name)
{
    a.List(cards, rules::k_CardCount, name, [&](int16_t& card) { Card(a, card, name); });
}

template <typename A, typename T, std::size_t N>
void Ints(A& a, std::array<T, N>& values, int64_t min, int64_t max, const char* name)
{
    for (T& value : values)
        a.Int(value, min, max, name);
}

template <typename A>
void Visit(A& a, rules::CountrySet& set)
{
    // One bit for each id from 0 to 127, in two words: id 70 is bit 6 of word 1, as 70 >> 6 is 1
    // and 70 & 63 is 6.
    std::array<uint64_t, 2> words {};
    if constexpr (!A::k_Reading)
        for (int id = 0; id < 128; ++id)
            if (set.Has(id))
                words[id >> 6] |= uint64_t { 1 } << (id & 63);
    Ints(a, words, 0, 0, "country set");
    if constexpr (A::k_Reading) {
        // The set is emptied first, so that it holds exactly the ids whose bits were read.
        set = rules::CountrySet {};
        for (int id = 0; id < 128; ++id)
            if ((words[id >> 6] >> (id & 63)) & 1u)
                set.Add(id);
    }
}

template <typename A>
void Visit(A& a, rules::Option& option)
{
    a.Int(option.m_Hint, 0xA000, 0xA0FF, "option hint");
    a.Int(option.m_Id, 0, UINT16_MAX, "option id");
    a.Int(option.m_Hidden, 0, 1, "option hidden");
    // Labels only pick a text; any code reads as some label, so the whole range is accepted.
    a.Int(option.m_Text, 0, UINT8_MAX, "option text");
}

template <typename A>
void Visit(A& a, rules::Decision& decision)
{
    Side(a, decision.m_Side, "decision side");
    a.Int(decision.m_Seat, -1, 1, "decision seat");
    a.Int(decision.m_Prompt, 0, UINT8_MAX, "decision prompt");
    a.Int(decision.m_Value, -k_AnyInt, k_AnyInt, "decision value");
    Card(a, decision.m_Card, "decision card");
    a.List(decision.m_Options, rules::k_MaxOptions, "decision options",
           [&](rules::Option& option) { Visit(a, option); });
}

template <typename A>
void Visit(A& a, rules::Task& task)
{
    // Crisis is the upper bound, so a kind placed after it in the enum would be refused on reading
    // until this line names the new last one.
    a.Int(task.m_Kind, 0, static_cast<int64_t>(rules::ETask::Crisis), "task kind");
    Side(a, task.m_Side, "task side");
    Card(a, task.m_Card, "task card");
    a.Int(task.m_Step, 0, 1000, "task step");
    a.Int(task.m_A, -k_AnyInt, k_AnyInt, "task field");
    a.Int(task.m_B, -k_AnyInt, k_AnyInt, "task field");
    a.Int(task.m_C, -k_AnyInt, k_AnyInt, "task field");
    a.Int(task.m_D, -k_AnyInt, k_AnyInt, "task field");
    Visit(a, task.m_Countries);
    a.Int(task.m_HasAnswer, 0, 1, "task answered");
    Visit(a, task.m_Answer);
    a.Int(task.m_AnswerData, 0, UINT32_MAX, "task answer data");
}

template <typename A>
void Visit(A& a, rules::CoupRecord& r)
{
    // The order of this list is the order in the bytes, whatever the order in the struct, so
    // moving an entry breaks data already stored.
    for (int32_t* field : { &r.m_Side, &r.m_Country, &r.m_Stability, &r.m_BeforeUSSR, &r.m_BeforeUS, &r.m_Card,
                            &r.m_Operations, &r.m_OperationsBonus, &r.m_StabilityTarget, &r.m_DieAdjust,
                            &r.m_MilitaryOps, &r.m_Defcon, &r.m_Phasing, &r.m_Die, &r.m_AfterUSSR, &r.m_AfterUS })
        a.Int(*field, -k_AnyInt, k_AnyInt, "coup record");
    a.Int(r.m_DegradesDefcon, 0, 1, "coup record");
    a.Int(r.m_CubanMissileCrisis, 0, 1, "coup record");
    // For version 2 data Has(3) is false: no byte is taken and the field keeps the default it has
    // in the blank Contents that Read starts from.
    if (a.Has(3))
        a.Int(r.m_Reroll, 0, 6, "coup reroll die");
}

template <typename A>
void Visit(A& a, rules::RealignRecord& r)
{
    for (int32_t* field : { &r.m_Side, &r.m_Country, &r.m_BeforeUSSR, &r.m_BeforeUS, &r.m_Card, &r.m_RollsMade,
                            &r.m_RollsTotal, &r.m_AfterUSSR, &r.m_AfterUS })
        a.Int(*field, -k_AnyInt, k_AnyInt, "realignment record");
    Ints(a, r.m_Adjust, -k_AnyInt, k_AnyInt, "realignment record");
    Ints(a, r.m_Bonus, -k_AnyInt, k_AnyInt, "realignment record");
    for (auto& list : r.m_AdjacentControlled)
        Ints(a, list, 0, rules::k_CountryCount - 1, "realignment record");
    Ints(a, r.m_Die, 0, 6, "realignment die");
}

template <typename A>
void Visit(A& a, rules::WarRecord& r)
{
    for (int32_t* field :
         { &r.m_Side, &r.m_Country, &r.m_BeforeUSSR, &r.m_BeforeUS, &r.m_Card, &r.m_TargetNumber, &r.m_VictoryPoints,
           &r.m_MilitaryOps, &r.m_AdjustTargetControl, &r.m_AdjustAdjacentControl, &r.m_AfterUSSR, &r.m_AfterUS })
        a.Int(*field, -k_AnyInt, k_AnyInt, "war record");
    if (a.Has(3))
        a.Int(r.m_AdjustChineseCivilWar, -1, 0, "war record");
    // The whole array follows whatever the count says, which keeps the record's length fixed; the
    // count can at most equal the array's size.
    a.Int(r.m_AdjacentCount, 0, static_cast<int64_t>(r.m_Adjacent.size()), "war record");
    Ints(a, r.m_Adjacent, 0, rules::k_CountryCount - 1, "war record");
    a.Int(r.m_Die, 0, 6, "war die");
}

template <typename A>
void Visit(A& a, rules::SpaceRaceRecord& r)
{
    for (int32_t* field : { &r.m_Side, &r.m_CurrentBox, &r.m_OpponentBox, &r.m_AttemptsLeft, &r.m_NextBox,
                            &r.m_RequiredOps, &r.m_RequiredRoll, &r.m_VictoryPoints, &r.m_GainBonus, &r.m_RemoveBonus,
                            &r.m_Roll, &r.m_Success, &r.m_Card })
        a.Int(*field, -k_AnyInt, k_AnyInt, "space race record");
}

template <typename A>
void Visit(A& a, rules::TurnLog& log)
{
    // The log keeps its items private; it is rebuilt through its own appends.
    std::vector<std::vector<rules::TurnLogEntry>> items;
    // For writing, the items are first copied out through the log's accessors; for reading, the
    // vector starts empty and the List below fills it.
    if constexpr (!A::k_Reading)
        for (int i = 0; i < log.ItemCount(); ++i)
            items.push_back(log.Item(i));
    a.List(items, k_MaxLogItems, "log items", [&](std::vector<rules::TurnLogEntry>& entries) {
        a.List(entries, rules::TurnLog::k_MaxEntriesPerItem, "log entries", [&](rules::TurnLogEntry& entry) {
            a.Int(entry.m_Type, 100, 129, "log entry type");
            a.Int(entry.m_Source, INT32_MIN, INT32_MAX, "log entry");
            a.Int(entry.m_Target, INT32_MIN, INT32_MAX, "log entry");
            a.Int(entry.m_Data, 0, UINT32_MAX, "log entry");
        });
    });
    if constexpr (A::k_Reading) {
        log = rules::TurnLog {};
        // NewItem is called before an item's entries are added, so an item without entries keeps
        // its place in the log.
        for (const auto& entries : items) {
            log.NewItem();
            for (const rules::TurnLogEntry& entry : entries)
                log.Add(entry.m_Type, entry.m_Source, entry.m_Target, entry.m_Data);
        }
    }
}

template <typename A>
void Visit(A& a, rules::CrisisState& c)
{
    a.Int(c.m_Phase, 0, static_cast<int64_t>(rules::ECrisisPhase::Over), "crisis phase");
    // No length is written for this array or the other fixed ones below, so their sizes are part
    // of the format.
    for (int16_t& card : c.m_Order)
        Card(a, card, "crisis order");
    // The index may equal k_Crises, one more than the last of the crises counted from 0.
    a.Int(c.m_Index, 0, rules::CrisisState::k_Crises, "crisis index");
    Card(a, c.m_Card, "crisis card");
    for (int16_t& card : c.m_Committed)
        Card(a, card, "committed statecraft card");
    a.Int(c.m_Revealed, 0, 1, "statecraft cards revealed");
    a.Int(c.m_Die, 0, 6, "crisis die");
    Ints(a, c.m_Modifier, -2, 2, "statecraft modifier");
    a.Int(c.m_Result, 0, 6, "crisis result");
    a.Int(c.m_ResolvedCount, 0, rules::CrisisState::k_Crises, "resolved crises");
    for (int16_t& card : c.m_ResolvedCards)
        Card(a, card, "resolved crisis card");
    Ints(a, c.m_ResolvedResults, 0, 6, "crisis result");
    a.Int(c.m_AlliedBerlin, 0, 1, "Allied Berlin");
    a.Int(c.m_ChinaCard, 0, static_cast<int64_t>(kelvorlib::data::EChinaCardStart::OutUntilTurn4), "China card start");
    a.Int(c.m_NationalistChina, 0, static_cast<int64_t>(kelvorlib::data::ENationalistChina::USHand),
          "Nationalist China");
}

template <typename A>
void Visit(A& a, rules::GameState& s)
{
    // The version 3 fields stand in the middle of the stream and not at its end, so each of these
    // checks has to stay at its place between the older fields.
    if (a.Has(3))
        a.Int(s.m_Scenario, 0, 3, "scenario");
    a.Int(s.m_CardFlags, 0, 15, "card flags");
    a.Int(s.m_ChooseSidesMethod, 0, 3, "choose sides method");
    a.Int(s.m_AdditionalInfluence, -50, 50, "additional influence");
    a.Int(s.m_BidInfluence, -51, 51, "bid influence");
    Ints(a, s.m_SeatPlayerId, INT32_MIN, INT32_MAX, "seat player id");
    // The full integer range is accepted because these are player ids. CheckState takes -1 for
    // both as sides not yet assigned and otherwise compares them with the seats.
    Ints(a, s.m_SidePlayerId, INT32_MIN, INT32_MAX, "side player id");

    a.Int(s.m_Turn, 0, 11, "turn");
    a.Int(s.m_ActionRound, 0, 10, "action round");
    Side(a, s.m_Phasing, "phasing side");
    a.Int(s.m_EndOfTurn, 0, 1, "end of turn");
    a.Int(s.m_VP, -99, 99, "victory points");
    a.Int(s.m_Defcon, 1, 5, "DEFCON");
    Ints(a, s.m_MilOps, 0, 20, "military operations");
    Ints(a, s.m_Space, 0, 8, "space race");
    Ints(a, s.m_Spaced, 0, 10, "cards spaced");
    if (a.Has(3)) {
        Ints(a, s.m_UsedInfluenceReduction, 0, 1, "influence reduction used");
        Ints(a, s.m_UsedCoupReroll, 0, 1, "coup reroll used");
    }
    Side(a, s.m_ChinaHolder, "China card holder");
    a.Int(s.m_ChinaFaceUp, 0, 1, "China card face up");
    a.Int(s.m_MidWarAdded, 0, 1, "Mid War added");
    a.Int(s.m_LateWarAdded, 0, 1, "Late War added");

    for (auto& country : s.m_Influence)
        Ints(a, country, 0, 99, "influence");

    Cards(a, s.m_Hand[0], "USSR hand");
    Cards(a, s.m_Hand[1], "US hand");
    Cards(a, s.m_Deck, "draw pile");
    Cards(a, s.m_Discard, "discard pile");
    Cards(a, s.m_Removed, "removed pile");
    a.List(s.m_InPlay, rules::k_CardCount, "cards in play", [&](rules::CardInPlay& entry) {
        Card(a, entry.m_Card, "card in play");
        Side(a, entry.m_Owner, "card in play owner");
        a.Int(entry.m_UntilEndOfTurn, 0, 1, "card in play duration");
    });
    for (int16_t& card : s.m_Headline)
        Card(a, card, "headline");
    Ints(a, s.m_HeadlineRevealed, 0, 1, "headline revealed");
    Cards(a, s.m_Resolving, "resolving cards");
    Cards(a, s.m_Revealed, "revealed cards");
    Side(a, s.m_RevealPlayer, "reveal player");
    for (int16_t& card : s.m_TrapDiscard)
        Card(a, card, "trap discard");
    a.Int(s.m_Flags, 0, UINT32_MAX, "game flags");
    if (a.Has(3))
        Visit(a, s.m_Crisis);

    Ints(a, s.m_RoundsPlayed, 0, 10, "rounds played");
    Ints(a, s.m_ExtraRound, 0, 1, "extra round");
    for (rules::TurnPlayedCards& turn : s.m_PlayedCards) {
        // These values may run past k_CardCount by the instance offset, so they cannot serve as a
        // plain card index the way the piles' numbers can.
        for (auto& cards : turn.m_Cards)
            Ints(a, cards, 0, rules::k_CardCount + rules::k_CardInstanceOffset, "played card");
        Ints(a, turn.m_Count, 0, rules::TurnPlayedCards::k_MaxCards, "played card count");
    }

    // The generator's state is reached only through its accessors, hence the local. When writing,
    // SetState puts the same value back into Write's copy; when reading, it makes the resumed game
    // go on at the same point of the random sequence.
    uint64_t random = s.m_Random.GetState();
    a.Int(random, 0, 0, "generator");
    s.m_Random.SetState(random);
    Cards(a, s.m_Script.m_DrawOrder, "scripted draw order");
    // Scripted dice have to be real faces, 1 to 6, while the die fields of the roll records also
    // accept 0.
    a.List(s.m_Script.m_Dice, k_MaxDice, "scripted dice", [&](int8_t& die) { a.Int(die, 1, 6, "scripted die"); });
    // This must follow the list, whose size just read is the bound. With three dice, 3 is valid
    // and means that they are used up.
    a.Int(s.m_Script.m_NextDie, 0, static_cast<int64_t>(s.m_Script.m_Dice.size()), "next scripted die");
    a.Int(s.m_ChanceCount, 0, UINT32_MAX, "chance count");

    a.List(s.m_Tasks, k_MaxTasks, "tasks", [&](rules::Task& task) { Visit(a, task); });
    // The decision is stored whether or not the flag is set, so the layout does not depend on it.
    // CheckState looks at its options and its owner only when the flag is set.
    a.Int(s.m_HasPending, 0, 1, "pending decision");
    Visit(a, s.m_Pending);
    Ints(a, s.m_PickCounts, 0, 127, "pick counts");

    Visit(a, s.m_LastCoup);
    Visit(a, s.m_LastRealign);
    Visit(a, s.m_LastWar);
    Visit(a, s.m_LastSpaceRace);
    Visit(a, s.m_Log);

    a.Int(s.m_GameOver, 0, 1, "game over");
    Side(a, s.m_Winner, "winner");
    a.Int(s.m_GameOverType, 0, 8, "game over type");
}

template <typename A>
void Visit(A& a, ai::TutorialScript& script)
{
    // Steps and position are handled as local copies, and reading builds a new script from them,
    // since the script is not changed in place.
    std::vector<ai::ScriptStep> steps = script.Steps();
    uint32_t position = script.Position();
    a.List(steps, k_MaxScriptSteps, "script steps", [&](ai::ScriptStep& step) {
        a.Int(step.m_Hint, 0, UINT16_MAX, "script hint");
        a.Int(step.m_Id, 0, UINT16_MAX, "script id");
        a.Int(step.m_Skip, 0, rules::k_MaxOptions, "script skip");
    });
    // A position equal to the number of steps passes and stands for a script played to its end.
    a.Int(position, 0, static_cast<int64_t>(steps.size()), "script position");
    if constexpr (A::k_Reading)
        script = ai::TutorialScript(std::move(steps), position);
}

template <typename A>
void Visit(A& a, Seat& seat)
{
    a.Int(seat.m_PlayerId, INT32_MIN, INT32_MAX, "player id");
    a.Int(seat.m_Type, 0, 2, "player type");
    a.Int(seat.m_Level, 0, 3, "computer level");
    a.Text(seat.m_Name, "player name");
    Ints(a, seat.m_Avatars, 0, UINT16_MAX, "avatar");
}

template <typename A>
void Visit(A& a, SessionSerializer::Contents& c)
{
    a.Int(c.m_Parameters.additionalCardFlags, 0, 15, "card flags");
    a.Int(c.m_Parameters.scenario, 0, 3, "scenario");
    a.Int(c.m_Parameters.chooseSidesMethod, 0, 3, "choose sides method");
    a.Int(c.m_Parameters.additionalInfluence, -50, 50, "additional influence");
    for (Seat& seat : c.m_Seats)
        Visit(a, seat);
    // One byte tells whether a tutorial follows; without one, neither script takes up space.
    bool tutorial = c.m_Tutorial.has_value();
    a.Int(tutorial, 0, 1, "tutorial");
    if (tutorial) {
        // The optional is still empty when reading and needs a value before its two scripts can be
        // visited.
        if constexpr (A::k_Reading)
            c.m_Tutorial.emplace();
        Visit(a, c.m_Tutorial->m_Setup);
        Visit(a, c.m_Tutorial->m_Computer);
    }
    Visit(a, c.m_State);
}

}

// The bytes carry no version of their own, so Read has to be given the number used here. With an
// older version, Has leaves the newer fields out and their values are lost.
std::vector<std::byte> SessionSerializer::Write(const Contents& contents, int32_t version)
{
    WriteArchive archive;
    archive.m_Version = version;
    // Visit takes its argument by non-const reference because the same code fills the fields when
    // reading, so the caller's const contents are copied.
    Contents copy = contents;
    Visit(archive, copy);
    return archive.m_Writer.Take();
}

bool SessionSerializer::Read(const rules::RulesDatabase& db, std::span<const std::byte> payload, Contents& contents,
                             std::string& error, int32_t version)
{
    ReadArchive archive(payload, version);
    // Everything is read into a local, which leaves the caller's contents untouched when the game
    // is refused.
    Contents read;
    // The walk does not stop at a bad field; the reader's state is looked at once, afterwards.
    Visit(archive, read);
    // Leftover bytes mean that data and layout do not match, as when the wrong version is given.
    // They are tested only after a sound walk, so an earlier error keeps its message.
    if (archive.m_Reader.Ok() && !archive.m_Reader.AtEnd())
        archive.m_Reader.Fail("bytes after the end of the game");
    if (!archive.m_Reader.Ok()) {
        error = "saved game refused: " + archive.m_Reader.Error();
        return false;
    }
    // CheckState indexes an array by card number and so may run only after the range checks have
    // passed.
    error = CheckState(db, read.m_State);
    // Then the rules' own structural check: every field the engine indexes with or trusts.
    if (error.empty())
        error = rules::StateValidator::Validate(read.m_State, db).value_or(std::string());
    // The player ids are stored twice, with the seats and inside the state, and have to agree in
    // the same order.
    if (error.empty()
        && (read.m_Seats[0].m_PlayerId != read.m_State.m_SeatPlayerId[0]
            || read.m_Seats[1].m_PlayerId != read.m_State.m_SeatPlayerId[1]))
        error = "the players are not the game's";
    if (!error.empty()) {
        error = "saved game refused: " + error;
        return false;
    }
    contents = std::move(read);
    return true;
}

std::string SessionSerializer::CheckState(const rules::RulesDatabase& db, const rules::GameState& state)
{
    // Every card of the game sits in exactly one place.
    std::array<int, rules::k_CardCount> places {};
    const auto count = [&](const std::vector<int16_t>& pile) {
        for (int16_t card : pile)
            ++places[card];
    };
    count(state.m_Hand[0]);
    count(state.m_Hand[1]);
    count(state.m_Deck);
    count(state.m_Discard);
    count(state.m_Removed);
    // Revealed cards and trap discards are left out of the count, so a card may be named there and
    // lie in a pile as well.
    count(state.m_Resolving);
    for (const rules::CardInPlay& entry : state.m_InPlay)
        ++places[entry.m_Card];
    // An empty headline slot holds 0 and is skipped, or it would set off the test for card 0 in a
    // pile.
    for (int16_t card : state.m_Headline)
        if (card != 0)
            ++places[card];
    for (int card = 1; card < rules::k_CardCount; ++card) {
        // A card found nowhere is accepted. One that lies both in a hand and in the draw pile
        // counts 2 and is refused.
        if (places[card] > 1)
            return fmt::format("card {} is in {} places", card, places[card]);
        if (places[card] == 1 && db.Card(card) == nullptr)
            return fmt::format("card {} does not exist", card);
    }
    if (places[0] != 0)
        return "a pile holds card 0";
    if (state.m_HasPending && (state.m_Pending.m_Options.empty() || state.m_Tasks.empty()))
        return "a waiting decision has no options or no task to answer it";
    // Tasks without a waiting decision pass, since the game can go on from them; with neither,
    // nothing could move it forward.
    if (!state.m_GameOver && !state.m_HasPending && state.m_Tasks.empty())
        return "the game is neither over nor waiting for a decision";
    for (const rules::Task& task : state.m_Tasks) {
        // None is tested first because NeedsSide counts it among the one-sided kinds, and the
        // message would then name the wrong fault.
        if (task.m_Kind == rules::ETask::None)
            return "a task of no kind";
        if (NeedsSide(task.m_Kind) && !rules::IsSide(task.m_Side))
            return "a task of one side names no side";
    }
    // Either a side or a seat of 0 or 1 is enough to tell who has to answer.
    if (state.m_HasPending && !rules::IsSide(state.m_Pending.m_Side) && state.m_Pending.m_Seat < 0)
        return "a waiting decision belongs to nobody";
    for (const rules::CardInPlay& entry : state.m_InPlay)
        if (!rules::IsSide(entry.m_Owner))
            return "a card in play has no owner";
    // Masking out the known bits leaves the strangers: if 0x0F were known, flags of 0x15 would
    // leave 0x10.
    if ((state.m_Flags & ~rules::k_KnownGameFlags) != 0)
        return fmt::format("unknown game flags {:#x}", state.m_Flags & ~rules::k_KnownGameFlags);
    // A trap discard is shown only while the trap still holds its side.
    const rules::GameContext ctx = rules::GameContext::ForQueries(db, state);
    for (int side = 0; side < 2; ++side)
        if (state.m_TrapDiscard[side] != 0
            && (db.Card(state.m_TrapDiscard[side]) == nullptr
                || rules::CardEvents::Trap(ctx, rules::SideAt(side)) == 0))
            return "a trap discard without a trap";
    // With seats 7 and 9, the sides may be 7 and 9 or 9 and 7. A pair such as 7 and 7, or 7 and
    // -1, is refused; only -1 for both skips the comparison.
    const bool sidesAssigned = state.m_SidePlayerId[0] != -1 || state.m_SidePlayerId[1] != -1;
    if (sidesAssigned
        && !(state.m_SidePlayerId[0] == state.m_SeatPlayerId[0] && state.m_SidePlayerId[1] == state.m_SeatPlayerId[1])
        && !(state.m_SidePlayerId[0] == state.m_SeatPlayerId[1] && state.m_SidePlayerId[1] == state.m_SeatPlayerId[0]))
        return "the sides are not the two seats";
    return {};
}

}

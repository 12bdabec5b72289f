/*
 * Turns the log entries of one strip item into its name, description, detail text, turn and
 * colour. Render hands them to a fresh Renderer, whose Take applies them in order, each adding to
 * the same result. Apply picks the wording by entry type; most types append to the detail, while
 * round starts, headlines and the setup report also set other fields. The meaning of source,
 * target and data changes with the type, and several types pack numbers and flags into the data
 * word. Names come from callbacks in GameLogNames.
 */
#include "popups/GameLogText.h"

#include "engine/records/GameEvent.h"

#include <cstdlib>

namespace popups {

using engine::records::GameData::GameTurnLogEntry;
using engine::records::GameEvent::EventType;

namespace {

// Field bits counted from 0, the least significant.
uint32_t Bits(uint32_t data, int first, int count)
{
    // For data 0x0302, Bits(data, 0, 8) is 2 and Bits(data, 8, 8) is 3. The count must stay below
    // 32, since shifting a 32-bit one by 32 is undefined.
    return (data >> first) & ((1u << count) - 1);
}

bool Bit(uint32_t data, int bit)
{
    return ((data >> bit) & 1u) != 0;
}

// A modifier magnitude with its sign bit.
struct Modifier
{
    // Sign and size are stored apart, so a magnitude of 2 with the flag set has the value -2 and
    // shows as " (-2)".
    int32_t magnitude;
    bool bNegative;

    int32_t Value() const { return bNegative ? -magnitude : magnitude; }
    std::string Sign() const { return bNegative ? "-" : "+"; }
    // " (+m)", empty for no modifier; callers add what follows.
    std::string Shown() const { return " (" + Sign() + std::to_string(magnitude) + ")"; }
};

class Renderer
{
public:
    // Only a reference to the names is kept, so they must outlive the renderer.
    Renderer(const GameLogNames& names) : m_Names(names) { }

    // Moves the result out at the end, so a renderer serves a single run of entries.
    GameLogItemText Take(std::span<const GameTurnLogEntry> entries)
    {
        for (const GameTurnLogEntry& entry : entries)
            Apply(entry);
        return std::move(m_Text);
    }

private:
    // With no isUSSR callback set, every player reads as US.
    std::string Side(int32_t playerID) const { return m_Names.isUSSR && m_Names.isUSSR(playerID) ? "USSR" : "US"; }
    std::string Card(int32_t instanceID) const
    {
        // The callback takes the instance ID less 100, so instance 107 asks for card 7. An unset
        // callback gives an empty name and the rest of the line still appears.
        return m_Names.cardName ? m_Names.cardName(instanceID - 100) : std::string();
    }
    std::string Country(int32_t countryID) const
    {
        return m_Names.countryName ? m_Names.countryName(countryID) : std::string();
    }
    std::string Player(int32_t playerID) const
    {
        return m_Names.playerName ? m_Names.playerName(playerID) : std::string();
    }
    // Takes 64 bits so that the bid worked out in SetupReport prints without narrowing.
    static std::string Number(int64_t value) { return std::to_string(value); }

    void Add(const std::string& text) { m_Text.detail += text; }

    void Apply(const GameTurnLogEntry& entry)
    {
        const int32_t s = entry.logSourceInstanceID;
        const int32_t t = entry.logTargetInstanceID;
        // Unsigned, so that shifts bring in zeros even when bit 31 is set, as it is for a coup
        // reroll. Cases that need a signed number cast it back.
        const uint32_t d = static_cast<uint32_t>(entry.logData);
        switch (static_cast<EventType>(entry.logType)) {
        // These markers leave no text; only the start of a round does.
        case EventType::LogBeginTurn:
        case EventType::LogEndTurn:
        case EventType::LogEndActionRound:
            return;
        case EventType::LogBeginActionRound:
            return BeginActionRound(s, t, d);
        case EventType::LogBeginCardEvent:
            return Add("Event: " + Card(t) + "\n");
        case EventType::LogEndCardEvent:
        case EventType::LogEndOps:
            return Add("\n");
        case EventType::LogBeginOps:
            return Add(OpsKind(d) + " (" + Number(t) + " Ops):\n");
        case EventType::LogInfluenceChange:
            // Here the target is the side itself, 0 for the USSR, and is not passed through Side.
            // Bits 0 to 6 hold the amount and bit 7 its minus sign; the brackets show bits 16 to
            // 23, then bits 8 to 15. Target 0 with data 0x30281 reads "USSR -1 in", the country,
            // then "[3][2]".
            return Add(std::string(t == 0 ? "USSR " : "US ") + (Bit(d, 7) ? "-" : "+") + Number(Bits(d, 0, 7)) + " in "
                       + Country(s) + " [" + Number(Bits(d, 16, 8)) + "][" + Number(Bits(d, 8, 8)) + "]\n");
        case EventType::LogRevealHeadline:
            // The first headline becomes the description and the next is joined to it with " & ".
            // This relies on the round start coming first, because BeginActionRound clears or
            // overwrites the description.
            m_Text.desc = m_Text.desc.empty() ? Card(t) : m_Text.desc + " & " + Card(t);
            return Add(Side(s) + " Headlines " + Card(t) + "\n");
        case EventType::LogCoupResult:
            return CoupResult(t, d);
        case EventType::LogRealignmentResult:
            return RealignmentResult(s, d);
        case EventType::LogWarResult:
            return WarResult(t, d);
        case EventType::LogMilitaryOps:
            // The source is compared with 0 directly, as the target is for influence, and is not a
            // player ID for Side.
            return Add(std::string(s == 0 ? "USSR " : "US ") + "Military Ops to " + Number(t) + "\n");
        case EventType::LogDefconLevel:
            // The source is the new level and the target the old one: source 3 with target 4 reads
            // "degrades to 3".
            return Add("DEFCON " + std::string(t < s ? "improves to " : "degrades to ") + Number(s) + "\n");
        case EventType::LogVPTrack:
            return VictoryPoints(s, t);
        case EventType::LogSpaceRaceResult:
            // The data holds the highest roll that succeeds. With 3 needed, a roll of 3 succeeds
            // and a 4 fails.
            return Add("Die roll: " + Number(t) + (static_cast<int32_t>(d) < t ? " -- Failed! " : " -- Success! ")
                       + "(Needed " + Number(static_cast<int32_t>(d)) + " or less)\n");
        case EventType::LogSpaceRaceAdvance:
            return Add(Side(s) + " advances to " + Number(t) + " in the Space Race.\n");
        case EventType::LogDiscard:
            // A target of 0 means there was no card, so it must be tested before Card is asked for
            // a name. Revealed cards follow the same rule.
            return Add(t != 0 ? Side(s) + " discards " + Card(t) + "\n" : Side(s) + " has no cards to discard\n");
        case EventType::LogCardInPlayStatus:
            return Add(Card(s) + (d != 0 ? " is now in play.\n" : " is no longer in play.\n"));
        case EventType::LogCancelAction:
            return Add("Action Cancelled.\n");
        case EventType::LogReportSides:
            m_Text.name = "SETUP";
            return SetupReport(static_cast<int32_t>(d));
        case EventType::LogRevealCard:
            return Add(t != 0 ? Side(s) + " reveals " + Card(t) + "\n" : Side(s) + " has no cards to reveal\n");
        case EventType::LogPlayAdditionalCard:
            return Add(Side(s) + " plays " + Card(t) + "\n");
        case EventType::LogTrapResult:
            return Add(
                Side(s) + " discards " + Card(t) + "\n" + "Trap Roll: " + Number(static_cast<int32_t>(d))
                + (static_cast<int32_t>(d) > 4 ? " > 4 -- Trap Remains in Effect\n" : " <= 4 -- Trap Escaped\n"));
        case EventType::LogBiddingResult:
            return BiddingReport(s, t, d);
        case EventType::LogGrainSalesResult:
            return GrainSales(s, t, d);
        case EventType::LogChernobyl:
            return Chernobyl(s, t);
        case EventType::LogOlympics:
            // The choice belongs to the side opposite the source player, hence the swapped names.
            return Add(std::string(Side(s) == "USSR" ? "US" : "USSR") + " chooses to "
                       + (t == 1 ? "participate in" : "boycott") + " the Olympics\n");
        case EventType::LogReshuffle:
            return Add("*RESHUFFLE*\n");
        default:
            // An unrecognised type still leaves a line with its number, so the entry does not
            // vanish from the log.
            return Add("UNKNOWN LOG ENTRY, TYPE: " + Number(entry.logType) + "\n");
        }
    }

    // The low byte of the data is the round and the next byte the turn: 0x0305 is turn 3, round 5.
    // Round 0 stands for the headline phase, which has no single side or card, so the colour is
    // left alone and the description is emptied for the headlines to fill.
    void BeginActionRound(int32_t player, int32_t card, uint32_t d)
    {
        const auto round = static_cast<int32_t>(Bits(d, 0, 8));
        const auto turn = static_cast<int32_t>(Bits(d, 8, 8));
        m_Text.turn = turn;
        if (round > 0) {
            const std::string side = Side(player);
            m_Text.name = "Turn " + Number(turn) + ", " + side + " AR" + Number(round);
            m_Text.desc = Card(card);
            m_Text.colour = side == "US" ? 1 : -1;
            return;
        }
        m_Text.name = "Turn " + Number(turn) + ", Headline Phase";
        m_Text.desc.clear();
        // Set for headline phases only, so the caller can tell them from action rounds.
        m_Text.headlineTurn = turn;
    }

    static std::string OpsKind(uint32_t kind)
    {
        switch (kind) {
        case 0:
            return "Place Influence";
        case 1:
            return "Coup";
        case 2:
            return "Realignment";
        case 3:
            return "Space Race";
        default:
            // A kind the library does not define still says operations were spent.
            return "Operations";
        }
    }

    // Unpacks stability, modifier, operations and die from the low bits up. The die gets seven
    // bits because bit 31 marks a reroll, which replaces the target line. A die of 4 with 3
    // operations, a -1 modifier and stability 2 gives 4 + 3 - 1 - 4 = 2, a success; a result of
    // exactly 0 is a failure.
    void CoupResult(int32_t country, uint32_t d)
    {
        const auto stability = static_cast<int32_t>(Bits(d, 0, 8));
        const Modifier modifier { static_cast<int32_t>(Bits(d, 8, 7)), Bit(d, 15) };
        const auto ops = static_cast<int32_t>(Bits(d, 16, 8));
        const auto die = static_cast<int32_t>(Bits(d, 24, 7));
        const int32_t value = die + ops + modifier.Value() - 2 * stability;
        Add((Bit(d, 31) ? std::string("REROLL! ") : "Target: " + Country(country) + "\n")
            + (value > 0 ? "SUCCESS: " : "FAILURE: ") + Number(die) + " [ + " + Number(ops)
            + (modifier.magnitude != 0 ? modifier.Shown() + " " : "") + " - 2x" + Number(stability) + " = "
            + Number(value) + " ]\n");
    }

    // A total is shown only when there is a modifier: 5 with +1 gives "US rolls 5 (+1) = 6", while
    // a plain 5 ends after the roll.
    static std::string Roll(const char* side, int32_t roll, const Modifier& modifier)
    {
        std::string line = std::string(side) + " rolls " + Number(roll);
        if (modifier.magnitude != 0)
            line += modifier.Shown() + " = " + Number(roll + modifier.Value());
        return line + "\n";
    }

    // The US values fill the low half of the data and the USSR values the high half, each with the
    // modifier and its sign below the roll. The USSR is printed first although it is stored last.
    // No winner is named; the reader compares the two lines.
    void RealignmentResult(int32_t country, uint32_t d)
    {
        const Modifier us { static_cast<int32_t>(Bits(d, 0, 7)), Bit(d, 7) };
        const Modifier ussr { static_cast<int32_t>(Bits(d, 16, 7)), Bit(d, 23) };
        Add("Target: " + Country(country) + "\n" + Roll("USSR", static_cast<int32_t>(Bits(d, 24, 8)), ussr)
            + Roll("US", static_cast<int32_t>(Bits(d, 8, 8)), us));
    }

    void WarResult(int32_t country, uint32_t d)
    {
        const auto target = static_cast<int32_t>(Bits(d, 0, 8));
        const Modifier modifier { static_cast<int32_t>(Bits(d, 8, 7)), Bit(d, 15) };
        const auto die = static_cast<int32_t>(Bits(d, 16, 8));
        // Reaching the target is enough: a 3 with +1 against 4 is a victory. The line prints the
        // die and modifier separately, not their sum.
        const bool bVictory = die + modifier.Value() >= target;
        Add("War in " + Country(country) + "\n" + (bVictory ? "VICTORY: " : "DEFEAT: ") + Number(die)
            + (modifier.magnitude != 0 ? modifier.Shown() + " " : "") + (bVictory ? " >= " : " < ") + Number(target)
            + "\n");
    }

    // One signed score serves both sides, positive for the US and negative for the USSR. Going
    // from -2 to 1 gives "US gains 3 VP. Score is US 1."
    void VictoryPoints(int32_t now, int32_t before)
    {
        std::string line = now == before
            ? std::string("No VP awarded. ")
            : std::string(before < now ? "US gains " : "USSR gains ") + Number(std::abs(now - before)) + " VP. ";
        if (now > 0)
            line += "Score is US " + Number(now) + ".\n";
        else if (now == 0)
            line += "Score is even.\n";
        else
            line += "Score is USSR " + Number(-now) + ".\n";
        Add(line);
    }

    void SetupReport(int32_t extraInfluence)
    {
        // An ID of -1 means the side has no player to announce.
        if (m_Names.ussrPlayerID != -1)
            Add(Player(m_Names.ussrPlayerID) + " will play as USSR.\n");
        if (m_Names.usPlayerID != -1)
            Add(Player(m_Names.usPlayerID) + " will play as USA.\n");
        const engine::records::GameParameters& parameters = m_Names.parameters;
        const int32_t handicap = parameters.additionalInfluence;
        // The reported influence includes the handicap, so the bid is what remains: a total of 3
        // with a handicap of 1 shows US +2 from bidding and US +1 as handicap. Widening before the
        // subtraction keeps extreme values from overflowing.
        const int64_t bid = static_cast<int64_t>(extraInfluence) - handicap;
        if (bid != 0)
            Add("Additional Influence from bidding: " + std::string(bid > 0 ? "US +" : "USSR +")
                + Number(std::llabs(bid)) + "\n");
        if (handicap != 0)
            Add("Handicap influence: " + std::string(handicap > 0 ? "US +" : "USSR +") + Number(std::abs(handicap))
                + "\n");
        // A scenario outside these values adds no line, and the rest of the report follows as
        // usual.
        switch (static_cast<int32_t>(parameters.scenario)) {
        case 0:
            Add("Scenario: Standard\n");
            break;
        case 1:
            Add("Scenario: Chinese Civil War\n");
            break;
        case 2:
            Add("Scenario: Late War\n");
            break;
        case 3:
            Add("Scenario: Ostrel\n");
            break;
        default:
            break;
        }
        // Each bit is tested on its own, so several lines can appear: a value of 9 lists the
        // alternative track and the optional cards.
        const auto flags = static_cast<uint32_t>(parameters.additionalCardFlags);
        if ((flags & 8u) != 0)
            Add("Alternative Space Race Track\n");
        if ((flags & 1u) != 0)
            Add("Optional Cards Added\n");
        if ((flags & 2u) != 0)
            Add("Promo Pack 1 Added\n");
        if ((flags & 4u) != 0)
            Add("Promo Pack 2 Added\n");
        if (!m_Names.timerLabel.empty())
            Add("Time per Player: " + m_Names.timerLabel + "\n");
    }

    // The first bid goes with the player who ended up as USSR and the second with the US player.
    // Bits 0 and 1 tell which side each bid was for.
    void BiddingReport(int32_t firstBid, int32_t secondBid, uint32_t d)
    {
        const bool bFirstForUSA = Bit(d, 0);
        const bool bSecondForUSA = Bit(d, 1);
        Add(Player(m_Names.ussrPlayerID) + " bids " + Number(firstBid) + " Influence for "
            + (bFirstForUSA ? "USA" : "USSR") + "\n");
        Add(Player(m_Names.usPlayerID) + " bids " + Number(secondBid) + " Influence for "
            + (bSecondForUSA ? "USA" : "USSR") + "\n");
        // Equal amounts tie only when both bids were for the same side; 2 for USA against 2 for
        // USSR is no tie.
        if (bFirstForUSA == bSecondForUSA && firstBid == secondBid)
            Add("TIE! Sides chosen randomly\n");
    }

    void GrainSales(int32_t player, int32_t card, uint32_t d)
    {
        const bool bUSSR = Side(player) == "USSR";
        const std::string own = bUSSR ? "USSR" : "US";
        const std::string other = bUSSR ? "US" : "USSR";
        // Must come before any call to Card, which would otherwise look up a name for an empty
        // hand.
        if (card == 0)
            return Add(other + " has no cards in hand to reveal\n");
        Add(other + " reveals " + Card(card) + " from hand\n");
        // Nonzero data means the source player keeps and plays the revealed card; zero sends it
        // back to the other side.
        Add(d != 0 ? own + " plays " + Card(card) + "\n" : own + " returns " + Card(card) + " to " + other + "\n");
    }

    void Chernobyl(int32_t player, int32_t region)
    {
        // Zero or a negative region writes nothing at all, not even the side.
        if (region < 1)
            return;
        std::string line;
        // Regions are matched as whole values, not tested bit by bit, so a combination of two of
        // them matches no case here.
        switch (region) {
        case 3:
            line = "Europe\n";
            break;
        case 12:
            line = "Asia\n";
            break;
        case 16:
            line = "Middle East\n";
            break;
        case 32:
            line = "Africa\n";
            break;
        case 64:
            line = "Central America\n";
            break;
        case 128:
            line = "South America\n";
            break;
        default:
            break;
        }
        Add(Side(player) + " chooses " + line);
    }

    const GameLogNames& m_Names;
    GameLogItemText m_Text;
};

}

// A new renderer per call means no text, turn or colour carries over from one item to the next.
GameLogItemText GameLogText::Render(std::span<const GameTurnLogEntry> entries, const GameLogNames& names)
{
    return Renderer(names).Take(entries);
}

}

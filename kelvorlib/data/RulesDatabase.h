#pragma once

#include "kelvorlib/data/EventParameters.h"

#include <string>
#include <vector>

namespace kelvorlib::data {

// Numbering shared with the front end's tables: index = ECountry value, index = ECard value.
inline constexpr int k_CountryCount = 88;
inline constexpr int k_CountryUSSR = 1;
inline constexpr int k_CountryUSA = 2;
inline constexpr int k_FirstMapCountry = 3;
inline constexpr int k_LastMapCountry = 86;
inline constexpr int k_ChineseCivilWarBox = 87;
inline constexpr int k_CardCount = 147;
inline constexpr int k_ChinaCard = 6;

// Region flags of the country table (ECountryRegion values).
inline constexpr int k_RegionWesternEurope = 1;
inline constexpr int k_RegionEasternEurope = 2;
inline constexpr int k_RegionEurope = 3;
inline constexpr int k_RegionSoutheastAsia = 4;
inline constexpr int k_RegionAsia = 12;
inline constexpr int k_RegionMiddleEast = 16;
inline constexpr int k_RegionAfrica = 32;
inline constexpr int k_RegionCentralAmerica = 64;
inline constexpr int k_RegionSouthAmerica = 128;

// EPlayer numbering.
enum class ESide : int
{
    USSR = 0,
    US = 1
};

// The card table's faction numbering.
enum class ECardSide : int
{
    None = 0,
    USSR = 1,
    US = 2,
    Neutral = 3
};

// The card table's type numbering.
enum class ECardKind : int
{
    None = 0,
    Scoring = 1,
    Event = 2,
    Crisis = 3,
    Statecraft = 4
};

enum class EPeriod : int
{
    None = 0,
    EarlyWar = 1,
    MidWar = 2,
    LateWar = 3
};

// Which option brings a card into a game: Standard always, the others by their card-set flag;
// Scenario cards (129 to 146) only through the OSTREL crisis phase.
enum class ECardSet : int
{
    None = 0,
    Standard = 1,
    Optional = 2,
    PromoPackOne = 3,
    PromoPackTwo = 4,
    Scenario = 5
};

// Region numbers of the score records.
enum class ERegion : int
{
    None = 0,
    Europe = 1,
    Asia = 2,
    MiddleEast = 3,
    Africa = 4,
    CentralAmerica = 5,
    SouthAmerica = 6,
    SoutheastAsia = 7
};

enum class EScenario : int
{
    STANDARD = 0,
    CCW = 1,
    LATEWAR = 2,
    OSTREL = 3
};

enum class ESpaceRaceAbility : int
{
    None = 0,
    SecondAttempt, // standard box 2
    OpponentHeadlinesFirst, // standard box 4
    DiscardAtTurnEnd, // box 6 of both tracks
    ExtraActionRound, // box 8 of both tracks
    InfluenceReduction, // alternate box 2
    CoupReroll // alternate box 4
};

// Levels: presence / domination / control; PerCountry: Southeast Asia's count of controlled countries.
enum class EScoringKind : int
{
    Levels = 0,
    PerCountry = 1
};

// Where The China Card starts after the OSTREL Chinese Civil War crisis.
enum class EChinaCardStart : int
{
    Unchanged = 0,
    USSRFaceUp,
    USSRFaceDown,
    OutUntilTurn4
};

// Where Nationalist China (140) goes after the OSTREL Chinese Civil War crisis.
enum class ENationalistChina : int
{
    None = 0,
    EarlyWarSet,
    USHand
};

struct CountryData
{
    int Id { 0 };
    std::string Name; // the country table's CountryName ("Spain_Portugal")
    int RegionFlags { 0 }; // ECountryRegion value
    bool Battleground { false };
    int Stability { 0 }; // -1 for rows 0 to 2
    std::vector<int> Neighbours; // map countries and the superpower boxes (1, 2) they touch
    std::string SourceFile; // script that defined the row, for error reports

    bool IsMapCountry() const { return Id >= k_FirstMapCountry && Id <= k_LastMapCountry; }
    bool IsAdjacentTo(int id) const
    {
        for (int neighbour : Neighbours)
            if (neighbour == id)
                return true;
        return false;
    }
    bool InWesternEurope() const { return IsMapCountry() && (RegionFlags == 1 || RegionFlags == 3); }
    bool InEasternEurope() const { return IsMapCountry() && (RegionFlags == 2 || RegionFlags == 3); }
    // Scoring regions: the Chinese Civil War box carries Asia's flags only for its map folder.
    bool InRegion(ERegion region) const
    {
        if (!IsMapCountry())
            return false;
        switch (region) {
        case ERegion::Europe:
            return RegionFlags >= 1 && RegionFlags <= 3;
        case ERegion::Asia:
            return RegionFlags == k_RegionAsia || RegionFlags == k_RegionSoutheastAsia;
        case ERegion::SoutheastAsia:
            return RegionFlags == k_RegionSoutheastAsia;
        case ERegion::MiddleEast:
            return RegionFlags == k_RegionMiddleEast;
        case ERegion::Africa:
            return RegionFlags == k_RegionAfrica;
        case ERegion::CentralAmerica:
            return RegionFlags == k_RegionCentralAmerica;
        case ERegion::SouthAmerica:
            return RegionFlags == k_RegionSouthAmerica;
        case ERegion::None:
            return false;
        }
        return false;
    }
};

struct RegionData
{
    ERegion Id { ERegion::None };
    std::string Name;
    int ScoringCard { 0 };
    EScoringKind Kind { EScoringKind::Levels };
    int PresenceVP { 0 };
    int DominationVP { 0 };
    int ControlVP { 0 }; // unused when ControlWinsGame
    bool ControlWinsGame { false }; // Europe
    int PerCountryVP { 0 }; // PerCountry kind: VP per controlled country
    int PerBattlegroundVP { 0 }; // PerCountry kind: VP per controlled battleground instead
    bool ScoredAtFinal { true };
    std::vector<int> Countries;
    std::vector<int> Battlegrounds;
    std::string SourceFile;
};

// Coups and realignment rolls are forbidden in these regions at this DEFCON level.
struct DefconRule
{
    int Defcon { 5 };
    std::vector<ERegion> ClosedRegions;
};

struct SpaceRaceBox
{
    int Box { 0 }; // 1 to 8
    std::string Label;
    int OperationsNeeded { 0 };
    int MaxRoll { 0 }; // the attempt succeeds on a die at or below this
    int FirstVP { 0 }; // the opponent's marker is below the box
    int SecondVP { 0 }; // the opponent's marker is on it or beyond
    ESpaceRaceAbility Ability { ESpaceRaceAbility::None };
};

struct SpaceRaceTrack
{
    std::string Name;
    int AttemptsPerTurn { 1 };
    std::vector<SpaceRaceBox> Boxes; // boxes 1 to 8 in order

    const SpaceRaceBox* Box(int box) const
    {
        return box >= 1 && box <= static_cast<int>(Boxes.size()) ? &Boxes[box - 1] : nullptr;
    }
};

struct CardData
{
    int Number { 0 };
    std::string EnumName; // the ECard member ("ASIASCORING")
    std::string Title; // stored title, "*" included
    ECardKind Kind { ECardKind::None };
    ECardSide Side { ECardSide::None };
    int Operations { 0 };
    EPeriod Period { EPeriod::None };
    ECardSet Set { ECardSet::None };
    bool RemovedAfterEvent { false }; // the title ends in "*"
    bool InDeck { false }; // joins the draw pile with its set; false for The China Card and scenario cards
    ERegion ScoringRegion { ERegion::None };
    EventParameters Event; // the entry's event values; keys per card in kelvor_cards.lua
    std::string SourceFile;

    bool Exists() const { return Kind != ECardKind::None; }
};

struct StatecraftCardData
{
    int Number { 0 };
    ESide Side { ESide::USSR };
    bool Dummy { false }; // returns to its hand after each crisis
    int BaseModifier { 0 }; // signed: negative for the USSR
    int BonusModifier { 0 }; // signed, on the BonusCrises
    std::vector<int> BonusCrises;

    int ModifierOn(int crisisCard) const
    {
        for (int crisis : BonusCrises)
            if (crisis == crisisCard)
                return BonusModifier;
        return BaseModifier;
    }
};

// One influence change of a crisis result; Amount < 0 removes (never below 0).
struct InfluenceChange
{
    ESide Side { ESide::USSR };
    int Country { 0 };
    int Amount { 0 };
};

struct CrisisResult
{
    int Result { 0 }; // 1 to 6
    std::string Text;
    std::vector<InfluenceChange> Influence;
    int VictoryPoints { 0 }; // signed VP track change (positive favours the US)
    bool AlliedBerlin { false }; // card 2 out of the game, card 139 into the Early War set
    EChinaCardStart ChinaCard { EChinaCardStart::Unchanged };
    ENationalistChina NationalistChina { ENationalistChina::None };
};

struct CrisisCardData
{
    int Number { 0 };
    ECardSide Leaning { ECardSide::None }; // the result panel's faction
    std::vector<CrisisResult> Results; // results 1 to 6 in order

    const CrisisResult* ResultFor(int finalResult) const
    {
        return finalResult >= 1 && finalResult <= static_cast<int>(Results.size()) ? &Results[finalResult - 1]
                                                                                   : nullptr;
    }
};

struct CountryInfluence
{
    int Country { 0 };
    int USSR { 0 };
    int US { 0 };
};

// A set-up placement of free influence, one point per choice, into any of Countries.
struct FreePlacement
{
    ESide Side { ESide::USSR };
    int Amount { 0 };
    std::vector<int> Countries;
};

struct CardInPlayAtStart
{
    int Card { 0 };
    ESide Owner { ESide::US };
};

struct ScenarioSetup
{
    EScenario Id { EScenario::STANDARD };
    std::string Name; // "STANDARD", "CCW", "LATEWAR", "OSTREL"
    int StartTurn { 1 };
    bool StartsAtHeadline { false }; // steps A to C of the first turn are replaced by the set-up
    int VictoryPoints { 0 };
    int Defcon { 5 };
    int SpaceRaceUSSR { 0 };
    int SpaceRaceUS { 0 };
    int ChinaCardHolder { 0 }; // -1 nobody, else an ESide value
    bool ChinaCardFaceUp { true };
    bool ChineseCivilWarBox { false };
    bool CrisisPhase { false };
    bool PeriodSetsAdded { false }; // Mid and Late War sets count as added already
    bool PromoPacksInDeck { false }; // an enabled pack's cards all start in the deck, whatever their period
    std::vector<CountryInfluence> Influence;
    std::vector<FreePlacement> Placements; // in order
    std::vector<int> RemovedCards;
    std::vector<int> RemovedOptionalCards; // also removed with the optional cards
    std::vector<CardInPlayAtStart> InPlay;
    std::vector<CardInPlayAtStart> InPlayOptional;
    std::vector<int> Deck; // empty: the Early War set (core set-up)
    std::vector<int> DeckOptional; // added to Deck with the optional cards
    std::string SourceFile;
};

// A card-set option of GameParameters.additionalCardFlags.
struct CardSetOption
{
    int Flag { 0 };
    std::string Name; // "E_ADD_CARDS_OPTIONAL"
    std::string LogText; // the set-up log's line
    ECardSet Set { ECardSet::None }; // None for the alternate space race track
    bool AlternateSpaceRace { false };
};

struct TurnPeriod
{
    int FirstTurn { 0 };
    int LastTurn { 0 };
    EPeriod Period { EPeriod::None };
    int HandSize { 0 };
    int ActionRounds { 0 };
};

// Everything the six rules scripts define, checked by ScriptLoader before a game may use it.
struct RulesDatabase
{
    std::vector<CountryData> Countries; // index = ECountry value, 0 to 87
    std::vector<RegionData> Regions; // region numbers 1 to 7 in order
    std::vector<DefconRule> DefconRules; // DEFCON 5 down to 2
    SpaceRaceTrack StandardTrack;
    SpaceRaceTrack AlternateTrack;
    std::vector<CardData> Cards; // index = ECard value, 0 to 146; rows 0 and 111 to 120 have no card
    std::vector<StatecraftCardData> StatecraftCards; // 129 to 138
    std::vector<CrisisCardData> CrisisCards; // 141 to 146
    std::vector<ScenarioSetup> Scenarios; // index = EScenario value
    std::vector<CardSetOption> CardSetOptions;
    std::vector<TurnPeriod> Turns; // turns 1 to 10
    int FinalTurn { 10 };

    const CountryData* Country(int id) const
    {
        return id >= 0 && id < static_cast<int>(Countries.size()) ? &Countries[id] : nullptr;
    }
    const RegionData* Region(ERegion region) const
    {
        const int index = static_cast<int>(region) - 1;
        return index >= 0 && index < static_cast<int>(Regions.size()) ? &Regions[index] : nullptr;
    }
    // Null for numbers outside the table and for rows without a card.
    const CardData* Card(int number) const
    {
        if (number < 0 || number >= static_cast<int>(Cards.size()) || !Cards[number].Exists())
            return nullptr;
        return &Cards[number];
    }
    const ScenarioSetup* Scenario(EScenario scenario) const
    {
        const int index = static_cast<int>(scenario);
        return index >= 0 && index < static_cast<int>(Scenarios.size()) ? &Scenarios[index] : nullptr;
    }
    const StatecraftCardData* StatecraftCard(int number) const { return FindNumber(StatecraftCards, number); }
    const CrisisCardData* CrisisCard(int number) const { return FindNumber(CrisisCards, number); }
    const TurnPeriod* Turn(int turn) const
    {
        for (const TurnPeriod& period : Turns)
            if (turn >= period.FirstTurn && turn <= period.LastTurn)
                return &period;
        return nullptr;
    }
    const CardSetOption* CardSet(int flag) const
    {
        for (const CardSetOption& option : CardSetOptions)
            if (option.Flag == flag)
                return &option;
        return nullptr;
    }

private:
    template <typename T>
    static const T* FindNumber(const std::vector<T>& rows, int number)
    {
        for (const T& row : rows)
            if (row.Number == number)
                return &row;
        return nullptr;
    }
};

}

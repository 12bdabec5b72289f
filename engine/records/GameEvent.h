/*
 * Describes the binary events that tell the front end about state changes, animations, die rolls
 * and card reveals, and gives the payload size of those allowed in a batch. Each record struct
 * ties an EventType number to a payload size and a Layout function that hands a visitor the fields
 * with their byte offsets. A writer emits the type number, then the record; a reader takes the
 * number, asks DispatchedRecordSize how many bytes follow, and moves on by that amount. Nothing in
 * the stream marks where an event ends, so the number, the size and the offsets must agree on both
 * sides. Changing a field therefore means changing the member, its Layout line and the declared
 * size together.
 */
#pragma once

#include "engine/records/ECardLocation.h"
#include "engine/records/GameOverType.h"
#include "engine/records/RecordIo.h"
#include "engine/records/SelectionHint.h"

#include <optional>

// The game event stream: each record is an int32 EventType followed by that type's record, end to
// end with no padding. A reader that meets a type it does not dispatch consumes the 4 type bytes
// only, so the library emits dispatched types alone.
namespace engine::records::GameEvent {

// The numbers are the wire format, so an existing one can't be renumbered without breaking the
// other side. The fixed int32_t underlying type lets a raw value from the stream be cast to
// EventType even when no enumerator has it. Being a scoped enum, it also lets a record struct
// share its enumerator's name, as CardLocation and EventType::CardLocation do.
enum class EventType : int32_t
{
    OutputEventPause = 1,
    OutputEventAnimationCard = 2,
    OutputEventAnimationAddInfluence = 3,
    OutputEventAnimationRemoveInfluence = 4,
    OutputEventAnimationTargetCountry = 5,
    OutputEventAnimationVictoryPoints = 6,
    CountryDefinition = 7,
    CountryInfluence = 8,
    CardLocation = 9,
    CardInPlayStatus = 10,
    ActionRound = 11,
    PhasingPlayer = 12,
    TurnNumber = 13,
    VPTrack = 14,
    DefconLevel = 15,
    MilitaryOps = 16,
    SpaceRaceTrack = 17,
    CardsSpaced = 18,
    ChinaCard = 19,
    GameOver = 20,
    AssignSides = 21,
    DiscardsReshuffled = 22,
    CardsAdded = 23,
    RegionScoring = 24,
    // CardPlayed and EventPlayed have numbers but no record struct here, and DispatchedRecordSize
    // returns no size for them.
    CardPlayed = 25,
    EventPlayed = 26,
    Coup = 27,
    Realignment = 28,
    PushResolveCard = 29,
    PopResolveCard = 30,
    PushRevealCard = 31,
    PopRevealCard = 32,
    SetRevealCardPlayer = 33,
    SetHeadlineCardRevealed = 34,
    LoadProgress = 35,
    CommitPlayerDecision = 36,
    CoupRoll = 37,
    WarRoll = 38,
    SpaceRaceRoll = 39,
    TrapRoll = 40,
    ScoringCardPlayed = 41,
    FinalScoring = 42,
    EffectRoll = 43,
    EndTurn = 44,
    HeadlineAnnounce = 45,
    // Carried by ShuffledDiscardIntoDeck, whose name differs from the enumerator. It is a separate
    // event from DiscardsReshuffled, number 22, which has an empty record.
    Reshuffle = 46,
    PauseForRevealedCards = 47,
    TutorialAISelectedOption = 48,
    BiddingResults = 49,
    Ostrel = 50,
    OstrelCrisisCard = 51,
    SetStatecraftCardRevealed = 52,
    CrisisCardRoll = 53,
    Achievement = 54,
    // The highest number with a case in DispatchedRecordSize; the entry types from 100 up fall to
    // its default.
    LogUpdated = 99,
    // The turn-log entry types share the numbering; they never appear in a batch.
    LogBeginTurn = 100,
    LogEndTurn = 101,
    LogBeginActionRound = 102,
    LogEndActionRound = 103,
    LogBeginCardEvent = 104,
    LogEndCardEvent = 105,
    LogBeginOps = 106,
    LogEndOps = 107,
    LogInfluenceChange = 108,
    LogRevealHeadline = 109,
    LogCoupResult = 110,
    LogRealignmentResult = 111,
    LogWarResult = 112,
    LogMilitaryOps = 113,
    LogDefconLevel = 114,
    LogVPTrack = 115,
    LogSpaceRaceResult = 116,
    LogSpaceRaceAdvance = 117,
    LogDiscard = 118,
    LogCardInPlayStatus = 119,
    LogCancelAction = 120,
    LogReportSides = 121,
    LogRevealCard = 122,
    LogPlayAdditionalCard = 123,
    LogTrapResult = 124,
    LogBiddingResult = 125,
    LogGrainSalesResult = 126,
    LogChernobyl = 127,
    LogOlympics = 128,
    LogReshuffle = 129,
};

// Consumed by the event itself, before its record.
constexpr std::size_t k_TypeSize = 4;

// Kind is passed apart from Type because some records are named differently from their enumerator:
// BiddingResult goes with BiddingResults, AchievementData with Achievement. The expansion already
// ends in a semicolon, so uses are written without one. Size counts the record alone, not the four
// type bytes in front of it.
#define KELVOR_EVENT(Type, Size, Kind)                                                                                 \
    KELVOR_RECORD(Type, Size)                                                                                          \
    static constexpr EventType k_Type = EventType::Kind;

// Three 4-byte fields make a 12-byte record, so the whole event takes 16 bytes in the stream once
// the type number is added. Members start at zero here and in the other records, so a field the
// writer leaves unset goes out as 0 and not as an indeterminate value.
struct OutputEventPause
{
    KELVOR_EVENT(OutputEventPause, 12, OutputEventPause)

    int32_t pause_type { 0 };
    // Unsigned, unlike its two neighbours, though it takes the same four bytes.
    uint32_t animation_data { 0 };
    int32_t exclude_player_index { 0 };

    // Self is deduced as the const or the non-const record, so a single field list can serve a
    // visitor that only looks at the members and one that assigns to them. V&& accepts a named
    // visitor as well as a temporary. Offsets count from the start of the record, after the type
    // number: offset 4 here is byte 8 of the event.
    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.pause_type);
        v.Field(4, r.animation_data);
        v.Field(8, r.exclude_player_index);
    }
};
// Placed after the closing brace because the struct must be complete before its constexpr Layout
// can be evaluated in a constant expression. A layout that fails the check stops the build instead
// of reaching the stream.
static_assert(IsSoundLayout<OutputEventPause>());

// Describes a card's move as two pairs, source and destination, each made of a location followed
// by an instance id. Six int32 fields give the 24 bytes.
struct OutputEventAnimationCard
{
    KELVOR_EVENT(OutputEventAnimationCard, 24, OutputEventAnimationCard)

    int32_t card_instance_id { 0 };
    // Both locations are plain int32 here, whereas the CardLocation record holds its location as
    // ECardLocation, so the compiler does not check which values are stored in these.
    int32_t animation_source_location { 0 };
    int32_t animation_source_instance_id { 0 };
    int32_t animation_destination_location { 0 };
    int32_t animation_destination_instance_id { 0 };
    // The other card, influence, country and victory point animation records also end with this
    // field, but at offsets that differ with their length: 20 here, 16 or 8 elsewhere. It can't be
    // read at one common offset.
    int32_t animation_event_hint { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.card_instance_id);
        v.Field(4, r.animation_source_location);
        v.Field(8, r.animation_source_instance_id);
        v.Field(12, r.animation_destination_location);
        v.Field(16, r.animation_destination_instance_id);
        v.Field(20, r.animation_event_hint);
    }
};
static_assert(IsSoundLayout<OutputEventAnimationCard>());

// Influence markers flying onto or off a country share one record.
template <EventType Kind>
struct InfluenceAnimation
{
    // KELVOR_EVENT would look up a fixed enumerator by name; here the type comes from the template
    // parameter, so the record macro is used directly and k_Type is declared by hand. CardEvent
    // and RevealedFlag do the same.
    KELVOR_RECORD(InfluenceAnimation, 20)
    static constexpr EventType k_Type = Kind;

    int32_t source_player_index { 0 };
    int32_t source_card_instance_id { 0 };
    int32_t country_instance_id { 0 };
    // The record itself does not say whether markers are added or removed. That is told by the
    // type number in front of it, 3 for adding and 4 for removing; the 20 bytes after it have the
    // same layout in both cases.
    int32_t influence_count { 0 };
    int32_t animation_event_hint { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.source_player_index);
        v.Field(4, r.source_card_instance_id);
        v.Field(8, r.country_instance_id);
        v.Field(12, r.influence_count);
        v.Field(16, r.animation_event_hint);
    }
};

using OutputEventAnimationAddInfluence = InfluenceAnimation<EventType::OutputEventAnimationAddInfluence>;
// A template is checked only for the kinds it is instantiated with, so each alias has its own
// assert. Another alias of InfluenceAnimation would need one too.
static_assert(IsSoundLayout<OutputEventAnimationAddInfluence>());
using OutputEventAnimationRemoveInfluence = InfluenceAnimation<EventType::OutputEventAnimationRemoveInfluence>;
static_assert(IsSoundLayout<OutputEventAnimationRemoveInfluence>());

// Has the same size and offsets as InfluenceAnimation, but offset 12 holds target_type where that
// record has influence_count. The two must not be read through each other's struct, even though
// the bytes would fit.
struct OutputEventAnimationTargetCountry
{
    KELVOR_EVENT(OutputEventAnimationTargetCountry, 20, OutputEventAnimationTargetCountry)

    int32_t source_player_index { 0 };
    int32_t source_card_instance_id { 0 };
    int32_t country_instance_id { 0 };
    int32_t target_type { 0 };
    int32_t animation_event_hint { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.source_player_index);
        v.Field(4, r.source_card_instance_id);
        v.Field(8, r.country_instance_id);
        v.Field(12, r.target_type);
        v.Field(16, r.animation_event_hint);
    }
};
static_assert(IsSoundLayout<OutputEventAnimationTargetCountry>());

// Names no player, unlike the influence and country animations, which start with
// source_player_index. A reader has only the source card, the count and the hint to work from.
struct OutputEventAnimationVictoryPoints
{
    KELVOR_EVENT(OutputEventAnimationVictoryPoints, 12, OutputEventAnimationVictoryPoints)

    int32_t source_card_instance_id { 0 };
    int32_t victory_point_count { 0 };
    int32_t animation_event_hint { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.source_card_instance_id);
        v.Field(4, r.victory_point_count);
        v.Field(8, r.animation_event_hint);
    }
};
static_assert(IsSoundLayout<OutputEventAnimationVictoryPoints>());

// Shares its 12-byte size and leading id with CountryInfluence, so the type number alone tells the
// two apart: 7 for the definition, 8 for the influence.
struct CountryDefinition
{
    KELVOR_EVENT(CountryDefinition, 12, CountryDefinition)

    int32_t id { 0 };
    int32_t stability { 0 };
    int32_t battleground { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.id);
        v.Field(4, r.stability);
        v.Field(8, r.battleground);
    }
};
static_assert(IsSoundLayout<CountryDefinition>());

// The USSR value comes before the US one, an order the other paired USSR and US fields in these
// records keep as well. Both are int32, so swapping them in Layout would still be type-correct
// while giving each side the other's number.
struct CountryInfluence
{
    KELVOR_EVENT(CountryInfluence, 12, CountryInfluence)

    int32_t id { 0 };
    int32_t ussr_influence { 0 };
    int32_t us_influence { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.id);
        v.Field(4, r.ussr_influence);
        v.Field(8, r.us_influence);
    }
};
static_assert(IsSoundLayout<CountryInfluence>());

struct CardLocation
{
    KELVOR_EVENT(CardLocation, 12, CardLocation)

    int32_t id { 0 };
    // Layout gives the enum the four bytes from offset 4 up to the next field at 8. Giving
    // ECardLocation a different width would mean moving bDoNotAnimate and changing the record
    // size.
    ECardLocation location { ECardLocation::NONE };
    int32_t bDoNotAnimate { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.id);
        v.Field(4, r.location);
        v.Field(8, r.bDoNotAnimate);
    }
};
static_assert(IsSoundLayout<CardLocation>());

// Five int32 fields in 20 bytes. The in-play card and the card it came from have separate instance
// ids, so a reader must not use one in place of the other.
struct CardInPlayStatus
{
    KELVOR_EVENT(CardInPlayStatus, 20, CardInPlayStatus)

    int32_t cardinplay_instance_id { 0 };
    int32_t sourcecard_instance_id { 0 };
    int32_t owner_index { 0 };
    int32_t duration_type { 0 };
    int32_t inplay { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.cardinplay_instance_id);
        v.Field(4, r.sourcecard_instance_id);
        v.Field(8, r.owner_index);
        v.Field(12, r.duration_type);
        v.Field(16, r.inplay);
    }
};
static_assert(IsSoundLayout<CardInPlayStatus>());

// Eight int32 fields, 32 bytes. The whole set is sent each time: there is no mask of changed
// fields, so a writer that has news of only one must still fill the others, or they arrive as 0.
struct ActionRound
{
    KELVOR_EVENT(ActionRound, 32, ActionRound)

    int32_t isSimulating { 0 };
    int32_t action_round { 0 };
    int32_t end_of_turn { 0 };
    // The phasing side and player_ID are separate fields, and nothing here converts one into the
    // other.
    int32_t phasing_player_superpower { 0 };
    int32_t player_ID { 0 };
    int32_t affected_by_missile_envy { 0 };
    int32_t affected_by_kremlin_flu { 0 };
    int32_t scoring_card_count { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.isSimulating);
        v.Field(4, r.action_round);
        v.Field(8, r.end_of_turn);
        v.Field(12, r.phasing_player_superpower);
        v.Field(16, r.player_ID);
        v.Field(20, r.affected_by_missile_envy);
        v.Field(24, r.affected_by_kremlin_flu);
        v.Field(28, r.scoring_card_count);
    }
};
static_assert(IsSoundLayout<ActionRound>());

// The smallest non-empty shape: one int32, so the event takes 8 bytes, half of them the type
// number.
struct PhasingPlayer
{
    KELVOR_EVENT(PhasingPlayer, 4, PhasingPlayer)

    int32_t phasing_player { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.phasing_player);
    }
};
static_assert(IsSoundLayout<PhasingPlayer>());

// Starts with isSimulating, as ActionRound, DefconLevel and SpaceRaceRoll do. VPTrack, MilitaryOps
// and SpaceRaceTrack have no such field, so a reader can't treat the first four bytes of a state
// record as that value in general.
struct TurnNumber
{
    KELVOR_EVENT(TurnNumber, 20, TurnNumber)

    int32_t isSimulating { 0 };
    int32_t turn_number { 0 };
    int32_t ussr_hand { 0 };
    int32_t usa_hand { 0 };
    int32_t has_extra_round { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.isSimulating);
        v.Field(4, r.turn_number);
        v.Field(8, r.ussr_hand);
        v.Field(12, r.usa_hand);
        v.Field(16, r.has_extra_round);
    }
};
static_assert(IsSoundLayout<TurnNumber>());

// Carries a single int32 for the track, signed, with no separate field for each side.
struct VPTrack
{
    KELVOR_EVENT(VPTrack, 4, VPTrack)

    int32_t vp_track { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.vp_track);
    }
};
static_assert(IsSoundLayout<VPTrack>());

struct DefconLevel
{
    KELVOR_EVENT(DefconLevel, 8, DefconLevel)

    int32_t isSimulating { 0 };
    int32_t defcon_level { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.isSimulating);
        v.Field(4, r.defcon_level);
    }
};
static_assert(IsSoundLayout<DefconLevel>());

// Two counts in 8 bytes, the same shape as SpaceRaceTrack and CardsSpaced. The three stay separate
// structs so that each has its own k_Type and field names, and one can't be passed for another by
// mistake.
struct MilitaryOps
{
    KELVOR_EVENT(MilitaryOps, 8, MilitaryOps)

    int32_t ussr_milops { 0 };
    int32_t us_milops { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.ussr_milops);
        v.Field(4, r.us_milops);
    }
};
static_assert(IsSoundLayout<MilitaryOps>());

struct SpaceRaceTrack
{
    KELVOR_EVENT(SpaceRaceTrack, 8, SpaceRaceTrack)

    int32_t ussr_space { 0 };
    int32_t us_space { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.ussr_space);
        v.Field(4, r.us_space);
    }
};
static_assert(IsSoundLayout<SpaceRaceTrack>());

struct CardsSpaced
{
    KELVOR_EVENT(CardsSpaced, 8, CardsSpaced)

    int32_t ussr_cards_spaced { 0 };
    int32_t us_cards_spaced { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.ussr_cards_spaced);
        v.Field(4, r.us_cards_spaced);
    }
};
static_assert(IsSoundLayout<CardsSpaced>());

// The card's instance id, its player and its face state travel together. If just one of them
// changes, the other two must still be filled in, since 0 would be taken as their new value.
struct ChinaCard
{
    KELVOR_EVENT(ChinaCard, 12, ChinaCard)

    int32_t instanceID { 0 };
    int32_t player { 0 };
    int32_t faceup { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.instanceID);
        v.Field(4, r.player);
        v.Field(8, r.faceup);
    }
};
static_assert(IsSoundLayout<ChinaCard>());

struct GameOver
{
    KELVOR_EVENT(GameOver, 8, GameOver)

    int32_t winner { 0 };
    // Starts as None, so a writer has to set the reason as well as the winner. The enum takes the
    // last four of the record's 8 bytes.
    GameOverType win_type { GameOverType::None };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.winner);
        v.Field(4, r.win_type);
    }
};
static_assert(IsSoundLayout<GameOver>());

// Only the USSR player's id is sent. A reader that needs the other player has to work it out from
// what it already knows.
struct AssignSides
{
    KELVOR_EVENT(AssignSides, 4, AssignSides)

    int32_t USSRPlayerID { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.USSRPlayerID);
    }
};
static_assert(IsSoundLayout<AssignSides>());

// An empty record: the event would be its type number and nothing more. Use k_Size, not sizeof,
// for stream arithmetic, because an empty C++ struct still has a sizeof of at least 1. Layout
// leaves its parameters unnamed as it has no field to visit.
struct DiscardsReshuffled
{
    KELVOR_EVENT(DiscardsReshuffled, 0, DiscardsReshuffled)

    template <typename Self, typename V>
    static constexpr void Layout(Self&, V&&)
    { }
};
static_assert(IsSoundLayout<DiscardsReshuffled>());

// Has no case in DispatchedRecordSize, so it must stay out of a batch. If one were sent with
// new_cards = 5, a reader that skips only the type bytes would take that 5 for the next type,
// OutputEventAnimationTargetCountry, and consume 20 bytes of the events behind it.
struct CardsAdded
{
    KELVOR_EVENT(CardsAdded, 4, CardsAdded)

    int32_t new_cards { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.new_cards);
    }
};
static_assert(IsSoundLayout<CardsAdded>());

struct RegionScoring
{
    KELVOR_EVENT(RegionScoring, 4, RegionScoring)

    int32_t region { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.region);
    }
};
static_assert(IsSoundLayout<RegionScoring>());

// Not a dispatched type; the coup event that DispatchedRecordSize accepts is CoupRoll, which has
// the player, the country and the roll but no ops field.
struct Coup
{
    KELVOR_EVENT(Coup, 16, Coup)

    int32_t player { 0 };
    int32_t country { 0 };
    int32_t roll_result { 0 };
    int32_t ops { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.player);
        v.Field(4, r.country);
        v.Field(8, r.roll_result);
        v.Field(12, r.ops);
    }
};
static_assert(IsSoundLayout<Coup>());

// The two rolls are stored by side, USSR first, and not by who is acting. realign_player_index
// does not change which roll sits at offset 8.
struct Realignment
{
    KELVOR_EVENT(Realignment, 16, Realignment)

    int32_t realign_player_index { 0 };
    int32_t country { 0 };
    int32_t USSR_roll_result { 0 };
    int32_t US_roll_result { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.realign_player_index);
        v.Field(4, r.country);
        v.Field(8, r.USSR_roll_result);
        v.Field(12, r.US_roll_result);
    }
};
static_assert(IsSoundLayout<Realignment>());

// The resolve and reveal stack events that name only a card instance id.
template <EventType Kind>
struct CardEvent
{
    KELVOR_RECORD(CardEvent, 4)
    static constexpr EventType k_Type = Kind;

    // The sole field, so pushing and popping a resolve card look alike apart from the type number,
    // 29 or 30.
    int32_t card { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.card);
    }
};

using PushResolveCard = CardEvent<EventType::PushResolveCard>;
static_assert(IsSoundLayout<PushResolveCard>());
using PopResolveCard = CardEvent<EventType::PopResolveCard>;
static_assert(IsSoundLayout<PopResolveCard>());
using PopRevealCard = CardEvent<EventType::PopRevealCard>;
static_assert(IsSoundLayout<PopRevealCard>());

// Has a struct of its own because it also names a player, which CardEvent has no room for. A push
// of a revealed card thus takes 12 bytes in the stream with its type number, while the matching
// PopRevealCard takes 8.
struct PushRevealCard
{
    KELVOR_EVENT(PushRevealCard, 8, PushRevealCard)

    int32_t card { 0 };
    int32_t player { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.card);
        v.Field(4, r.player);
    }
};
static_assert(IsSoundLayout<PushRevealCard>());

struct SetRevealCardPlayer
{
    KELVOR_EVENT(SetRevealCardPlayer, 4, SetRevealCardPlayer)

    int32_t player_index { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.player_index);
    }
};
static_assert(IsSoundLayout<SetRevealCardPlayer>());

// A player's headline or statecraft card turned face up or down.
template <EventType Kind>
struct RevealedFlag
{
    // Both aliases take 8 bytes and differ only in type number, 34 for the headline card and 52
    // for the statecraft card.
    KELVOR_RECORD(RevealedFlag, 8)
    static constexpr EventType k_Type = Kind;

    int32_t player_index { 0 };
    int32_t revealed { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.player_index);
        v.Field(4, r.revealed);
    }
};

using SetHeadlineCardRevealed = RevealedFlag<EventType::SetHeadlineCardRevealed>;
static_assert(IsSoundLayout<SetHeadlineCardRevealed>());
using SetStatecraftCardRevealed = RevealedFlag<EventType::SetStatecraftCardRevealed>;
static_assert(IsSoundLayout<SetStatecraftCardRevealed>());

// The one record with a floating-point field. It fills four bytes like an int32, so a reader that
// took it as an integer would stay in step with the stream but get a meaningless number.
struct LoadProgress
{
    KELVOR_EVENT(LoadProgress, 4, LoadProgress)

    float progress { 0.0f };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.progress);
    }
};
static_assert(IsSoundLayout<LoadProgress>());

struct CommitPlayerDecision
{
    KELVOR_EVENT(CommitPlayerDecision, 8, CommitPlayerDecision)

    int32_t moveCount { 0 };
    int32_t winnerPlayerIndex { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.moveCount);
        v.Field(4, r.winnerPlayerIndex);
    }
};
static_assert(IsSoundLayout<CommitPlayerDecision>());

// WarRoll has the same three-field layout; only the type number, 37 here and 38 there, says what
// kind of roll it is.
struct CoupRoll
{
    KELVOR_EVENT(CoupRoll, 12, CoupRoll)

    int32_t coup_player_index { 0 };
    int32_t country_id { 0 };
    int32_t roll { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.coup_player_index);
        v.Field(4, r.country_id);
        v.Field(8, r.roll);
    }
};
static_assert(IsSoundLayout<CoupRoll>());

struct WarRoll
{
    KELVOR_EVENT(WarRoll, 12, WarRoll)

    int32_t player_index { 0 };
    int32_t country_id { 0 };
    int32_t roll { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.player_index);
        v.Field(4, r.country_id);
        v.Field(8, r.roll);
    }
};
static_assert(IsSoundLayout<WarRoll>());

// The largest record: fourteen int32 fields, 56 bytes, 60 with the type number. It holds the roll
// and its outcome together with the levels, requirements and rewards around it, so a reader can
// show the attempt from this event alone.
struct SpaceRaceRoll
{
    KELVOR_EVENT(SpaceRaceRoll, 56, SpaceRaceRoll)

    int32_t isSimulating { 0 };
    int32_t roll { 0 };
    // Sent as a value of its own. Nothing here derives it from roll and space_race_required_roll,
    // so the writer must keep the three consistent.
    int32_t success { 0 };
    int32_t card { 0 };
    int32_t space_race_player_index { 0 };
    int32_t space_race_current_level { 0 };
    int32_t space_race_opponent_level { 0 };
    int32_t space_race_remaining_attempts { 0 };
    int32_t space_race_next_level { 0 };
    int32_t space_race_required_ops { 0 };
    int32_t space_race_required_roll { 0 };
    int32_t space_race_advance_victory_points { 0 };
    int32_t space_race_advance_gain_bonus { 0 };
    int32_t space_race_advance_remove_bonus { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.isSimulating);
        v.Field(4, r.roll);
        v.Field(8, r.success);
        v.Field(12, r.card);
        v.Field(16, r.space_race_player_index);
        v.Field(20, r.space_race_current_level);
        v.Field(24, r.space_race_opponent_level);
        v.Field(28, r.space_race_remaining_attempts);
        v.Field(32, r.space_race_next_level);
        v.Field(36, r.space_race_required_ops);
        v.Field(40, r.space_race_required_roll);
        v.Field(44, r.space_race_advance_victory_points);
        v.Field(48, r.space_race_advance_gain_bonus);
        v.Field(52, r.space_race_advance_remove_bonus);
    }
};
static_assert(IsSoundLayout<SpaceRaceRoll>());

// Carries two different cards, the source of the trap and the one discarded, along with the roll
// and the target it is compared with. The outcome has no field of its own, unlike success in
// SpaceRaceRoll.
struct TrapRoll
{
    KELVOR_EVENT(TrapRoll, 24, TrapRoll)

    int32_t player_id { 0 };
    int32_t roll { 0 };
    int32_t trap_source_card_id { 0 };
    int32_t trap_discard_card_id { 0 };
    int32_t trap_required_operations_points { 0 };
    int32_t trap_escape_roll_target { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.player_id);
        v.Field(4, r.roll);
        v.Field(8, r.trap_source_card_id);
        v.Field(12, r.trap_discard_card_id);
        v.Field(16, r.trap_required_operations_points);
        v.Field(20, r.trap_escape_roll_target);
    }
};
static_assert(IsSoundLayout<TrapRoll>());

struct ScoringCardPlayed
{
    KELVOR_EVENT(ScoringCardPlayed, 8, ScoringCardPlayed)

    int32_t card_id { 0 };
    int32_t player_id { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.card_id);
        v.Field(4, r.player_id);
    }
};
static_assert(IsSoundLayout<ScoringCardPlayed>());

// Both sides' points are sent separately, with the European control winner in a third field, so
// that result need not be read out of the point values.
struct FinalScoring
{
    KELVOR_EVENT(FinalScoring, 12, FinalScoring)

    int32_t victory_points_ussr { 0 };
    int32_t victory_points_usa { 0 };
    int32_t european_control_winner { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.victory_points_ussr);
        v.Field(4, r.victory_points_usa);
        v.Field(8, r.european_control_winner);
    }
};
static_assert(IsSoundLayout<FinalScoring>());

// Rolls and modifiers are kept apart for each side and no total is sent, so a reader that wants a
// modified result must combine them itself. Compare CrisisCardRoll, which does send a
// final_result.
struct EffectRoll
{
    KELVOR_EVENT(EffectRoll, 20, EffectRoll)

    int32_t card_id { 0 };
    int32_t ussr_roll { 0 };
    int32_t ussr_modify { 0 };
    int32_t usa_roll { 0 };
    int32_t usa_modify { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.card_id);
        v.Field(4, r.ussr_roll);
        v.Field(8, r.ussr_modify);
        v.Field(12, r.usa_roll);
        v.Field(16, r.usa_modify);
    }
};
static_assert(IsSoundLayout<EffectRoll>());

// USSR and USA values come first, followed by two fields, defcon and space_race, that are not
// split by side.
struct EndTurn
{
    KELVOR_EVENT(EndTurn, 16, EndTurn)

    int32_t ussr_ops { 0 };
    int32_t usa_ops { 0 };
    int32_t defcon { 0 };
    int32_t space_race { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.ussr_ops);
        v.Field(4, r.usa_ops);
        v.Field(8, r.defcon);
        v.Field(12, r.space_race);
    }
};
static_assert(IsSoundLayout<EndTurn>());

struct HeadlineAnnounce
{
    KELVOR_EVENT(HeadlineAnnounce, 4, HeadlineAnnounce)

    int32_t space_race { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.space_race);
    }
};
static_assert(IsSoundLayout<HeadlineAnnounce>());

struct ShuffledDiscardIntoDeck
{
    KELVOR_EVENT(ShuffledDiscardIntoDeck, 4, Reshuffle)

    int32_t zero { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.zero);
    }
};
static_assert(IsSoundLayout<ShuffledDiscardIntoDeck>());

struct PauseForRevealedCards
{
    KELVOR_EVENT(PauseForRevealedCards, 4, PauseForRevealedCards)

    int32_t player_index { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.player_index);
    }
};
static_assert(IsSoundLayout<PauseForRevealedCards>());

struct TutorialAISelectedOption
{
    // The only record with 2-byte fields: the hint at offset 0 and the id at offset 2 together
    // make 4 bytes. Widening either one would need new offsets and a new size.
    KELVOR_EVENT(TutorialAISelectedOption, 4, TutorialAISelectedOption)

    SelectionHint selection_hint { SelectionHint::NONE };
    uint16_t selection_id { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.selection_hint);
        v.Field(2, r.selection_id);
    }
};
static_assert(IsSoundLayout<TutorialAISelectedOption>());

// Two blocks of 12 bytes with the same order of id, bid and side, then the tie breaker. A field of
// the second player thus sits 12 bytes after the first player's: the bids are at offsets 4 and 16.
struct BiddingResult
{
    KELVOR_EVENT(BiddingResult, 28, BiddingResults)

    int32_t player1_id { 0 };
    int32_t player1_bid { 0 };
    int32_t player1_bidSide { 0 };
    int32_t player2_id { 0 };
    int32_t player2_bid { 0 };
    int32_t player2_bidSide { 0 };
    int32_t tie_breaker { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.player1_id);
        v.Field(4, r.player1_bid);
        v.Field(8, r.player1_bidSide);
        v.Field(12, r.player2_id);
        v.Field(16, r.player2_bid);
        v.Field(20, r.player2_bidSide);
        v.Field(24, r.tie_breaker);
    }
};
static_assert(IsSoundLayout<BiddingResult>());

struct Ostrel
{
    KELVOR_EVENT(Ostrel, 4, Ostrel)

    int32_t begin { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.begin);
    }
};
static_assert(IsSoundLayout<Ostrel>());

struct OstrelCrisisCard
{
    KELVOR_EVENT(OstrelCrisisCard, 4, OstrelCrisisCard)

    int32_t crisis_card_instance_id { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.crisis_card_instance_id);
    }
};
static_assert(IsSoundLayout<OstrelCrisisCard>());

// Six int32 fields. The die roll and both modifiers are sent next to the result they lead to.
struct CrisisCardRoll
{
    KELVOR_EVENT(CrisisCardRoll, 24, CrisisCardRoll)

    int32_t crisis_result_index { 0 };
    int32_t crisis_card_instance_id { 0 };
    int32_t die_roll { 0 };
    int32_t modifier_ussr { 0 };
    int32_t modifier_usa { 0 };
    // Filled in by the writer; nothing in the record computes it or checks it against die_roll and
    // the modifiers.
    int32_t final_result { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.crisis_result_index);
        v.Field(4, r.crisis_card_instance_id);
        v.Field(8, r.die_roll);
        v.Field(12, r.modifier_ussr);
        v.Field(16, r.modifier_usa);
        v.Field(20, r.final_result);
    }
};
static_assert(IsSoundLayout<CrisisCardRoll>());

// Named apart from its enumerator, Achievement. The meaning of data is not fixed by the record,
// which only reserves four bytes for it beside the id.
struct AchievementData
{
    KELVOR_EVENT(AchievementData, 8, Achievement)

    int32_t achievementID { 0 };
    int32_t data { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.achievementID);
        v.Field(4, r.data);
    }
};
static_assert(IsSoundLayout<AchievementData>());

// Sends a count and no log contents, in keeping with the rule that the entries themselves stay out
// of the batch.
struct LogUpdated
{
    KELVOR_EVENT(LogUpdated, 4, LogUpdated)

    int32_t update_count { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.update_count);
    }
};
static_assert(IsSoundLayout<LogUpdated>());

// The record size of a type the front end dispatches; none for any other type, whose record the
// reader cannot skip.
constexpr std::optional<std::size_t> DispatchedRecordSize(EventType type)
{
    // Sizes leave out the type number, so the step to the next event is k_TypeSize plus the
    // result. For a TurnNumber followed by a VPTrack, the first type is at byte 0 and its record
    // at 4; 4 + 20 puts the second type at 24, and 24 + 4 + 4 ends the batch at 32. Each case
    // returns the record's own k_Size, so a resized record needs no edit here.
    switch (type) {
    case EventType::OutputEventPause:
        return OutputEventPause::k_Size;
    case EventType::OutputEventAnimationCard:
        return OutputEventAnimationCard::k_Size;
    case EventType::OutputEventAnimationAddInfluence:
        return OutputEventAnimationAddInfluence::k_Size;
    case EventType::OutputEventAnimationRemoveInfluence:
        return OutputEventAnimationRemoveInfluence::k_Size;
    case EventType::OutputEventAnimationTargetCountry:
        return OutputEventAnimationTargetCountry::k_Size;
    case EventType::OutputEventAnimationVictoryPoints:
        return OutputEventAnimationVictoryPoints::k_Size;
    case EventType::CountryDefinition:
        return CountryDefinition::k_Size;
    case EventType::CountryInfluence:
        return CountryInfluence::k_Size;
    case EventType::CardLocation:
        return CardLocation::k_Size;
    case EventType::CardInPlayStatus:
        return CardInPlayStatus::k_Size;
    case EventType::ActionRound:
        return ActionRound::k_Size;
    case EventType::PhasingPlayer:
        return PhasingPlayer::k_Size;
    case EventType::TurnNumber:
        return TurnNumber::k_Size;
    case EventType::VPTrack:
        return VPTrack::k_Size;
    case EventType::DefconLevel:
        return DefconLevel::k_Size;
    case EventType::MilitaryOps:
        return MilitaryOps::k_Size;
    case EventType::SpaceRaceTrack:
        return SpaceRaceTrack::k_Size;
    case EventType::CardsSpaced:
        return CardsSpaced::k_Size;
    case EventType::ChinaCard:
        return ChinaCard::k_Size;
    case EventType::GameOver:
        return GameOver::k_Size;
    case EventType::AssignSides:
        return AssignSides::k_Size;
    // Numbers 22 to 27 are left out on purpose of the dispatch rule: DiscardsReshuffled,
    // CardsAdded, RegionScoring, CardPlayed, EventPlayed and Coup fall to the default, even those
    // with a record struct above.
    case EventType::Realignment:
        return Realignment::k_Size;
    case EventType::PushResolveCard:
        return PushResolveCard::k_Size;
    case EventType::PopResolveCard:
        return PopResolveCard::k_Size;
    case EventType::PushRevealCard:
        return PushRevealCard::k_Size;
    case EventType::PopRevealCard:
        return PopRevealCard::k_Size;
    case EventType::SetRevealCardPlayer:
        return SetRevealCardPlayer::k_Size;
    case EventType::SetHeadlineCardRevealed:
        return SetHeadlineCardRevealed::k_Size;
    case EventType::LoadProgress:
        return LoadProgress::k_Size;
    case EventType::CommitPlayerDecision:
        return CommitPlayerDecision::k_Size;
    case EventType::CoupRoll:
        return CoupRoll::k_Size;
    case EventType::WarRoll:
        return WarRoll::k_Size;
    case EventType::SpaceRaceRoll:
        return SpaceRaceRoll::k_Size;
    case EventType::TrapRoll:
        return TrapRoll::k_Size;
    case EventType::ScoringCardPlayed:
        return ScoringCardPlayed::k_Size;
    case EventType::FinalScoring:
        return FinalScoring::k_Size;
    case EventType::EffectRoll:
        return EffectRoll::k_Size;
    case EventType::EndTurn:
        return EndTurn::k_Size;
    case EventType::HeadlineAnnounce:
        return HeadlineAnnounce::k_Size;
    // One of three cases where the struct's name differs from the enumerator's, with
    // BiddingResults and Achievement below.
    case EventType::Reshuffle:
        return ShuffledDiscardIntoDeck::k_Size;
    case EventType::PauseForRevealedCards:
        return PauseForRevealedCards::k_Size;
    case EventType::TutorialAISelectedOption:
        return TutorialAISelectedOption::k_Size;
    case EventType::BiddingResults:
        return BiddingResult::k_Size;
    case EventType::Ostrel:
        return Ostrel::k_Size;
    case EventType::OstrelCrisisCard:
        return OstrelCrisisCard::k_Size;
    case EventType::SetStatecraftCardRevealed:
        return SetStatecraftCardRevealed::k_Size;
    case EventType::CrisisCardRoll:
        return CrisisCardRoll::k_Size;
    case EventType::Achievement:
        return AchievementData::k_Size;
    case EventType::LogUpdated:
        return LogUpdated::k_Size;
    // Also reached by the turn-log entry types and by raw numbers that match no enumerator. An
    // empty result means no size is known, which is not the same as a size of zero, so callers
    // must test for a value first. With a default present, compilers usually don't warn about a
    // missing enumerator, so a newly dispatched type has to be added here by hand.
    default:
        return std::nullopt;
    }
}

#undef KELVOR_EVENT

}

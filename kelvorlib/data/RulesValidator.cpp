/*
 * Walks a finished rules database table by table and stops at the first inconsistency. The checks
 * report through Fail, which throws a Fault, and Validate turns that into the returned text, so no
 * check has to pass an error code upward. Order matters: the country check runs first because the
 * region check relies on each country sitting at the index of its own id. The database is only
 * read, and each message opens with the name of a script, or a general label when none is known.
 */
#include "kelvorlib/data/RulesValidator.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace kelvorlib::data {

namespace {

// Local to the anonymous namespace, so the catch in Validate takes only faults raised here. Other
// exceptions, such as a failed allocation, pass through to the caller.
struct Fault
{
    std::string Message;
};

constexpr const char* k_MapScript = "kelvor_map.lua";
constexpr const char* k_LoadScript = "kelvor_load.lua";

// Never returns, so code after a failed test may assume the test held; the size checks rely on
// this to protect the indexing below them. An empty file name becomes "rules database", which
// keeps the prefix in place for a row without a recorded source.
[[noreturn]] void Fail(const std::string& file, const std::string& message)
{
    throw Fault { (file.empty() ? std::string("rules database") : file) + ": " + message };
}

std::string Country(int id)
{
    return "country " + std::to_string(id);
}
std::string Card(int number)
{
    return "card " + std::to_string(number);
}

// Both ends count: 111 and 120 are placeholders, 110 and 121 are not. CheckCards demands that
// these ten numbers stay undefined.
bool IsPlaceholder(int number)
{
    return number >= 111 && number <= 120;
}

// The script whose job it is to define a card.
const char* CardScript(int number)
{
    // Used when a card is absent, so that its own SourceFile cannot be relied on to name the
    // script. For example 110 gives kelvor_cards.lua, 121 gives kelvor_promos.lua and 129 gives
    // kelvor_ostrel.lua.
    if (number <= 110)
        return "kelvor_cards.lua";
    if (number <= 128)
        return "kelvor_promos.lua";
    return "kelvor_ostrel.lua";
}

// The size test comes first because the subtraction is unsigned: with text "US" and tail "side" it
// would wrap around, and substr would throw for a start past the end.
bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool IsMapCountry(int id)
{
    return id >= k_FirstMapCountry && id <= k_LastMapCountry;
}

// Establishes what later checks use: the table has k_CountryCount rows, and from 1 upward row id
// holds the country with that id. Row 0 only counts toward the size.
void CheckCountries(const RulesDatabase& database)
{
    // Must precede the loop, which indexes Countries by id and by neighbour without a further size
    // test.
    if (database.Countries.size() != static_cast<std::size_t>(k_CountryCount))
        Fail(k_MapScript, "the map must hold the ids 0 to " + std::to_string(k_CountryCount - 1));
    // The whole flag value is compared, not single bits, so a map country must carry exactly one
    // of these nine values and any other mix of flags is refused.
    static const std::set<int> k_MapRegions { k_RegionWesternEurope, k_RegionEasternEurope,  k_RegionEurope,
                                              k_RegionSoutheastAsia, k_RegionAsia,           k_RegionMiddleEast,
                                              k_RegionAfrica,        k_RegionCentralAmerica, k_RegionSouthAmerica };
    for (int id = 1; id < k_CountryCount; ++id) {
        const CountryData& country = database.Countries[id];
        if (country.Id != id)
            Fail(k_MapScript, Country(id) + " is missing");
        const std::string& file = country.SourceFile;
        if (country.Name.empty())
            Fail(file, Country(id) + " has no name");
        // Superpower boxes follow their own rule for region and stability, yet go on to the
        // neighbour checks below like the other countries.
        if (id == k_CountryUSSR || id == k_CountryUSA) {
            if (country.RegionFlags != 0 || country.Stability != -1 || country.Battleground)
                Fail(file, Country(id) + " is a superpower box: no region, stability -1, no battleground");
        } else {
            // The region test covers map ids only, while the stability range below also binds ids
            // outside the map range.
            if (IsMapCountry(id) && !k_MapRegions.count(country.RegionFlags))
                Fail(file, Country(id) + " must lie in a map region");
            if (country.Stability < 1 || country.Stability > 5)
                Fail(file, Country(id) + " must have a stability of 1 to 5");
        }
        if (country.Neighbours.empty())
            Fail(file, Country(id) + " has no neighbours");
        std::set<int> seen;
        for (int neighbour : country.Neighbours) {
            // This range test has to come before Countries[neighbour] is read further down. It
            // also rules out id 0 and a country that borders itself.
            if (neighbour < 1 || neighbour >= k_CountryCount || neighbour == id)
                Fail(file, Country(id) + " lists the bad neighbour " + std::to_string(neighbour));
            if (!seen.insert(neighbour).second)
                Fail(file, Country(id) + " lists neighbour " + std::to_string(neighbour) + " twice");
            // Adjacency must hold both ways: if 5 lists 9, then 9 must list 5. A one-way link is
            // caught from the side that has it.
            if (!database.Countries[neighbour].IsAdjacentTo(id))
                Fail(file,
                     Country(id) + " lists neighbour " + std::to_string(neighbour) + " but " + Country(neighbour)
                         + " does not list " + std::to_string(id));
        }
    }
}

// Takes the vector by value and sorts that copy, so lists can be compared regardless of order
// without touching the database. Duplicates stay in, which makes a country listed twice fail the
// comparison.
std::vector<int> Sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Rebuilds each region's members from the country rows and compares them with the region's own
// lists, so the two descriptions cannot drift apart.
void CheckRegions(const RulesDatabase& database)
{
    if (database.Regions.size() != 7)
        Fail(k_MapScript, "there must be 7 scoring regions");
    for (int number = 1; number <= 7; ++number) {
        // Regions are stored by number, region 1 at index 0, and the id test below ties the
        // position to the identity.
        const RegionData& region = database.Regions[number - 1];
        if (static_cast<int>(region.Id) != number)
            Fail(k_MapScript, "region " + std::to_string(number) + " is missing");
        const std::string what = "region " + std::to_string(number) + " (" + region.Name + ")";
        std::vector<int> countries;
        std::vector<int> battlegrounds;
        // Rows are visited in index order, which CheckCountries has shown to be id order. Both
        // vectors therefore come out ascending, and only the region's own lists need sorting.
        for (const CountryData& country : database.Countries)
            if (country.InRegion(region.Id)) {
                countries.push_back(country.Id);
                if (country.Battleground)
                    battlegrounds.push_back(country.Id);
            }
        if (Sorted(region.Countries) != countries)
            Fail(region.SourceFile, what + " does not list exactly the countries the map gives it");
        if (Sorted(region.Battlegrounds) != battlegrounds)
            Fail(region.SourceFile, what + " does not list exactly its battlegrounds");
        // The link is tested from both ends: a scoring card that names another region fails here
        // too.
        const CardData* card = database.Card(region.ScoringCard);
        if (!card || card->Kind != ECardKind::Scoring || card->ScoringRegion != region.Id)
            Fail(region.SourceFile,
                 what + " names card " + std::to_string(region.ScoringCard) + ", which is not its scoring card");
        if (region.Kind == EScoringKind::Levels) {
            // Equal steps pass: presence 3, domination 3 and control 7 are accepted, while 3, 2
            // and 7 are not. When control wins the game, ControlVP is not compared at all.
            if (region.PresenceVP > region.DominationVP
                || (!region.ControlWinsGame && region.DominationVP > region.ControlVP))
                Fail(region.SourceFile, what + ": presence, domination and control VP must not fall");
        } else if (region.PerCountryVP <= 0) {
            Fail(region.SourceFile, what + ": a per-country region needs its VP per country");
        }
    }
}

void CheckDefconAndTracks(const RulesDatabase& database)
{
    // The set makes script order irrelevant and exposes repeats on insertion. The comparison after
    // the loop then catches both a gap and a level outside 2 to 5.
    std::set<int> levels;
    for (const DefconRule& rule : database.DefconRules)
        if (!levels.insert(rule.Defcon).second)
            Fail(k_MapScript, "DEFCON " + std::to_string(rule.Defcon) + " is restricted twice");
    if (levels != std::set<int> { 2, 3, 4, 5 })
        Fail(k_MapScript, "the DEFCON restrictions must cover DEFCON 2 to 5");
    for (const SpaceRaceTrack* track : { &database.StandardTrack, &database.AlternateTrack }) {
        if (track->Name.empty())
            Fail(k_MapScript, "a space race track is missing (STANDARD and ALTERNATE are needed)");
        if (track->Boxes.size() != 8)
            Fail(k_MapScript, "space race track " + track->Name + " must have 8 boxes");
        // Box n must sit at index n - 1, so index 0 holds box 1 and index 7 holds box 8. The right
        // boxes in another order fail.
        for (std::size_t i = 0; i < track->Boxes.size(); ++i)
            if (track->Boxes[i].Box != static_cast<int>(i) + 1)
                Fail(k_MapScript, "space race track " + track->Name + " must list its boxes 1 to 8 in order");
    }
}

// The meaning of an event value is taken from the ending of its key alone. A key with no known
// ending is accepted whatever it holds.
void CheckEventParameters(const RulesDatabase& database, const CardData& card)
{
    // Keys say what their values are: "country", "countries" and keys ending in "_country" or
    // "_countries" hold map countries; "card", "cards", "..._card" and "..._cards" card numbers.
    const auto check = [&](const std::string& key, int value, bool country) {
        // Besides the map range, a country value may be k_ChineseCivilWarBox. A card value is good
        // when the database lookup finds a card.
        const bool valid
            = country ? (IsMapCountry(value) || value == k_ChineseCivilWarBox) : database.Card(value) != nullptr;
        if (!valid)
            Fail(card.SourceFile,
                 Card(card.Number) + " event value '" + key + "' names " + std::to_string(value) + ", which is no "
                     + (country ? "map country" : "card"));
    };
    static const std::set<std::string, std::less<>> k_RegionNames { "EUROPE", "WESTERN_EUROPE",  "EASTERN_EUROPE",
                                                                    "ASIA",   "SOUTHEAST_ASIA",  "MIDDLE_EAST",
                                                                    "AFRICA", "CENTRAL_AMERICA", "SOUTH_AMERICA" };
    for (const auto& [key, value] : card.Event.All()) {
        // "...region" texts name a region or half of Europe, "...side" texts a side.
        const std::string* text = std::get_if<std::string>(&value);
        // Only text is tested here and in the side test. A number under such a key skips both and
        // moves on to the country and card test.
        if (text && EndsWith(key, "region") && !k_RegionNames.count(*text))
            Fail(card.SourceFile, Card(card.Number) + " event value '" + key + "' names no region: " + *text);
        if (text && EndsWith(key, "side") && *text != "USSR" && *text != "US")
            Fail(card.SourceFile, Card(card.Number) + " event value '" + key + "' names no side: " + *text);
        // The underscore keeps whole words apart: "target_card" counts as a card key, "discard"
        // does not. The init-capture is needed because a structured binding cannot be captured by
        // its plain name before C++20.
        const auto named = [&key = key](std::string_view what) {
            std::string suffix = "_";
            suffix += what;
            return key == what || EndsWith(key, suffix);
        };
        const bool country = named("country") || named("countries");
        // Past this point the key promises ids, so a value that is neither an integer nor an
        // integer list is a fault rather than something to skip.
        if (!country && !named("card") && !named("cards"))
            continue;
        if (const int* single = std::get_if<int>(&value))
            check(key, *single, country);
        else if (const auto* list = std::get_if<EventParameters::IntList>(&value))
            for (int item : *list)
                check(key, item, country);
        else
            Fail(card.SourceFile, Card(card.Number) + " event value '" + key + "' must be a number or a list");
    }
}

// Tests one row kind by kind, then hands its event values to CheckEventParameters. CheckCards has
// already made sure that the card exists and that its number matches its slot.
void CheckCard(const RulesDatabase& database, const CardData& card)
{
    const std::string& file = card.SourceFile;
    const std::string what = Card(card.Number);
    if (card.EnumName.empty() || card.Title.empty())
        Fail(file, what + " needs its enum name and title");
    const bool starred = EndsWith(card.Title, "*");
    switch (card.Kind) {
    case ECardKind::Event:
        if (card.Operations < 1 || card.Side == ECardSide::None)
            Fail(file, what + " is an event card: it needs a side and 1 to 4 operations");
        break;
    case ECardKind::Scoring:
        if (card.Operations != 0 || card.Side != ECardSide::None || card.ScoringRegion == ERegion::None)
            Fail(file, what + " is a scoring card: no side, 0 operations and the region it scores");
        break;
    case ECardKind::Statecraft:
    case ECardKind::Crisis:
        // The last comparison serves both kinds at once: a crisis card must have side None, a
        // statecraft card must have some other side.
        if (card.Operations != 0 || card.Set != ECardSet::Scenario || card.InDeck
            || (card.Kind == ECardKind::Crisis) != (card.Side == ECardSide::None))
            Fail(file, what + " is a scenario card: 0 operations, never in a deck");
        break;
    case ECardKind::None:
        break;
    }
    // Kept outside the switch so that it binds every kind except Scoring, including None.
    if (card.Kind != ECardKind::Scoring && card.ScoringRegion != ERegion::None)
        Fail(file, what + " scores a region but is no scoring card");
    const bool played = card.Kind == ECardKind::Event || card.Kind == ECardKind::Scoring;
    // A mismatch fails in either direction: a title ending in "*" needs the flag set, a title
    // without it needs the flag clear. Scenario cards are exempt from this rule and from the
    // period rule below.
    if (played && card.RemovedAfterEvent != starred)
        Fail(file, what + ": 'removed' must match the \"*\" of its title");
    if (played && card.Period == EPeriod::None)
        Fail(file, what + " needs the period it joins the deck in");
    CheckEventParameters(database, card);
}

void CheckCards(const RulesDatabase& database)
{
    if (database.Cards.size() != static_cast<std::size_t>(k_CardCount))
        Fail("kelvor_cards.lua", "the cards must hold the numbers 0 to " + std::to_string(k_CardCount - 1));
    for (int number = 1; number < k_CardCount; ++number) {
        const CardData& card = database.Cards[number];
        // Placeholders leave the loop before the existence test, which would otherwise report them
        // as missing.
        if (IsPlaceholder(number)) {
            if (card.Exists())
                Fail(card.SourceFile, Card(number) + " is a placeholder and must not be defined");
            continue;
        }
        if (!card.Exists() || card.Number != number)
            Fail(CardScript(number), Card(number) + " is missing");
        CheckCard(database, card);
    }
}

// Statecraft and crisis faults all name this script, because their checks take no source file from
// the row.
constexpr const char* k_OstrelScript = "kelvor_ostrel.lua";

// Pairs each statecraft entry with its row in the card table. Since a repeat fails at once, the
// final count of ten means ten different cards.
void CheckStatecraft(const RulesDatabase& database)
{
    const char* file = k_OstrelScript;
    std::set<int> statecraft;
    for (const StatecraftCardData& data : database.StatecraftCards) {
        const std::string what = "statecraft card " + std::to_string(data.Number);
        if (!statecraft.insert(data.Number).second)
            Fail(file, what + " is defined twice");
        const CardData* card = database.Card(data.Number);
        // Cards and statecraft entries use different side types, so the entry's side is converted
        // before the two are compared. Here a side other than USSR becomes US.
        const ECardSide side = data.Side == ESide::USSR ? ECardSide::USSR : ECardSide::US;
        if (!card || card->Kind != ECardKind::Statecraft || card->Side != side)
            Fail(file, what + " must match its card row (a statecraft card of the same side)");
        // Multiplying by the sign lets one test serve both sides. A USSR base of -1 with bonus -2
        // becomes 1 and 2 and passes; base -2 with bonus -1 becomes 2 and 1 and fails.
        const int sign = data.Side == ESide::USSR ? -1 : 1;
        if (data.Dummy ? (data.BaseModifier != 0 || data.BonusModifier != 0)
                       : (data.BaseModifier * sign <= 0 || data.BonusModifier * sign < data.BaseModifier * sign))
            Fail(file, what + ": its modifiers must favour its side, the bonus at least the base (0 for a dummy)");
    }
    if (statecraft.size() != 10)
        Fail(file, "the statecraft cards 129 to 138 must all be defined");
}

// Follows the same pattern as CheckStatecraft, but compares no side, since CheckCard already
// requires crisis cards to have none.
void CheckCrises(const RulesDatabase& database)
{
    const char* file = k_OstrelScript;
    std::set<int> crises;
    for (const CrisisCardData& data : database.CrisisCards) {
        const std::string what = "crisis card " + std::to_string(data.Number);
        if (!crises.insert(data.Number).second)
            Fail(file, what + " is defined twice");
        const CardData* card = database.Card(data.Number);
        if (!card || card->Kind != ECardKind::Crisis)
            Fail(file, what + " must match a crisis card row");
        if (data.Results.size() != 6)
            Fail(file, what + " must give results 1 to 6");
        // A result with no influence changes passes. A listed change must name a map country and
        // have a nonzero amount.
        for (const CrisisResult& result : data.Results)
            for (const InfluenceChange& change : result.Influence)
                if (!IsMapCountry(change.Country) || change.Amount == 0)
                    Fail(file,
                         what + " result " + std::to_string(result.Result) + " changes influence in "
                             + std::to_string(change.Country) + ", which is no map country");
    }
    if (crises.size() != 6)
        Fail(file, "the crisis cards 141 to 146 must all be defined");
}

// The caller's wording for the list goes into the message, so one function serves four lists. An
// empty list passes.
void CheckCardList(const RulesDatabase& database, const ScenarioSetup& setup, const std::vector<int>& cards,
                   const char* what)
{
    for (int number : cards)
        if (!database.Card(number))
            Fail(setup.SourceFile,
                 "scenario " + setup.Name + " " + what + " names " + std::to_string(number) + ", which is no card");
}

void CheckScenarios(const RulesDatabase& database)
{
    for (const ScenarioSetup& setup : database.Scenarios) {
        const std::string what = "scenario " + setup.Name;
        const std::string& file = setup.SourceFile;
        if (setup.StartTurn > database.FinalTurn)
            Fail(file, what + " starts after the last turn");
        if (setup.ChinaCardHolder < -1 || setup.ChinaCardHolder > 1)
            Fail(file, what + " gives The China Card to nobody known");
        // Built anew for each scenario, so a country may have one influence row per scenario and
        // still appear in several scenarios.
        std::set<int> seen;
        for (const CountryInfluence& row : setup.Influence) {
            if (!IsMapCountry(row.Country))
                Fail(file, what + " places influence in " + std::to_string(row.Country) + ", which is no map country");
            if (!seen.insert(row.Country).second)
                Fail(file, what + " lists " + Country(row.Country) + " twice");
        }
        for (const FreePlacement& placement : setup.Placements) {
            if (placement.Countries.empty())
                Fail(file, what + " has a placement without countries");
            for (int id : placement.Countries)
                if (!IsMapCountry(id))
                    Fail(file, what + " allows a placement in " + std::to_string(id) + ", which is no map country");
        }
        CheckCardList(database, setup, setup.RemovedCards, "removed list");
        CheckCardList(database, setup, setup.RemovedOptionalCards, "optional removed list");
        CheckCardList(database, setup, setup.Deck, "deck");
        CheckCardList(database, setup, setup.DeckOptional, "optional deck");
        for (const auto* list : { &setup.InPlay, &setup.InPlayOptional })
            for (const CardInPlayAtStart& card : *list)
                if (!database.Card(card.Card))
                    Fail(file, what + " puts " + std::to_string(card.Card) + " in play, which is no card");
        // One set spans all six lists, so a card repeated within a list fails just like one shared
        // between the deck and the cards in play. The optional lists count as well: a card cannot
        // be in both Deck and DeckOptional.
        std::set<int> placed;
        for (const auto* list : { &setup.RemovedCards, &setup.RemovedOptionalCards, &setup.Deck, &setup.DeckOptional })
            for (int number : *list)
                if (!placed.insert(number).second)
                    Fail(file, what + " puts " + Card(number) + " in two places");
        // In-play entries are structs rather than plain numbers, hence a second loop feeding the
        // same set.
        for (const auto* list : { &setup.InPlay, &setup.InPlayOptional })
            for (const CardInPlayAtStart& card : *list)
                if (!placed.insert(card.Card).second)
                    Fail(file, what + " puts " + Card(card.Card) + " in two places");
    }
}

void CheckOptions(const RulesDatabase& database)
{
    // Holds the first turn not yet covered. Periods 1-3, 4-7 and 8-10 move it to 4, 8 and 11,
    // which fits a FinalTurn of 10. A gap or an overlap fails inside the loop, and a table that
    // stops early or runs on fails after it.
    int next = 1;
    for (const TurnPeriod& period : database.Turns) {
        if (period.FirstTurn != next || period.LastTurn < period.FirstTurn)
            Fail(k_LoadScript,
                 "the turn table must cover turns 1 to " + std::to_string(database.FinalTurn) + " in order");
        next = period.LastTurn + 1;
    }
    if (next != database.FinalTurn + 1)
        Fail(k_LoadScript, "the turn table must end at turn " + std::to_string(database.FinalTurn));
    std::set<int> flags;
    for (const CardSetOption& option : database.CardSetOptions) {
        // Flag & (Flag - 1) clears the lowest set bit, so a remainder means more than one bit: 4 &
        // 3 is 0, while 6 & 5 is 4 and fails.
        if ((option.Flag & (option.Flag - 1)) != 0 || !flags.insert(option.Flag).second)
            Fail(k_LoadScript, "card-set flag " + std::to_string(option.Flag) + " must be a single bit, defined once");
        // Exactly one of the two must hold: a card set without the alternate track, or the
        // alternate track without a card set. Both together fail, and so does neither.
        if ((option.Set == ECardSet::None) != option.AlternateSpaceRace)
            Fail(k_LoadScript,
                 "card-set flag " + std::to_string(option.Flag) + " must add a card set or the alternate track");
    }
}

}

// Only the first fault is reported, so a database with several needs repeated runs to show them
// all.
std::string RulesValidator::Validate(const RulesDatabase& database)
{
    try {
        CheckCountries(database);
        CheckCards(database);
        CheckRegions(database);
        CheckDefconAndTracks(database);
        CheckStatecraft(database);
        CheckCrises(database);
        CheckScenarios(database);
        CheckOptions(database);
        return {};
    } catch (const Fault& fault) {
        return fault.Message;
    }
}

}

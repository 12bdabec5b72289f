/*
 * Turns the script tree of the rules database into a RulesDatabase, checking types, ranges and
 * names as it reads. DatabaseBuilder::Build wraps the root table in a Definition and hands it to
 * the section functions in turn. These walk their rows through Definition's typed readers, which
 * convert a value, use a fallback or throw BuildError. The error text carries script, place and
 * reason, and Build returns the first one it meets. No section reads what another has filled, but
 * those that append to lists need the result Build has just reset.
 */
#include "kelvorlib/data/DatabaseBuilder.h"

#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace kelvorlib::data {

namespace {

// Carries the finished fault text from whatever depth it arises up to DatabaseBuilder::Build,
// where it is caught.
struct BuildError
{
    std::string Message;
};

// Pairs of accepted text and resulting value. An initializer_list does not own its elements: the
// tables below work because a list defined at namespace scope keeps its array for the whole
// program, while one returned from a function would dangle.
template <typename E>
using NameTable = std::initializer_list<std::pair<std::string_view, E>>;

const NameTable<ESide> k_Sides { { "USSR", ESide::USSR }, { "US", ESide::US } };
const NameTable<ECardSide> k_CardSides {
    { "NONE", ECardSide::None }, { "USSR", ECardSide::USSR }, { "US", ECardSide::US }, { "NEUTRAL", ECardSide::Neutral }
};
const NameTable<ECardKind> k_CardKinds { { "EVENT", ECardKind::Event },
                                         { "SCORING", ECardKind::Scoring },
                                         { "STATECRAFT", ECardKind::Statecraft },
                                         { "CRISIS", ECardKind::Crisis } };
const NameTable<EPeriod> k_Periods {
    { "NONE", EPeriod::None }, { "EARLY", EPeriod::EarlyWar }, { "MID", EPeriod::MidWar }, { "LATE", EPeriod::LateWar }
};
const NameTable<ECardSet> k_CardSets { { "STANDARD", ECardSet::Standard },
                                       { "OPTIONAL", ECardSet::Optional },
                                       { "PROMO_PACK_ONE", ECardSet::PromoPackOne },
                                       { "PROMO_PACK_TWO", ECardSet::PromoPackTwo },
                                       { "SCENARIO", ECardSet::Scenario } };
// The values are region flags rather than ERegion members, so this table is of plain int, and a
// country without a region writes NONE for 0.
const NameTable<int> k_CountryRegions { { "NONE", 0 },
                                        { "WESTERN_EUROPE", k_RegionWesternEurope },
                                        { "EASTERN_EUROPE", k_RegionEasternEurope },
                                        { "EUROPE", k_RegionEurope },
                                        { "SOUTHEAST_ASIA", k_RegionSoutheastAsia },
                                        { "ASIA", k_RegionAsia },
                                        { "MIDDLE_EAST", k_RegionMiddleEast },
                                        { "AFRICA", k_RegionAfrica },
                                        { "CENTRAL_AMERICA", k_RegionCentralAmerica },
                                        { "SOUTH_AMERICA", k_RegionSouthAmerica } };
// There is no NONE here, so a script leaves the key out where a region is optional, as with a
// card's 'scores'. BuildRegions also requires these enum values to equal the region numbers 1 to
// 7.
const NameTable<ERegion> k_Regions { { "EUROPE", ERegion::Europe },
                                     { "ASIA", ERegion::Asia },
                                     { "MIDDLE_EAST", ERegion::MiddleEast },
                                     { "AFRICA", ERegion::Africa },
                                     { "CENTRAL_AMERICA", ERegion::CentralAmerica },
                                     { "SOUTH_AMERICA", ERegion::SouthAmerica },
                                     { "SOUTHEAST_ASIA", ERegion::SoutheastAsia } };
const NameTable<EScoringKind> k_ScoringKinds { { "LEVELS", EScoringKind::Levels },
                                               { "PER_COUNTRY", EScoringKind::PerCountry } };
const NameTable<ESpaceRaceAbility> k_Abilities { { "NONE", ESpaceRaceAbility::None },
                                                 { "SECOND_ATTEMPT", ESpaceRaceAbility::SecondAttempt },
                                                 { "OPPONENT_HEADLINES_FIRST",
                                                   ESpaceRaceAbility::OpponentHeadlinesFirst },
                                                 { "DISCARD_AT_TURN_END", ESpaceRaceAbility::DiscardAtTurnEnd },
                                                 { "EXTRA_ACTION_ROUND", ESpaceRaceAbility::ExtraActionRound },
                                                 { "INFLUENCE_REDUCTION", ESpaceRaceAbility::InfluenceReduction },
                                                 { "COUP_REROLL", ESpaceRaceAbility::CoupReroll } };
const NameTable<EChinaCardStart> k_ChinaCardStarts { { "UNCHANGED", EChinaCardStart::Unchanged },
                                                     { "USSR_FACE_UP", EChinaCardStart::USSRFaceUp },
                                                     { "USSR_FACE_DOWN", EChinaCardStart::USSRFaceDown },
                                                     { "OUT_UNTIL_TURN_4", EChinaCardStart::OutUntilTurn4 } };
const NameTable<ENationalistChina> k_NationalistChina { { "NONE", ENationalistChina::None },
                                                        { "EARLY_WAR_SET", ENationalistChina::EarlyWarSet },
                                                        { "US_HAND", ENationalistChina::USHand } };
const NameTable<EScenario> k_Scenarios { { "STANDARD", EScenario::STANDARD },
                                         { "CCW", EScenario::CCW },
                                         { "LATEWAR", EScenario::LATEWAR },
                                         { "OSTREL", EScenario::OSTREL } };

// A field of a definition: a text key or a position from 1.
struct Key
{
    // Both constructors are implicit so that readers take bare literals: row.Int("ops", 0, 4)
    // reads a named field, row.Int(1, 1, 7) the first list item.
    Key(const char* name) : Name(name) { }
    Key(int position) : Position(static_cast<std::size_t>(position)) { }

    std::string Describe() const
    {
        // Key("ops") is reported as 'ops' in quotes, Key(2) as field 2.
        return Name.empty() ? "field " + std::to_string(Position) : "'" + std::string(Name) + "'";
    }

    // A view, not a copy, so the text must outlive the key. An empty Name is what marks the key as
    // positional.
    std::string_view Name;
    std::size_t Position { 0 };
};

// Serves as a bound in both directions: -k_AnyInt still fits an int, so the accepted range is
// -2147483647 to 2147483647, without the lowest int.
constexpr int k_AnyInt = std::numeric_limits<int>::max();

// One table of the database with the script that defined it and a description for errors.
class Definition
{
public:
    // Only a reference to node is kept, so the script tree must outlive this object and the
    // children made from it. A Definition exists only for a table; anything else throws here, so
    // the readers need not ask again.
    Definition(const ScriptValue& node, std::string file, std::string what)
        : m_Node(node), m_File(std::move(file)), m_What(std::move(what))
    {
        if (!m_Node.IsTable())
            Fail("must be a table, not a " + std::string(ScriptValue::TypeName(m_Node.Type)));
        // A table with a text in 'file' is reported under that script. Child and Children pass
        // m_File on, so everything nested below it is too, unless it names a script of its own.
        // Without the field the parent's script name stays.
        if (const ScriptValue* source = m_Node.Field("file"); source && source->Type == ScriptValue::EType::Text)
            m_File = source->Text;
    }

    const std::string& File() const { return m_File; }

    // Never returning is what lets readers such as Name end on this call without a value. If the
    // fifth card row had no 'ops' and named no script, the text would be: load_database.lua:
    // Database card 5: 'ops' is missing.
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw BuildError { m_File + ": " + m_What + ": " + message };
    }

    // Null means the key is absent. The readers build on that difference: an absent key may fall
    // back to a default, a present one must convert or fail.
    const ScriptValue* Find(const Key& key) const
    {
        return key.Name.empty() ? m_Node.Item(key.Position) : m_Node.Field(key.Name);
    }

    bool Has(const Key& key) const { return Find(key) != nullptr; }

    int Int(const Key& key, int lo, int hi, std::optional<int> fallback = std::nullopt) const
    {
        return Read<int>(key, fallback, [&](const ScriptValue& value) { return ToInt(value, key.Describe(), lo, hi); });
    }

    bool Bool(const Key& key, std::optional<bool> fallback = std::nullopt) const
    {
        return Read<bool>(key, fallback, [&](const ScriptValue& value) {
            if (value.Type != ScriptValue::EType::Boolean)
                Fail(key.Describe() + " must be true or false");
            return value.Boolean;
        });
    }

    std::string Text(const Key& key, std::optional<std::string> fallback = std::nullopt) const
    {
        return Read<std::string>(key, std::move(fallback), [&](const ScriptValue& value) {
            if (value.Type != ScriptValue::EType::Text)
                Fail(key.Describe() + " must be a text");
            return value.Text;
        });
    }

    // Optional covers only an absent key. A list that is present but empty passes either way, so a
    // required key can still give an empty vector.
    std::vector<int> Ints(const Key& key, int lo, int hi, bool optional = false) const
    {
        const ScriptValue* value = Find(key);
        if (!value) {
            if (optional)
                return {};
            Fail(key.Describe() + " is missing");
        }
        return ToInts(*value, key.Describe(), lo, hi);
    }

    template <typename E>
    E Name(const Key& key, const NameTable<E>& names, std::optional<E> fallback = std::nullopt) const
    {
        const ScriptValue* value = Find(key);
        // A fallback excuses an absent key, not a wrong value: an unknown name still fails. With
        // no fallback, the call to Text below reports the missing key or a value that is not a
        // text.
        if (!value && fallback)
            return *fallback;
        const std::string text = Text(key);
        // The comparison is exact and case-sensitive, so "us" does not match "US".
        for (const auto& [name, result] : names)
            if (name == text)
                return result;
        Fail(key.Describe() + " has the unknown name \"" + text + "\"");
    }

    Definition Child(const Key& key, const std::string& what) const
    {
        const ScriptValue* value = Find(key);
        if (!value)
            Fail(key.Describe() + " is missing");
        return Definition(*value, m_File, m_What + " " + what);
    }

    // The tables listed under key (none when the key is absent and optional).
    std::vector<Definition> Children(const Key& key, const std::string& what, bool optional = false) const
    {
        const ScriptValue* value = Find(key);
        if (!value) {
            if (optional)
                return {};
            Fail(key.Describe() + " is missing");
        }
        if (!value->IsTable())
            Fail(key.Describe() + " must be a list of tables");
        std::vector<Definition> children;
        // The number is the row's place in the list, counted from 1, not an id the row contains.
        // The second result of the first crisis row is described as "Database crisis card 1 result
        // 2".
        for (std::size_t i = 0; i < value->Items.size(); ++i)
            children.emplace_back(value->Items[i], m_File, m_What + " " + what + " " + std::to_string(i + 1));
        return children;
    }

    std::size_t Count() const { return m_Node.Items.size(); }
    const ScriptValue& Node() const { return m_Node; }

    int ToInt(const ScriptValue& value, const std::string& name, int lo, int hi) const
    {
        if (value.Type != ScriptValue::EType::Integer)
            Fail(name + " must be an integer");
        // The range is checked on the script's own integer before the cast, so narrowing to int
        // cannot change the value.
        if (value.Integer < lo || value.Integer > hi)
            Fail(name + " must lie in " + std::to_string(lo) + " to " + std::to_string(hi) + ", not "
                 + std::to_string(value.Integer));
        return static_cast<int>(value.Integer);
    }

    std::vector<int> ToInts(const ScriptValue& value, const std::string& name, int lo, int hi) const
    {
        // A table with any named field is refused, since its named values would otherwise be
        // dropped silently. An empty table is a valid empty list.
        if (!value.IsTable() || !value.Fields.empty())
            Fail(name + " must be a list of integers");
        std::vector<int> result;
        for (std::size_t i = 0; i < value.Items.size(); ++i)
            result.push_back(ToInt(value.Items[i], name + " item " + std::to_string(i + 1), lo, hi));
        return result;
    }

private:
    // The converted value of key; the fallback when it is absent, a fault when there is none.
    template <typename T, typename Convert>
    T Read(const Key& key, std::optional<T> fallback, Convert convert) const
    {
        const ScriptValue* value = Find(key);
        // Conversion and its checks run only on a value from the script. The fallback is returned
        // as given, so the caller's range is not applied to it.
        if (value)
            return convert(*value);
        if (!fallback)
            Fail(key.Describe() + " is missing");
        return *fallback;
    }

    const ScriptValue& m_Node;
    std::string m_File;
    std::string m_What;
};

std::string Numbered(const char* what, int number)
{
    return std::string(what) + " " + std::to_string(number);
}

void BuildCountries(const Definition& database, RulesDatabase& result)
{
    // The vector is indexed by country id. Slot 0 is the "no country" entry, filled in here with
    // stability -1, and rows may only use ids from 1 up.
    result.Countries.assign(k_CountryCount, CountryData {});
    result.Countries[0].Name = "NONE";
    result.Countries[0].Stability = -1;
    for (const Definition& row : database.Children("countries", "country")) {
        const int id = row.Int(1, 1, k_CountryCount - 1);
        CountryData& country = result.Countries[id];
        // Because real ids start at 1, an Id other than 0 shows that an earlier row has already
        // filled this slot.
        if (country.Id != 0)
            row.Fail(Numbered("country", id) + " is defined twice");
        country.Id = id;
        country.Name = row.Text(2);
        country.RegionFlags = row.Name<int>("region", k_CountryRegions);
        country.Stability = row.Int("stability", -1, 5);
        country.Battleground = row.Bool("battleground", false);
        // Neighbours are stored as ids and checked for range only, so a row may name a country
        // that is defined further down the list.
        country.Neighbours = row.Ints("neighbours", 0, k_CountryCount - 1);
        country.SourceFile = row.File();
    }
}

void BuildRegions(const Definition& database, RulesDatabase& result)
{
    // Seven regions stored by number minus one: region 1 sits in slot 0, region 7 in slot 6.
    result.Regions.assign(7, RegionData {});
    for (const Definition& row : database.Children("regions", "region")) {
        const int number = row.Int(1, 1, 7);
        RegionData& region = result.Regions[number - 1];
        if (region.Id != ERegion::None)
            row.Fail(Numbered("region", number) + " is defined twice");
        region.Id = row.Name<ERegion>(2, k_Regions);
        // Ties the script's number to the enum, so that an ERegion value minus one finds its own
        // slot. A row that gives number 2 with a name whose value is 1 fails here.
        if (static_cast<int>(region.Id) != number)
            row.Fail("region number " + std::to_string(number) + " does not match its name");
        region.Name = row.Text(3);
        region.ScoringCard = row.Int("scoring_card", 1, k_CardCount - 1);
        // Everything about points has a default, so a row writes just the values its kind uses.
        // 'final_scoring' has none and must be stated for each region.
        region.Kind = row.Name<EScoringKind>("kind", k_ScoringKinds, EScoringKind::Levels);
        region.PresenceVP = row.Int("presence", 0, 99, 0);
        region.DominationVP = row.Int("domination", 0, 99, 0);
        region.ControlVP = row.Int("control", 0, 99, 0);
        region.ControlWinsGame = row.Bool("control_wins", false);
        region.PerCountryVP = row.Int("per_country", 0, 99, 0);
        region.PerBattlegroundVP = row.Int("per_battleground", 0, 99, 0);
        region.ScoredAtFinal = row.Bool("final_scoring");
        region.Countries = row.Ints("countries", 1, k_CountryCount - 1);
        region.Battlegrounds = row.Ints("battlegrounds", 1, k_CountryCount - 1);
        region.SourceFile = row.File();
    }
}

void BuildDefconRules(const Definition& database, RulesDatabase& result)
{
    for (const Definition& row : database.Children("defcon", "DEFCON restriction")) {
        DefconRule rule;
        rule.Defcon = row.Int(1, 2, 5);
        const Definition closed = row.Child("closed", "closed regions");
        // Key positions start at 1, hence the loop from 1 to Count() inclusive. The cast is needed
        // because Key takes an int. An empty list gives a rule that closes no region.
        for (std::size_t i = 1; i <= closed.Count(); ++i)
            rule.ClosedRegions.push_back(closed.Name<ERegion>(static_cast<int>(i), k_Regions));
        result.DefconRules.push_back(std::move(rule));
    }
}

void BuildTracks(const Definition& database, RulesDatabase& result)
{
    for (const Definition& row : database.Children("tracks", "space race track")) {
        SpaceRaceTrack track;
        track.Name = row.Text(1);
        track.AttemptsPerTurn = row.Int("attempts", 1, 2);
        for (const Definition& box : row.Children("boxes", "box"))
            track.Boxes.push_back(SpaceRaceBox {
                .Box = box.Int(1, 1, 8),
                .Label = box.Text(2),
                .OperationsNeeded = box.Int("ops", 1, 4),
                .MaxRoll = box.Int("roll", 1, 6),
                .FirstVP = box.Int("first_vp", 0, 20),
                .SecondVP = box.Int("second_vp", 0, 20),
                .Ability = box.Name<ESpaceRaceAbility>("ability", k_Abilities),
            });
        // The name decides which of the two tracks is filled, and a later track of the same name
        // replaces the earlier one. The move happens only after a name has matched, so the error
        // text can still use track.Name.
        if (track.Name == "STANDARD")
            result.StandardTrack = std::move(track);
        else if (track.Name == "ALTERNATE")
            result.AlternateTrack = std::move(track);
        else
            row.Fail("a track is named STANDARD or ALTERNATE, not \"" + track.Name + "\"");
    }
}

// Event values have no fixed set of keys: each is stored under the name the script gives it, in
// the type it has there. A misspelt key is therefore accepted here, unlike a wrong type. A card
// without 'event' gets default parameters.
EventParameters BuildEvent(const Definition& card)
{
    EventParameters event;
    const ScriptValue* node = card.Find("event");
    if (!node)
        return event;
    // List items have no name to be stored under, so a table that holds any is refused.
    if (!node->IsTable() || !node->Items.empty())
        card.Fail("'event' must be a table of named values");
    for (const auto& [key, value] : node->Fields) {
        const std::string name = "event value '" + key + "'";
        switch (value.Type) {
        case ScriptValue::EType::Boolean:
            event.Set(key, value.Boolean);
            break;
        case ScriptValue::EType::Integer:
            event.Set(key, card.ToInt(value, name, -k_AnyInt, k_AnyInt));
            break;
        case ScriptValue::EType::Text:
            event.Set(key, value.Text);
            break;
        case ScriptValue::EType::Table:
            // The one kind of nested table allowed is a flat list of integers; ToInts refuses
            // named fields and items of other types.
            event.Set(key, card.ToInts(value, name, -k_AnyInt, k_AnyInt));
            break;
        default:
            card.Fail(name + " must be an integer, a flag, a text or a list of integers");
        }
    }
    return event;
}

void BuildCards(const Definition& database, RulesDatabase& result)
{
    // Indexed by card number. Rows start at 1, so slot 0 stays a default CardData.
    result.Cards.assign(k_CardCount, CardData {});
    for (const Definition& row : database.Children("cards", "card")) {
        const int number = row.Int(1, 1, k_CardCount - 1);
        CardData& card = result.Cards[number];
        // The second row is the one reported, while the stored SourceFile names the script of the
        // first. That helps when cards are spread over several scripts.
        if (card.Exists())
            row.Fail(Numbered("card", number) + " is defined twice (first in " + card.SourceFile + ")");
        card.Number = number;
        card.EnumName = row.Text(2);
        card.Title = row.Text(3);
        card.Kind = row.Name<ECardKind>("kind", k_CardKinds, ECardKind::Event);
        card.Side = row.Name<ECardSide>("side", k_CardSides);
        card.Operations = row.Int("ops", 0, 4);
        card.Period = row.Name<EPeriod>("period", k_Periods);
        card.Set = row.Name<ECardSet>("set", k_CardSets, ECardSet::Standard);
        card.RemovedAfterEvent = row.Bool("removed");
        card.InDeck = row.Bool("in_deck", true);
        // ERegion::None cannot be written in a script, as k_Regions has no name for it, so leaving
        // out 'scores' is the way to say that the card scores no region.
        card.ScoringRegion = row.Has("scores") ? row.Name<ERegion>("scores", k_Regions) : ERegion::None;
        card.Event = BuildEvent(row);
        card.SourceFile = row.File();
    }
}

void BuildStatecraft(const Definition& database, RulesDatabase& result)
{
    // Cards are appended in script order, not indexed by number; to find one, search for its
    // Number. 'bonus_crises' accepts the same range, 141 to 146, as the crisis numbers in
    // BuildCrises, and must be present even when empty.
    for (const Definition& row : database.Children("statecraft", "statecraft card"))
        result.StatecraftCards.push_back(StatecraftCardData {
            .Number = row.Int(1, 129, 138),
            .Side = row.Name<ESide>("side", k_Sides),
            .Dummy = row.Bool("dummy", false),
            .BaseModifier = row.Int("modifier", -2, 2),
            .BonusModifier = row.Int("bonus", -2, 2),
            .BonusCrises = row.Ints("bonus_crises", 141, 146),
        });
}

void BuildCrises(const Definition& database, RulesDatabase& result)
{
    for (const Definition& row : database.Children("crisis", "crisis card")) {
        CrisisCardData crisis;
        crisis.Number = row.Int(1, 141, 146);
        crisis.Leaning = row.Name<ECardSide>("leaning", k_CardSides);
        int number = 0;
        for (const Definition& line : row.Children("results", "result")) {
            CrisisResult outcome;
            // The result number comes from the position in the list: the first is 1, the next 2.
            // Reordering or inserting results in the script renumbers those after them.
            outcome.Result = ++number;
            outcome.Text = line.Text(1);
            outcome.VictoryPoints = line.Int("vp", -20, 20, 0);
            outcome.AlliedBerlin = line.Bool("allied_berlin", false);
            outcome.ChinaCard = line.Name<EChinaCardStart>("china_card", k_ChinaCardStarts, EChinaCardStart::Unchanged);
            outcome.NationalistChina
                = line.Name<ENationalistChina>("nationalist_china", k_NationalistChina, ENationalistChina::None);
            // Results without influence changes may omit the list. The amount is signed, -20 to
            // 20, so one change can add or take away.
            for (const Definition& change : line.Children("influence", "change", true))
                outcome.Influence.push_back(InfluenceChange {
                    .Side = change.Name<ESide>(1, k_Sides),
                    .Country = change.Int(2, 0, k_CountryCount - 1),
                    .Amount = change.Int(3, -20, 20),
                });
            crisis.Results.push_back(std::move(outcome));
        }
        result.CrisisCards.push_back(std::move(crisis));
    }
}

// An absent key gives an empty vector. The key is passed in because a scenario holds two such
// lists, 'in_play' and 'in_play_optional'.
std::vector<CardInPlayAtStart> BuildInPlay(const Definition& scenario, const char* key)
{
    std::vector<CardInPlayAtStart> cards;
    for (const Definition& row : scenario.Children(key, "card in play", true))
        cards.push_back({ .Card = row.Int(1, 1, k_CardCount - 1), .Owner = row.Name<ESide>(2, k_Sides) });
    return cards;
}

void BuildScenarios(const Definition& database, RulesDatabase& result)
{
    result.Scenarios.assign(4, ScenarioSetup {});
    // Kept apart from the setups because 0 is a valid scenario number, so a default Id could not
    // show whether a slot was filled. It serves both the duplicate check and the final check for
    // gaps.
    std::vector<bool> defined(4, false);
    for (const Definition& row : database.Children("scenarios", "scenario")) {
        const int number = row.Int(1, 0, 3);
        if (defined[number])
            row.Fail(Numbered("scenario", number) + " is defined twice");
        defined[number] = true;
        ScenarioSetup& setup = result.Scenarios[number];
        setup.Id = row.Name<EScenario>(2, k_Scenarios);
        // Keeps slot and enum value equal, so Scenarios can be indexed by EScenario. The same
        // second field is read again below as the display name.
        if (static_cast<int>(setup.Id) != number)
            row.Fail("scenario number " + std::to_string(number) + " does not match its name");
        setup.Name = row.Text(2);
        setup.StartTurn = row.Int("start_turn", 1, 10);
        setup.StartsAtHeadline = row.Bool("starts_at_headline", false);
        setup.VictoryPoints = row.Int("vp", -19, 19);
        setup.Defcon = row.Int("defcon", 2, 5);
        // Order carries the meaning: the USSR's box first, then the US box. A list of [2, 1] puts
        // the USSR in box 2 and the US in box 1. Any length other than two fails before the
        // elements are used.
        const std::vector<int> space = row.Ints("space_race", 0, 8);
        if (space.size() != 2)
            row.Fail("'space_race' must list the USSR's and the US box");
        setup.SpaceRaceUSSR = space[0];
        setup.SpaceRaceUS = space[1];
        const Definition china = row.Child("china_card", "China card");
        const std::string holder = china.Text("holder");
        // NONE is tested first because k_Sides does not know it and would reject it. No holder is
        // stored as -1, otherwise the field holds the ESide value as an int.
        setup.ChinaCardHolder = holder == "NONE" ? -1 : static_cast<int>(china.Name<ESide>("holder", k_Sides));
        setup.ChinaCardFaceUp = china.Bool("face_up");
        setup.ChineseCivilWarBox = row.Bool("chinese_civil_war", false);
        setup.CrisisPhase = row.Bool("crisis_phase", false);
        setup.PeriodSetsAdded = row.Bool("period_sets_added", false);
        setup.PromoPacksInDeck = row.Bool("promo_packs_in_deck", false);
        for (const Definition& line : row.Children("influence", "influence row"))
            setup.Influence.push_back({ .Country = line.Int(1, 0, k_CountryCount - 1),
                                        .USSR = line.Int(2, 0, 20),
                                        .US = line.Int(3, 0, 20) });
        for (const Definition& line : row.Children("placements", "placement"))
            setup.Placements.push_back({ .Side = line.Name<ESide>(1, k_Sides),
                                         .Amount = line.Int(2, 1, 20),
                                         .Countries = line.Ints("countries", 0, k_CountryCount - 1) });
        // The card lists from here to 'deck_optional' may be left out and are then empty, whereas
        // 'influence' and 'placements' above must be present, if only as empty lists.
        setup.RemovedCards = row.Ints("removed", 1, k_CardCount - 1, true);
        setup.RemovedOptionalCards = row.Ints("removed_optional", 1, k_CardCount - 1, true);
        setup.InPlay = BuildInPlay(row, "in_play");
        setup.InPlayOptional = BuildInPlay(row, "in_play_optional");
        setup.Deck = row.Ints("deck", 1, k_CardCount - 1, true);
        setup.DeckOptional = row.Ints("deck_optional", 1, k_CardCount - 1, true);
        setup.SourceFile = row.File();
    }
    // All four slots must be filled, or a scenario would be left with default values. No row
    // exists to report the gap, so the error is thrown directly with a script name of its own.
    for (int number = 0; number < 4; ++number)
        if (!defined[number])
            throw BuildError { std::string("kelvor_load.lua: scenario ") + std::to_string(number) + " is missing" };
}

void BuildOptions(const Definition& database, RulesDatabase& result)
{
    for (const Definition& row : database.Children("turns", "turns"))
        result.Turns.push_back(TurnPeriod {
            .FirstTurn = row.Int("first", 1, 10),
            .LastTurn = row.Int("last", 1, 10),
            .Period = row.Name<EPeriod>("period", k_Periods),
            .HandSize = row.Int("hand", 1, 12),
            .ActionRounds = row.Int("rounds", 1, 8),
        });
    // Read from the root table itself, not from a row, so a fault here is described simply as
    // "Database".
    result.FinalTurn = database.Int("final_turn", 1, 10);
    for (const Definition& row : database.Children("card_sets", "card set"))
        result.CardSetOptions.push_back(CardSetOption {
            .Flag = row.Int(1, 1, 8),
            .Name = row.Text(2),
            .LogText = row.Text(3),
            .Set = row.Has("set") ? row.Name<ECardSet>("set", k_CardSets) : ECardSet::None,
            .AlternateSpaceRace = row.Bool("alternate_space_race", false),
        });
}

}

// An empty text means success; anything else is the first fault found. Other exceptions, such as a
// failed allocation, are not caught and reach the caller.
std::string DatabaseBuilder::Build(const ScriptValue& database, RulesDatabase& result)
{
    try {
        const Definition root(database, "load_database.lua", "Database");
        // Clears what an earlier call left behind; without it a second build would append its
        // tracks' neighbours, the DEFCON rules, crises and turns, to the old ones. It comes after
        // root is made, so a database that is not a table leaves result untouched.
        result = RulesDatabase {};
        BuildCountries(root, result);
        BuildRegions(root, result);
        BuildDefconRules(root, result);
        BuildTracks(root, result);
        BuildCards(root, result);
        BuildStatecraft(root, result);
        BuildCrises(root, result);
        BuildScenarios(root, result);
        BuildOptions(root, result);
        return {};
    } catch (const BuildError& error) {
        // By now result may be partly filled: a fault in the cards leaves countries, regions,
        // DEFCON rules and tracks in place. The caller must look at the returned text before using
        // it.
        return error.Message;
    }
}

}

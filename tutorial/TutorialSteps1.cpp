/*
 * Builds the scripted lesson: one fixed game as a flat list of steps, from the dealing of the deck
 * to the start of turn 2. Small factories make a Row for each kind of step, chained Row calls add
 * flags, callouts, a magnified card or a zoom, and Build collects the rows in order and keeps only
 * their steps. The rows depend on each other: cards dealt by the first rows are played by later
 * ones, and texts state results that earlier rows bring about. A changed card, country or die
 * therefore has to be carried through to the rows after it.
 */
#include "tutorial/TutorialSteps1.h"

#include "board/ECountry.h"
#include "engine/records/SelectionHint.h"
#include "game/EAnimationLocatorIndex.h"
#include "game/EPopups.h"

#include <string>
#include <string_view>

namespace tutorial {

namespace {

using board::ECountry;
using engine::records::SelectionHint;
using game::EAnimationLocatorIndex;
using game::EPopups;
using game::TutorialCallout;
using Step = game::TutorialStep;
using Type = Step::TutorialStepType;
using T1 = TutorialSteps1;

// Country-arrow callout types, by the direction the arrow points from.
enum EArrow : int32_t
{
    // Types 1 to 8 stay below 10, where the interface callouts begin, so the single type number in
    // a callout tells both kinds apart. The enum is unscoped so that a direction converts to the
    // int32_t of the callout without a cast.
    N = 1,
    NE = 2,
    E = 3,
    SE = 4,
    S = 5,
    SW = 6,
    W = 7,
    NW = 8,
};

// Region presets of the map the lessons zoom to.
constexpr int32_t k_PresetEurope = 0;
constexpr int32_t k_PresetCentralAmerica = 1;
constexpr int32_t k_PresetMiddleEast = 3;
constexpr int32_t k_PresetSouthEastAsia = 5;

// Card instance ids of the tutorial's cards (card number + 100).
constexpr uint16_t k_EuropeScoring = 102;
constexpr uint16_t k_DuckAndCover = 104;
constexpr uint16_t k_FiveYearPlan = 105;
constexpr uint16_t k_ChinaCard = 106;
constexpr uint16_t k_Fidel = 108;
constexpr uint16_t k_VietnamRevolts = 109;
constexpr uint16_t k_RomanianAbdication = 112;
constexpr uint16_t k_ArabIsraeliWar = 113;
constexpr uint16_t k_Comecon = 114;
constexpr uint16_t k_WarsawPact = 116;
constexpr uint16_t k_CapturedNaziScientist = 118;
constexpr uint16_t k_OlympicGames = 120;
constexpr uint16_t k_IndependentReds = 122;
constexpr uint16_t k_MarshallPlan = 123;
constexpr uint16_t k_IndoPakistaniWar = 124;
constexpr uint16_t k_Containment = 125;
constexpr uint16_t k_USJapanPact = 127;

// The text is appended with its own length, so a view without a terminating zero works too. Kw,
// Card and Land differ only in the pair of markers they pass here.
std::string Wrap(const char* begin, std::string_view text, const char* end)
{
    return std::string(begin).append(text).append(end);
}
std::string Kw(std::string_view text)
{
    return Wrap(T1::TEXTBEGIN_KEYWORD, text, T1::TEXTEND_KEYWORD);
}
std::string Card(std::string_view text)
{
    return Wrap(T1::TEXTBEGIN_CARDNAME, text, T1::TEXTEND_CARDNAME);
}
std::string Land(std::string_view text)
{
    return Wrap(T1::TEXTBEGIN_COUNTRYNAME, text, T1::TEXTEND_COUNTRYNAME);
}
// These are std::string objects because the texts begin with them: k_Tap + " " joins a string and
// a literal, while two plain character pointers could not be added. They must stay above
// m_TutorialSteps, since Build reads them while that member is being initialised.
const std::string k_Tap = T1::TEXT_Click;
const std::string k_tap = T1::TEXT_click;
const std::string k_tapping = T1::TEXT_clicking;
const std::string k_Drag = T1::TEXT_ClickAndDrag;

// Hint and the Id overloads bring choices, countries, popups and locators down to the 16-bit
// numbers a step stores. The kind is lost in the cast, so the step's type and flags have to tell a
// reader which enum a number came from.
uint16_t Hint(SelectionHint hint)
{
    return static_cast<uint16_t>(hint);
}
uint16_t Id(ECountry country)
{
    return static_cast<uint16_t>(country);
}
uint16_t Id(EPopups popup)
{
    return static_cast<uint16_t>(popup);
}
uint16_t Id(EAnimationLocatorIndex locator)
{
    return static_cast<uint16_t>(locator);
}

// A row under construction; the table reads as one call chain per row.
struct Row
{
    Step m_Step;

    Row& Flags(uint32_t flags)
    {
        // Adds to the flags that are already there, so calls chain in any order:
        // WaitCard(card).Pause().Magnify(card) ends up with the waiting, pausing and magnifying
        // flags together.
        m_Step.m_StepFlags |= flags;
        return *this;
    }
    Row& Magnify(uint16_t card)
    {
        // The card goes into the same field that holds the id of a choice or a wait. On a text row
        // that field is free; on a WaitCard row the card must be the one waited for, as it is in
        // this table, and on a User row the call would overwrite the option to pick.
        m_Step.m_SelectionID = card;
        return Flags(Step::MagnifyCard);
    }
    Row& Unmagnify() { return Flags(Step::UnmagnifyCard); }
    Row& ZoomIn(int32_t preset)
    {
        // Preset 0 is Europe, a real region, so the number alone cannot say whether a row zooms;
        // the flag set below does.
        m_Step.m_AutoAnimateRegionMap = preset;
        return Flags(Step::MapZoomIn);
    }
    Row& ZoomOut() { return Flags(Step::MapZoomOut); }
    Row& Pause() { return Flags(Step::PauseSimulation); }
    Row& Arrow(EArrow direction, ECountry country)
    {
        // Each call appends, so one row can mark several countries, as the five arrows of row 137
        // do.
        m_Step.m_Callouts.push_back({ direction, static_cast<int32_t>(country) });
        return *this;
    }
    // Interface callout of the given type (10 and up).
    Row& Ui(int32_t type)
    {
        // The second value is 0 because no country belongs to this callout; what it frames and
        // says comes from the entry for its type in TutorialInterfaceCallouts. Types such as 13
        // mark a part of the magnified card, so they belong on rows during which a card is up.
        m_Step.m_Callouts.push_back({ type, 0 });
        return *this;
    }
    Row& Skip(uint16_t count)
    {
        m_Step.m_SkipOptionCount = count;
        return *this;
    }
};

// Base of the other factories. Hint and id are two bare numbers whose meaning follows the type: a
// choice and its option, two dice, a locator and an instance, or two popups. Fields not set here
// keep the defaults of TutorialStep.
Row Make(Type type, uint32_t flags = 0, uint16_t hint = 0, uint16_t id = 0)
{
    Row row;
    row.m_Step.m_StepType = type;
    row.m_Step.m_StepFlags = flags;
    row.m_Step.m_SelectionHint = hint;
    row.m_Step.m_SelectionID = id;
    return row;
}
// Hint and id stay 0 because a text waits for no particular option. A later Magnify call may then
// use the id for its card.
Row Text(int32_t layout, std::string text)
{
    Row row = Make(Type::TextPopup);
    row.m_Step.m_TutorialPanelLayoutIndex = layout;
    row.m_Step.m_TutorialText = std::move(text);
    return row;
}
// The row names the one option the player is to take, as a kind of choice plus an id, along with
// the text that asks for it. Text and id are not checked against each other, so a new country or
// card has to be changed in both.
Row User(SelectionHint hint, uint16_t id, int32_t layout, std::string text)
{
    Row row = Make(Type::UserAction, 0, Hint(hint), id);
    row.m_Step.m_TutorialPanelLayoutIndex = layout;
    row.m_Step.m_TutorialText = std::move(text);
    return row;
}
Row User(SelectionHint hint, ECountry country, int32_t layout, std::string text)
{
    return User(hint, Id(country), layout, std::move(text));
}
// A scripted choice of the other side, without panel text or layout. The set-up rows and the
// headline choice use this form, which leaves WaitForAIAction unset.
Row Opponent(SelectionHint hint, uint16_t id)
{
    return Make(Type::OpponentAction, 0, Hint(hint), id);
}
Row Opponent(SelectionHint hint, ECountry country)
{
    return Opponent(hint, Id(country));
}
// Same as Opponent but with WaitForAIAction set; the choices of the USSR from its headline event
// onward are built with it.
Row OpponentAI(SelectionHint hint, uint16_t id)
{
    return Make(Type::OpponentAction, Step::WaitForAIAction, Hint(hint), id);
}
Row OpponentAI(SelectionHint hint, ECountry country)
{
    return OpponentAI(hint, Id(country));
}
// The dice travel in the hint and id fields. A single roll leaves the second at 0, which no die
// shows, and a realignment fills both: Die(3, 4) stores 3 as hint and 4 as id.
Row Die(uint16_t first, uint16_t second = 0)
{
    return Make(Type::DieRollResult, 0, first, second);
}
// The order of these rows decides the hands. Counting from 0, even places hold cards that the
// opponent rows play later and odd places those of the player: Independent Reds at 4 is played by
// the USSR in row 114, Fidel at 5 by the player in row 96. Moving one card by a single place would
// put it in the wrong hand.
Row Draw(uint16_t card)
{
    return Make(Type::DrawCardFromDeck, 0, 0, card);
}
// Uses the same hint as a normal influence placement; the SetupAction type is what sets it apart
// from a User row, and it carries no text for the player.
Row Setup(ECountry country)
{
    return Make(Type::SetupAction, 0, Hint(SelectionHint::PLACE_INFLUENCE_COUNTRY), Id(country));
}
// Only the locator is given and the id stays 0, so the row names a place where a flight ends but
// no particular instance there.
Row WaitAnimation(EAnimationLocatorIndex locator)
{
    return Make(Type::Wait, Step::WaitForAnimation, Id(locator));
}
// Here the hint is fixed to the COUNTRY locator and the id says which country. It typically
// follows a placement, so that the next text appears when the marker is on the map.
Row WaitSync(ECountry country)
{
    return Make(Type::Wait, Step::WaitForAnimationSync, Id(EAnimationLocatorIndex::COUNTRY), Id(country));
}
// The hint slot holds the popup that comes up and the id slot the one that goes away, the same
// order as the new and old popup of OnPopupChanged. WaitOpens fills the first slot and WaitCloses
// the second, with 0 in the other.
Row WaitOpens(EPopups popup)
{
    return Make(Type::Wait, Step::WaitForPopup, Id(popup), 0);
}
Row WaitCloses(EPopups popup)
{
    return Make(Type::Wait, Step::WaitForPopup, 0, Id(popup));
}
// Names neither hint nor id: the row waits for options to be available, whichever they are.
Row WaitOptions()
{
    return Make(Type::Wait, Step::WaitForAvailableOptions);
}
// The id is the card whose movement is waited for. The rows in the scoring lesson add Magnify or
// Unmagnify to say which way it goes.
Row WaitCard(uint16_t card)
{
    return Make(Type::Wait, Step::WaitForMagnifyingCard, 0, card);
}

// A place-influence lesson of the headline: tap the country, then wait for its marker.
Row PlaceIn(ECountry country, std::string_view name, EArrow arrow)
{
    // Yields one row, the tap. The wait for the marker is a row of its own that Build adds after
    // it, since the last placement of the event needs a different one. The name shown and the
    // country marked are separate arguments and must agree.
    return User(SelectionHint::PLACE_INFLUENCE_COUNTRY, country, 2,
                "Place 1 " + Kw("Influence") + " in " + Land(name) + " by " + k_tapping
                    + " on the highlighted country.")
        .Arrow(arrow, country);
}

// A row's place in the result is its step index, counted from 0, and the ranges in the section
// comments are these indices. The 16 draws and the 6 + 7 set-up rows put the first text at 29.
// Inserting or removing a row moves all that follow, so the later ranges need updating with it.
std::vector<Step> Build()
{
    using H = SelectionHint;
    using L = EAnimationLocatorIndex;
    std::vector<Row> rows;
    // Takes the row by value because chained calls return a reference to a temporary that ends
    // with the statement; the row is copied out of it before that happens.
    auto add = [&rows](Row row) { rows.push_back(std::move(row)); };

    // 0-15: the draw-deck order, USSR and US cards in turn.
    for (uint16_t card : { k_Comecon, k_MarshallPlan, k_IndoPakistaniWar, k_EuropeScoring, k_IndependentReds, k_Fidel,
                           k_VietnamRevolts, k_ArabIsraeliWar, k_WarsawPact, k_CapturedNaziScientist, k_FiveYearPlan,
                           k_USJapanPact, k_DuckAndCover, k_OlympicGames, k_Containment, k_RomanianAbdication })
        add(Draw(card));
    // 16-21: the USSR set-up, 22-28: the US set-up.
    for (ECountry country : { ECountry::POLAND, ECountry::POLAND, ECountry::POLAND, ECountry::AUSTRIA,
                              ECountry::YUGOSLAVIA, ECountry::BULGARIA })
        add(Opponent(H::PLACE_INFLUENCE_COUNTRY, country));
    // Each row places 1 influence, so a country repeats for more: West Germany 3, Italy 2, Greece
    // 1 and Turkey 1 make the 7 rows. Later texts count on these totals; row 57 adds a fourth in
    // West Germany before row 137 lists it as controlled.
    for (ECountry country : { ECountry::WESTGERMANY, ECountry::WESTGERMANY, ECountry::WESTGERMANY, ECountry::ITALY,
                              ECountry::ITALY, ECountry::GREECE, ECountry::TURKEY })
        add(Setup(country));

    // 29-38: introduction.
    add(Text(1,
             "Welcome to the Cold War. Two superpowers, the " + Kw("USSR") + " and the " + Kw("US")
                 + ", struggle for influence over the world for up to ten turns."));
    add(Text(1,
             "The first side to reach 20 " + Kw("Victory Points") + " wins at once. In this tutorial you play the "
                 + Kw("US") + " against the computer."));
    add(Text(1,
             "Each side starts with a hand of eight cards. Cards are played for their " + Kw("Event") + " or for "
                 + Kw("Operations") + "."));
    add(Text(2, "The number in the corner of " + Card("Marshall Plan") + " is its " + Kw("Operations") + " value.")
            .Magnify(k_MarshallPlan)
            .Ui(13));
    // Has no Magnify call of its own: callout 14 frames a part of the card, so the row relies on
    // Marshall Plan still being up from row 32.
    add(Text(2, "Some cards have an event for the US only.").Ui(14));
    add(Text(2, "Others, like " + Card("Romanian Abdication") + ", have an event for the " + Kw("USSR") + " only.")
            .Magnify(k_RomanianAbdication)
            .Ui(16));
    add(Text(2, "A few, like " + Card("Olympic Games") + ", have an event either side may play.")
            .Magnify(k_OlympicGames)
            .Ui(15));
    // Two waits in sequence keep the next text back until the turn announcement has come up and
    // the headline announcement has gone. Unmagnify clears Olympic Games from the table first.
    add(WaitOpens(EPopups::ANNOUNCE_TURN).Unmagnify());
    add(WaitCloses(EPopups::ANNOUNCE_HEADLINE));
    add(Text(1,
             "Each turn begins with the " + Kw("Headline Phase") + ": both sides choose a card at the same time "
                 + "and play its event.")
            .Unmagnify());

    // 39-79: the headline phase.
    add(Opponent(H::SELECT_HEADLINE_EVENT, k_Comecon));
    add(User(H::SELECT_HEADLINE_EVENT, k_MarshallPlan, 2,
             k_Drag + " " + Card("Marshall Plan") + " onto the " + Kw("Headline") + " banner."));
    // HEADLINE is waited for twice with ANNOUNCEMENT between, so three flights have to end, in
    // this order, before the headline cards are explained.
    add(WaitAnimation(L::HEADLINE));
    add(WaitAnimation(L::ANNOUNCEMENT));
    add(WaitAnimation(L::HEADLINE));
    add(Text(2, "The USSR headlined " + Card("Comecon") + ", a card of 3 " + Kw("Operations") + ".")
            .Magnify(k_Comecon)
            .Ui(17));
    // The values in the two texts carry the order of the rows that follow: 4 beats 3, so the
    // placements of Marshall Plan come first and those of Comecon after them.
    add(Text(2,
             Card("Marshall Plan") + " has 4 " + Kw("Operations") + ". The higher headline goes first, so yours "
                 + "is played first.")
            .Magnify(k_MarshallPlan)
            .Ui(27));
    add(Text(2, "Its event places influence in " + Kw("Western Europe") + ". Eastern Europe lies east of the line.")
            .Unmagnify()
            .ZoomIn(k_PresetEurope));
    add(Text(2, Land("Austria") + " and " + Land("Finland") + " belong to both Western and Eastern Europe.")
            .Arrow(W, ECountry::AUSTRIA)
            .Arrow(E, ECountry::FINLAND));
    add(PlaceIn(ECountry::TURKEY, "Turkey", N));
    add(WaitSync(ECountry::TURKEY));
    // By now Turkey holds 2 of your influence, 1 from row 28 and 1 from row 48, and no row gives
    // the USSR any there. That lead of 2 equals the stability named here and fits the rule in the
    // next text.
    add(Text(2, "The number on a country is its " + Kw("Stability") + ". " + Land("Turkey") + " has 2.")
            .Arrow(N, ECountry::TURKEY));
    add(Text(2,
             "A side " + Kw("Controls") + " a country when its influence there is at least the stability more "
                 + "than the other side's."));
    add(Text(0, "Four examples of control.").Flags(Step::PanelControl));
    add(PlaceIn(ECountry::GREECE, "Greece", W));
    add(WaitSync(ECountry::GREECE));
    add(PlaceIn(ECountry::ITALY, "Italy", W));
    add(WaitSync(ECountry::ITALY));
    add(PlaceIn(ECountry::WESTGERMANY, "West Germany", NW));
    add(WaitSync(ECountry::WESTGERMANY));
    add(PlaceIn(ECountry::FRANCE, "France", NW));
    add(WaitSync(ECountry::FRANCE));
    add(PlaceIn(ECountry::BENELUX, "Benelux", W));
    add(WaitSync(ECountry::BENELUX));
    add(PlaceIn(ECountry::SPAINPORTUGAL, "Spain/Portugal", W));
    // The seventh placement finishes the event, so the flight from RESOLVING is waited for before
    // the marker in Spain/Portugal, unlike after the other six. Pause asks for the game to be held
    // during the second wait, ahead of the text that explains the discard pile.
    add(WaitAnimation(L::RESOLVING));
    add(WaitSync(ECountry::SPAINPORTUGAL).Pause());
    add(Text(1, "The event is done. A played card goes to the " + Kw("Discard") + " pile.").ZoomOut());
    add(Text(2, "An event marked with an " + Kw("asterisk") + " is removed from the game once played.")
            .Magnify(k_MarshallPlan)
            .Ui(34));
    add(Text(2, "Removed cards never come back. Discarded cards are shuffled into a new deck when the deck runs out."));
    add(WaitAnimation(L::RESOLVING).Unmagnify());
    add(WaitAnimation(L::REMOVED));
    add(Text(1, "Now the USSR headline, " + Card("Comecon") + ", places influence in " + Kw("Eastern Europe") + "."));
    // Comecon places in four different countries, one row each. Row 76 draws its arrows to the
    // same four, so the lists have to change together.
    add(OpponentAI(H::PLACE_INFLUENCE_COUNTRY, ECountry::AUSTRIA));
    add(OpponentAI(H::PLACE_INFLUENCE_COUNTRY, ECountry::CZECHOSLOVAKIA));
    add(OpponentAI(H::PLACE_INFLUENCE_COUNTRY, ECountry::HUNGARY));
    add(OpponentAI(H::PLACE_INFLUENCE_COUNTRY, ECountry::ROMANIA));
    add(Text(2, "The USSR added 1 influence in each of these countries.")
            .ZoomIn(k_PresetEurope)
            .Arrow(N, ECountry::AUSTRIA)
            .Arrow(NE, ECountry::CZECHOSLOVAKIA)
            .Arrow(NE, ECountry::HUNGARY)
            .Arrow(NE, ECountry::ROMANIA));
    add(Text(1, Card("Comecon") + " is removed too.").ZoomOut());
    add(WaitAnimation(L::REMOVED));
    add(Text(1, "The headline phase is over. Now come the " + Kw("Action Rounds") + ": the USSR always acts first.")
            .ZoomOut());

    // 80-91: USSR action round 1.
    add(OpponentAI(H::PLAY_EVENT_CARD, k_IndoPakistaniWar));
    add(OpponentAI(H::SELECT_OPERATIONS_INFLUENCE, k_IndoPakistaniWar));
    add(WaitAnimation(L::RESOLVING).Pause());
    add(Text(2, "The USSR plays " + Card("Indo-Pakistani War") + " for its 2 " + Kw("Operations") + ".")
            .Magnify(k_IndoPakistaniWar)
            .Ui(18));
    add(Text(2, "Each operations point places 1 " + Kw("Influence") + ".").Unmagnify());
    add(Text(2, "Influence goes into a country that holds your influence, or next to one.")
            .ZoomIn(k_PresetEurope)
            .Arrow(W, ECountry::ITALY)
            .Arrow(NE, ECountry::AUSTRIA)
            .Arrow(NE, ECountry::YUGOSLAVIA));
    add(Text(2, "Placing into a country the other side " + Kw("Controls") + " costs 2 points per influence."));
    // One placement uses up the card: you control Italy, so 1 influence costs both of its 2
    // operations. A second placement row here would have no points to spend.
    add(OpponentAI(H::OPERATIONS_INFLUENCE_COUNTRY, ECountry::ITALY));
    add(Text(2, "The USSR paid 2 points for 1 influence in " + Land("Italy") + ", which you control."));
    add(Text(1, "Now it is your turn.").ZoomOut());
    add(WaitOpens(EPopups::ANNOUNCE_ROUND_USA).ZoomOut());
    add(WaitCloses(EPopups::ANNOUNCE_ROUND_USA));

    // 92-113: US action round 1, the coup.
    add(Text(1, "Cards with the other side's event are still yours to play for " + Kw("Operations") + "."));
    add(Text(1, "When you do, the opponent's event still happens."));
    add(Text(1, "A " + Kw("Coup") + " uses operations to remove the other side's influence."));
    add(Text(1, "You will play " + Card("Fidel") + " for a coup in " + Land("Syria") + "."));
    // One drag onto a banner answers two choices, the card and then its use, so each play takes
    // two rows with the same card id.
    add(User(H::PLAY_EVENT_CARD, k_Fidel, 2, k_Drag + " " + Card("Fidel") + " onto the " + Kw("Coup") + " banner."));
    add(User(H::SELECT_OPERATIONS_COUP, k_Fidel, 2, "Drop it on the " + Kw("Coup") + " banner to use its operations."));
    add(User(H::SELECT_COUP_COUNTRY, ECountry::SYRIA, 2, k_Tap + " " + Land("Syria") + " to attempt the coup.")
            .ZoomIn(k_PresetMiddleEast)
            .Arrow(E, ECountry::SYRIA));
    add(Text(3, "Coup strength is a die roll plus the card's operations.")
            .Flags(Step::HidePopupButtonCancel | Step::HidePopupButtonRoll));
    add(Text(3, "It must beat twice the country's " + Kw("Stability") + "."));
    add(Text(3, "Each point above that removes 1 opposing influence; the rest becomes your own."));
    add(Text(3, "A coup also gives you " + Kw("Military Operations") + " equal to the card's value."));
    // Repeats the choice of row 98: the first row picks Syria on the map, this one confirms it
    // with the die. Row 99 hides Cancel and Roll for the explanations in between, and this row
    // enables Roll again. A different target has to be changed in both rows.
    add(User(H::SELECT_COUP_COUNTRY, ECountry::SYRIA, 3, k_Tap + " the Roll Die Button to make the Coup Attempt.")
            .Flags(Step::EnablePopupButtonRoll));
    // The result text in row 106 is fixed and says that the coup succeeded, so the number here
    // must be high enough to make that true.
    add(Die(4));
    add(WaitOpens(EPopups::COUP));
    add(Text(3, "The coup succeeded.").Flags(Step::HidePopupButtonCheck));
    // Of the two result texts only the last carries DismissCurrentPopup, so the popup is still
    // there for the first. Where there is just one result text, as in row 210, it carries both
    // flags.
    add(Text(3, "The result is now on the map.").Flags(Step::DismissCurrentPopup));
    add(Text(1, "A coup in a " + Kw("Battleground") + " country lowers " + Kw("DEFCON") + " by one.").ZoomOut().Ui(10));
    add(Text(1, "Each turn you need " + Kw("Military Operations") + " up to the DEFCON level, or you lose points.")
            .ZoomOut()
            .Ui(10));
    add(Text(4, "After your operations the USSR event of " + Card("Fidel") + " happens.").Magnify(k_Fidel).Ui(28));
    // The event of Fidel has no choice row in the script; the marker arriving in Cuba is the only
    // sign waited for before the next text reports it.
    add(WaitSync(ECountry::CUBA).Unmagnify());
    add(Text(4, "The USSR now controls " + Land("Cuba") + ".").Arrow(N, ECountry::CUBA));
    add(Text(1, "Your action round is over.").ZoomOut());

    // 114-126: USSR action round 2.
    add(OpponentAI(H::PLAY_EVENT_CARD, k_IndependentReds));
    add(OpponentAI(H::SELECT_OPERATIONS_INFLUENCE, k_IndependentReds));
    add(WaitAnimation(L::ANNOUNCEMENT));
    add(OpponentAI(H::OPERATIONS_INFLUENCE_COUNTRY, ECountry::IRAN));
    add(OpponentAI(H::OPERATIONS_INFLUENCE_COUNTRY, ECountry::FRANCE));
    add(WaitSync(ECountry::FRANCE));
    add(Text(5, "The USSR placed influence in " + Land("Iran") + " and " + Land("France") + ".")
            .Arrow(N, ECountry::IRAN)
            .Arrow(NW, ECountry::FRANCE));
    add(Text(2, "It played your card, " + Card("Independent Reds") + ", so its US event happens for you.")
            .Magnify(k_IndependentReds)
            .Ui(30));
    // The influence to match is the 1 that the USSR placed in row 20 of the set-up.
    add(User(H::MATCH_INFLUENCE_COUNTRY, ECountry::YUGOSLAVIA, 2,
             k_Tap + " " + Land("Yugoslavia") + " to match the USSR influence there.")
            .Unmagnify()
            .ZoomIn(k_PresetEurope)
            .Arrow(NE, ECountry::YUGOSLAVIA));
    add(WaitAnimation(L::RESOLVING));
    add(WaitSync(ECountry::YUGOSLAVIA).Pause());
    add(WaitOpens(EPopups::ANNOUNCE_ROUND_USA).ZoomOut());
    add(WaitCloses(EPopups::ANNOUNCE_ROUND_USA));

    // 127-156: the scoring lesson.
    add(WaitCard(k_EuropeScoring).Pause().Magnify(k_EuropeScoring));
    add(Text(2, Card("Europe Scoring") + " is a " + Kw("Scoring Card") + ".").Ui(19).Ui(20));
    add(Text(2, "A scoring card must be played in the turn it is drawn.").Ui(19).Ui(20));
    add(Text(2, "It scores the region for both sides when played."));
    add(WaitCard(k_EuropeScoring).Pause().Unmagnify());
    add(Text(1, "Battleground countries.").Flags(Step::PanelBattleground));
    add(WaitCard(k_EuropeScoring).Pause().Magnify(k_EuropeScoring));
    add(Text(2, Kw("Presence") + ": at least one controlled country in the region.").Ui(19).Ui(21));
    add(Text(2, Kw("Domination") + ": more countries and more battlegrounds than the other side.").Ui(19).Ui(22));
    add(WaitCard(k_EuropeScoring).Pause().Unmagnify());
    // The arrows are a fixed list and not worked out from the board. Italy belongs in it because
    // rows 25, 26 and 55 give you 3 influence and row 87 gives the USSR 1, a lead of 2. No row
    // places anything in the UK, so that arrow rests on the board the game starts with.
    add(Text(2, "You control these countries.")
            .ZoomIn(k_PresetEurope)
            .Arrow(NE, ECountry::UK)
            .Arrow(NE, ECountry::WESTGERMANY)
            .Arrow(NE, ECountry::ITALY)
            .Arrow(NE, ECountry::GREECE)
            .Arrow(NE, ECountry::TURKEY));
    add(Text(2, "The USSR controls these.")
            .ZoomIn(k_PresetEurope)
            .Arrow(NE, ECountry::EASTGERMANY)
            .Arrow(NE, ECountry::POLAND));
    add(WaitCard(k_EuropeScoring).Pause().Magnify(k_EuropeScoring));
    add(Text(2, Kw("Control") + ": every battleground and more countries than the other side.").Ui(19).Ui(23));
    add(WaitCard(k_EuropeScoring).Pause().Unmagnify());
    add(Text(2, "Each side controls two battlegrounds here.")
            .ZoomIn(k_PresetEurope)
            .Arrow(SW, ECountry::WESTGERMANY)
            .Arrow(SW, ECountry::ITALY)
            .Arrow(NE, ECountry::EASTGERMANY)
            .Arrow(NE, ECountry::POLAND));
    add(WaitCard(k_EuropeScoring).Pause().Magnify(k_EuropeScoring));
    add(Text(2, "Each controlled " + Kw("Battleground") + " scores 1 more point.").Ui(19).Ui(24));
    add(Text(2, "So does each controlled country next to the other superpower.").Ui(19).Ui(24));
    add(Text(2, "Both sides have presence in Europe now.").Ui(19).Ui(25));
    add(Text(2, "A side that has " + Kw("Control") + " of Europe wins the game at once.").Ui(19).Ui(26));
    add(WaitCard(k_EuropeScoring).Pause().Unmagnify());
    add(Text(2, "These countries border the USSR.")
            .ZoomIn(k_PresetEurope)
            .Arrow(E, ECountry::FINLAND)
            .Arrow(E, ECountry::POLAND)
            .Arrow(E, ECountry::ROMANIA));
    add(Text(4, Land("Canada") + " borders the US.").ZoomIn(k_PresetEurope).Arrow(SE, ECountry::CANADA));
    add(WaitCard(k_EuropeScoring).Pause().Magnify(k_EuropeScoring));
    add(Text(2, "Scored now, Europe would give you no lead.").ZoomOut());
    add(WaitCard(k_EuropeScoring).Pause().Unmagnify());
    add(Text(2, "Points move the marker on the " + Kw("Victory Point") + " track.").Ui(11));
    add(Text(4, "Take " + Land("France") + ", a battleground, and you dominate Europe.").Arrow(NW, ECountry::FRANCE));
    add(Text(4, "The USSR holds 1 influence there; you need 4 to control it.").Arrow(NW, ECountry::FRANCE));

    // 157-169: US action round 2.
    add(User(H::PLAY_EVENT_CARD, k_USJapanPact, 2,
             k_Drag + " " + Card("US/Japan Mutual Defense Pact") + " onto the " + Kw("Influence") + " banner.")
            .ZoomOut());
    add(User(H::SELECT_OPERATIONS_INFLUENCE, k_USJapanPact, 2,
             "Drop it on the " + Kw("Influence") + " banner to use its 4 operations."));
    // Three passes are needed: row 59 put 1 influence in France and these make it 4, the number
    // named in row 156 against the single USSR influence of row 118. Together with Lebanon they
    // spend the 4 operations. The wait after each tap lets the marker land before the next one is
    // asked for.
    for (int i = 0; i < 3; ++i) {
        add(User(H::OPERATIONS_INFLUENCE_COUNTRY, ECountry::FRANCE, 4,
                 k_Tap + " " + Land("France") + " to place 1 " + Kw("Influence") + ".")
                .ZoomIn(k_PresetEurope)
                .Arrow(NW, ECountry::FRANCE));
        add(WaitSync(ECountry::FRANCE));
    }
    add(Text(4, "You control " + Land("France") + " now. One point is left."));
    add(User(H::OPERATIONS_INFLUENCE_COUNTRY, ECountry::LEBANON, 4,
             k_Tap + " " + Land("Lebanon") + " to place your last point.")
            .ZoomIn(k_PresetMiddleEast)
            .Arrow(SW, ECountry::LEBANON));
    add(WaitAnimation(L::RESOLVING));
    add(WaitSync(ECountry::LEBANON).Pause());
    add(WaitCloses(EPopups::ANNOUNCE_ROUND_USSR));

    // 170-190: USSR action round 3, US action round 3.
    add(OpponentAI(H::PLAY_EVENT_CARD, k_VietnamRevolts).ZoomOut());
    add(OpponentAI(H::SELECT_OPERATIONS_COUP, k_VietnamRevolts));
    add(OpponentAI(H::SELECT_COUP_COUNTRY, ECountry::FRANCE));
    // France takes 4 influence against 1, so its stability is 3 and a coup has to beat 6. With a
    // roll of 1 the card would need 6 operations, so the coup fails as row 175 says.
    add(Die(1));
    add(WaitOpens(EPopups::COUP));
    add(Text(3, "The USSR coup in " + Land("France") + " failed.").Flags(Step::HidePopupButtonCheck));
    add(Text(3, "A failed coup still lowers " + Kw("DEFCON") + " in a battleground.").Flags(Step::DismissCurrentPopup));
    add(WaitOpens(EPopups::ANNOUNCE_DEFCON));
    // The level is written into the text and not read from the game. It holds because the coup in
    // France took DEFCON from 5 to 4; the one in Iran takes it to the 3 of row 249. Adding or
    // dropping a coup in a battleground makes both texts wrong.
    add(Text(3, Kw("DEFCON") + " is now 4.").Ui(10));
    add(Text(1, "At lower DEFCON, coups are barred from more regions.").Ui(10));
    add(Text(1, "The side that brings DEFCON to 1 loses the game.").Ui(10));
    add(Text(1, "Military operations count toward the turn's requirement.").Ui(10));
    add(Text(1, "Your turn again.").ZoomOut());
    add(WaitCloses(EPopups::ANNOUNCE_ROUND_USA));
    add(Text(1, "Now you lead in Europe: time to score it."));
    add(User(H::PLAY_SCORING_CARD, k_EuropeScoring, 2,
             k_Drag + " " + Card("Europe Scoring") + " onto the " + Kw("Scoring") + " banner."));
    add(Text(3, "The summary shows each side's score.")
            .Flags(Step::HidePopupButtonCancel | Step::HidePopupButtonCommit));
    add(Text(3, "You dominate Europe and gain points."));
    // Second half of the scoring choice begun in row 185, built like the coup: same hint and card,
    // with Commit hidden in row 186 and enabled here.
    add(User(H::PLAY_SCORING_CARD, k_EuropeScoring, 3,
             "Tap the Commit Button to the right of the Scoring Summary to finalize your decision.")
            .Flags(Step::EnablePopupButtonCommit));
    add(WaitAnimation(L::RESOLVING));
    add(Text(1, "Your points moved the " + Kw("Victory Point") + " marker.").Ui(11));

    // 191-201: USSR action round 4.
    add(OpponentAI(H::PLAY_EVENT_CARD, k_WarsawPact));
    add(OpponentAI(H::SELECT_PLAY_EVENT, k_WarsawPact));
    // The rows after this one fit only the effect that adds influence: five placements, with
    // Yugoslavia and Czechoslovakia taken twice and East Germany once. It is the single row in the
    // table that sets a skip count.
    add(OpponentAI(H::CHOOSE_EFFECT, 0).Skip(1));
    for (ECountry country : { ECountry::YUGOSLAVIA, ECountry::YUGOSLAVIA, ECountry::CZECHOSLOVAKIA,
                              ECountry::CZECHOSLOVAKIA, ECountry::EASTGERMANY })
        add(OpponentAI(H::PLACE_INFLUENCE_COUNTRY, country));
    add(Text(2, "The USSR chose to add influence with " + Card("Warsaw Pact Formed") + ".")
            .ZoomIn(k_PresetEurope)
            .Arrow(NE, ECountry::YUGOSLAVIA)
            .Arrow(NE, ECountry::CZECHOSLOVAKIA)
            .Arrow(NE, ECountry::EASTGERMANY));
    add(WaitOptions().ZoomOut());
    add(Text(1, "Some events let the player choose one of two effects."));

    // 202-217: US action round 4, realignment.
    add(User(H::PLAY_EVENT_CARD, k_OlympicGames, 4,
             k_Drag + " " + Card("Olympic Games") + " onto the " + Kw("Realignment") + " banner."));
    add(User(H::SELECT_OPERATIONS_REALIGNMENT, k_OlympicGames, 4,
             "Drop it on the " + Kw("Realignment") + " banner to use its operations."));
    add(User(H::SELECT_REALIGNMENT_COUNTRY, ECountry::CUBA, 4, k_Tap + " " + Land("Cuba") + " to realign it.")
            .ZoomIn(k_PresetCentralAmerica)
            .Arrow(NW, ECountry::CUBA));
    add(Text(3, "In a " + Kw("Realignment") + " each side rolls a die; the loser removes the difference.")
            .Flags(Step::HidePopupButtonCancel | Step::HidePopupButtonRoll));
    add(Text(3, "More influence and controlled neighbours add 1 to a roll. Each point is one roll."));
    add(User(H::SELECT_REALIGNMENT_COUNTRY, ECountry::CUBA, 3,
             "Tap the Roll Die Button to initiate the Realignment Attempt.")
            .Flags(Step::EnablePopupButtonRoll));
    // In both attempts the second number is the higher one, 4 over 3 here and 5 over 2 in row 213,
    // and the texts after them tell of a win for the player. New numbers have to keep that
    // outcome.
    add(Die(3, 4));
    add(WaitOpens(EPopups::REALIGN));
    add(Text(3, "You won the roll and removed USSR influence.")
            .Flags(Step::DismissCurrentPopup | Step::HidePopupButtonCheck));
    add(User(H::SELECT_REALIGNMENT_COUNTRY, ECountry::CUBA, 4, k_Tap + " " + Land("Cuba") + " again.")
            .Arrow(NW, ECountry::CUBA));
    // The second attempt has no explanations between map tap and roll, so no row hides the buttons
    // first; the choice is still split in two rows as before.
    add(User(H::SELECT_REALIGNMENT_COUNTRY, ECountry::CUBA, 3,
             "Tap the Roll Die Button to initiate the Realignment Attempt.")
            .Flags(Step::EnablePopupButtonRoll));
    add(Die(2, 5));
    add(WaitOpens(EPopups::REALIGN));
    add(Text(3, "You won again.").Flags(Step::DismissCurrentPopup | Step::HidePopupButtonCheck));
    add(WaitAnimation(L::RESOLVING));
    add(Text(3, "Realignment never adds influence; it only removes it.").ZoomOut().Arrow(NW, ECountry::CUBA));

    // 218-227: USSR action round 5.
    add(OpponentAI(H::PLAY_EVENT_CARD, k_ChinaCard));
    add(OpponentAI(H::SELECT_OPERATIONS_INFLUENCE, k_ChinaCard));
    for (ECountry country : { ECountry::JORDAN, ECountry::IRAN, ECountry::IRAQ, ECountry::IRAQ })
        add(OpponentAI(H::OPERATIONS_INFLUENCE_COUNTRY, country));
    add(Text(2, "The USSR played " + Card("The China Card") + "."));
    add(Text(2, "Once played, it passes to the other side face down.").Magnify(k_ChinaCard).Ui(31));
    add(Text(2, "You may play it from the next turn."));
    // Returns The China Card and then holds the lesson until there are options to choose from, so
    // the next texts appear when it is the player's turn to act.
    add(WaitOptions().Unmagnify());

    // 228-240: US action round 5, the space race.
    add(Text(2, Card("Arab-Israeli War") + " is a USSR event you do not want to play.").Magnify(k_ArabIsraeliWar));
    add(Text(2, "Send it to the " + Kw("Space Race") + ": its event does not happen."));
    add(Text(1, "One space race attempt per turn.").Unmagnify().Ui(12));
    add(Text(1, "A card of 2 or more operations succeeds on a roll of 1 to 3.").Ui(12));
    add(User(H::PLAY_EVENT_CARD, k_ArabIsraeliWar, 4,
             k_Drag + " " + Card("Arab-Israeli War") + " onto the " + Kw("Space Race") + " banner."));
    add(User(H::SELECT_SPACE_RACE, k_ArabIsraeliWar, 4, "Drop it on the " + Kw("Space Race") + " banner."));
    add(Text(3, "The space race popup shows the roll you need.")
            .Flags(Step::HidePopupButtonCancel | Step::HidePopupButtonRoll));
    add(Text(3, "Each step gained may score victory points."));
    add(User(H::SELECT_SPACE_RACE, k_ArabIsraeliWar, 3, k_Tap + " the Roll Die Button to attempt the Space Race.")
            .Flags(Step::EnablePopupButtonRoll));
    // Row 231 tells the player that 1 to 3 succeeds, so 2 gives the success that row 239
    // announces; 4 or more would contradict it.
    add(Die(2));
    add(WaitOpens(EPopups::SPACE_RACE));
    add(Text(3, "Success: your marker moves up one space.").Flags(Step::HidePopupButtonCheck));
    add(Text(3, "The card is discarded with no event.").Flags(Step::DismissCurrentPopup));

    // 241-251: USSR action round 6.
    add(OpponentAI(H::PLAY_EVENT_CARD, k_Containment));
    add(OpponentAI(H::SELECT_OPERATIONS_COUP, k_Containment));
    add(OpponentAI(H::SELECT_COUP_COUNTRY, ECountry::IRAN));
    add(Die(5));
    add(WaitOpens(EPopups::COUP));
    add(Text(3, "The USSR coup in " + Land("Iran") + " succeeded.").Flags(Step::HidePopupButtonCheck));
    add(Text(3, "Iran is a battleground.").Flags(Step::DismissCurrentPopup));
    add(WaitOpens(EPopups::ANNOUNCE_DEFCON));
    add(Text(3, Kw("DEFCON") + " drops to 3."));
    add(Text(2, Card("Containment") + " adds 1 to each US operations card until the round ends.")
            .Magnify(k_Containment));
    add(WaitOptions().Unmagnify());

    // 252-272: US action round 6, end of turn 1.
    add(Text(1, "Your last action round of the turn."));
    add(Text(2, Card("Captured Nazi Scientist") + " is worth keeping for later.").Magnify(k_CapturedNaziScientist));
    add(Text(2, Card("Romanian Abdication") + " has a USSR event.").Magnify(k_RomanianAbdication).Ui(32));
    add(Text(2, "You may let its event happen first, then use its operations.").Magnify(k_RomanianAbdication).Ui(35));
    add(Text(1, "Let us do that.").Unmagnify());
    add(User(H::PLAY_EVENT_CARD, k_RomanianAbdication, 2,
             k_Drag + " " + Card("Romanian Abdication") + " onto the " + Kw("Opponent Event") + " banner.")
            .Unmagnify());
    add(User(H::SELECT_RESOLVE_OPPONENT_EVENT, k_RomanianAbdication, 2,
             "Drop it on the " + Kw("Opponent Event") + " banner to play the event first."));
    add(WaitSync(ECountry::ROMANIA));
    add(Text(2, "The USSR now controls " + Land("Romania") + ".").Arrow(E, ECountry::ROMANIA));
    // The card is played a second time, now for its operations after the USSR event. The hint is
    // PLAY_EVENT_CARD_REVEALED and not the PLAY_EVENT_CARD of row 257, so the two drags of the
    // same card stay distinct.
    add(User(H::PLAY_EVENT_CARD_REVEALED, k_RomanianAbdication, 2,
             k_Drag + " " + Card("Romanian Abdication") + " onto the " + Kw("Influence") + " banner."));
    add(User(H::SELECT_OPERATIONS_INFLUENCE, k_RomanianAbdication, 2,
             "Drop it on the " + Kw("Influence") + " banner."));
    add(Text(2, "You hold influence in " + Land("Thailand") + ".")
            .ZoomIn(k_PresetSouthEastAsia)
            .Arrow(W, ECountry::THAILAND));
    add(User(H::OPERATIONS_INFLUENCE_COUNTRY, ECountry::MALAYSIA, 2,
             k_Tap + " " + Land("Malaysia") + ", next to " + Land("Thailand") + ".")
            .Arrow(E, ECountry::MALAYSIA));
    add(WaitSync(ECountry::MALAYSIA));
    add(Text(2, "Placement counts only influence held when the action began."));
    add(User(H::OPERATIONS_INFLUENCE_COUNTRY, ECountry::INDONESIA, 2,
             k_Tap + " " + Land("Indonesia") + ", next to " + Land("Malaysia") + ".")
            .Arrow(NE, ECountry::INDONESIA));
    add(WaitAnimation(L::RESOLVING));
    add(WaitSync(ECountry::INDONESIA).Pause());
    add(Text(1, "The turn is over.").ZoomOut());
    add(WaitOpens(EPopups::ANNOUNCE_ENDTURN));
    add(Text(3, "A side short of " + Kw("Military Operations") + " gives the other side points.").Ui(10));

    // 273-279: start of turn 2 and close.
    add(WaitOpens(EPopups::ANNOUNCE_TURN));
    add(WaitCloses(EPopups::ANNOUNCE_HEADLINE));
    add(Text(1, Kw("DEFCON") + " improves by one at the end of each turn."));
    add(Text(1, "Hands are refilled; " + Card("The China Card") + " is now yours."));
    add(Text(1, "Cards you keep stay in your hand for later turns."));
    add(Text(1, "Soon the deck runs out and the discards are shuffled back."));
    // Row 279, the last of 280. No choice follows it, so the lesson ends when the player confirms
    // this panel.
    add(Text(1, "The tutorial ends here. Play on from this position if you like."));

    std::vector<Step> steps;
    steps.reserve(rows.size());
    // Moves each step out, since its text and callouts would otherwise be copied; the emptied rows
    // are dropped on return.
    for (Row& row : rows)
        steps.push_back(std::move(row.m_Step));
    return steps;
}

}

// Filled once, before main in the usual case, after the strings defined above it in the same file.
// Code that runs during the static initialisation of another file must not read it, as the order
// between files is not fixed and the list could still be empty.
const std::vector<game::TutorialStep> TutorialSteps1::m_TutorialSteps = Build();

}

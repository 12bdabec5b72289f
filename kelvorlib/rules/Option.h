#pragma once

#include "kelvorlib/rules/RulesTypes.h"

#include <vector>

namespace kelvorlib::rules {

// The label an option carries; the text itself is made when the list is delivered, so options
// stay small values inside the state. Default derives the label from the hint and id.
enum class EOptionText : uint8_t
{
    Default = 0,
    Pass,
    Stop,
    Done,
    Keep,
    Decline,
    Bid,
    RemoveEffect, // Warsaw Pact Formed's first effect
    AddEffect, // and its second
    Participate,
    Boycott,
    EndGame, // Wargames: yes
    KeepPlaying, // and no
    ReturnCard, // Grain Sales To Soviets: the drawn card goes back
    SouthAfricaOnly, // South African Unrest's first effect
    SouthAfricaNeighbours, // and its second
    TakeNothing,
};

// One choice of a list: what it is (hint), which screen element it names (a country id or a
// card instance id, 0 for none), whether the screen hides it, and its label.
struct Option
{
    SelectionHint m_Hint { SelectionHint::NONE };
    uint16_t m_Id { 0 };
    bool m_Hidden { false };
    EOptionText m_Text { EOptionText::Default };

    bool operator==(const Option&) const = default;
};

// The storage of answered option lists, kept for the lists built next on the same thread: the
// engine offers a new list at nearly every step, and each one grown from nothing cost a large
// share of a game's time in allocations.
class OptionStorage
{
public:
    // An empty list, with the room of a list given back earlier when there is one.
    static std::vector<Option> Take();
    // Keeps the list's room for a later Take; its contents are dropped.
    static void GiveBack(std::vector<Option>&& options);
};

// What the prompt of a list says; m_Value carries the number it shows (points left, rolls left).
enum class EPrompt : uint8_t
{
    None = 0,
    BidForSides,
    PlaceSetupInfluence,
    PlaceExtraInfluence,
    ChooseHeadline,
    PlayCard,
    ChooseUse,
    PlayRevealedCard,
    PlaceOperationsInfluence,
    ChooseRealignment,
    ChooseCoup,
    EventPlaceInfluence,
    EventRemoveInfluence,
    EventMatchInfluence,
    EventDiscard,
    EventChooseEffect,
    EventChooseWar,
    EventYesNo,
    EventChooseOperations,
    SpaceRaceDiscard,
    EventChooseRegion,
    EventChooseCard,
    EventDoubleInfluence,
    EventPlayDrawnCard,
    Trap,
    EventRelocateFrom,
    EventRelocateTo,
    EventChooseDefcon,
    EventGiveCard,
    EventTakeDiscard,
    EventChoosePartner,
    CoupReroll,
    ChooseStatecraft,
};

// The decision the game waits for: the side that must choose and its list, in the order that
// the decision protocol fixes. The answer is a position in m_Options.
struct Decision
{
    Decision() = default;
    Decision(EPlayer side, EPrompt prompt, int card = 0)
        : m_Side(side), m_Prompt(prompt), m_Card(static_cast<int16_t>(card)), m_Options(OptionStorage::Take())
    { }

    EPlayer m_Side { EPlayer::NONE };
    int8_t m_Seat { -1 }; // set instead of m_Side before the sides exist (the bid): the seat that decides
    EPrompt m_Prompt { EPrompt::None };
    int16_t m_Value { 0 };
    int16_t m_Card { 0 }; // the card the decision is about, for the prompt
    std::vector<Option> m_Options;

    int Find(SelectionHint hint, int id) const
    {
        for (size_t i = 0; i < m_Options.size(); ++i)
            if (m_Options[i].m_Hint == hint && m_Options[i].m_Id == id)
                return static_cast<int>(i);
        return -1;
    }
    bool operator==(const Decision&) const = default;
};

}

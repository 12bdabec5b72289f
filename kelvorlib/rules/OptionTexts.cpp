/*
 * Turns the small codes kept in a decision into the words a player reads, one prompt for the list
 * and one label for each option. Both entry points are pure functions of their arguments: they
 * look names up in the rules database, change nothing and keep no state, so they can be called in
 * any order. A label comes from the first source that fits, going from the option's own text code
 * through its hint to the name of the card or country it points at. A prompt comes from its code
 * alone, with the decision's card title and number filled in where the wording needs them.
 */
#include "kelvorlib/rules/OptionTexts.h"

#include <algorithm>

namespace kelvorlib::rules {

namespace {

// Expects an instance id, not a card number, and takes the offset off again before the lookup. A
// number the database does not know gives an empty title.
std::string CardTitle(const RulesDatabase& db, int instanceId)
{
    const kelvorlib::data::CardData* card = db.Card(instanceId - k_CardInstanceOffset);
    return card ? card->Title : std::string();
}

std::string CountryName(const RulesDatabase& db, int id)
{
    const kelvorlib::data::CountryData* country = db.Country(id);
    if (!country)
        return {};
    // Works on a copy, so the name in the database keeps its underscores; a name stored as A_B is
    // shown as A/B.
    std::string name = country->Name;
    std::replace(name.begin(), name.end(), '_', '/');
    return name;
}

// Never returns null, because Label assigns the result straight to a std::string.
const char* FixedLabel(EOptionText text)
{
    // Has no default case, so a compiler that warns about unhandled enumerators can point at a
    // text code added without a label.
    switch (text) {
    case EOptionText::Pass:
        return "Pass";
    case EOptionText::Stop:
        return "Stop";
    case EOptionText::Done:
        return "Done";
    case EOptionText::Keep:
        return "Keep Cards";
    case EOptionText::Decline:
        return "Decline";
    case EOptionText::Bid:
        return "Bid";
    // The numbers in the effect labels are plain text, not read from the database, so a change to
    // an effect's values has to be repeated here.
    case EOptionText::RemoveEffect:
        return "Remove all US Influence from 4 countries";
    case EOptionText::AddEffect:
        return "Add 5 Influence, at most 2 per country";
    case EOptionText::Participate:
        return "Participate";
    case EOptionText::Boycott:
        return "Boycott";
    case EOptionText::EndGame:
        return "End the Game";
    case EOptionText::KeepPlaying:
        return "Keep Playing";
    case EOptionText::ReturnCard:
        return "Return card";
    case EOptionText::SouthAfricaOnly:
        return "Add 2 Influence in South Africa";
    case EOptionText::SouthAfricaNeighbours:
        return "1 in South Africa, 2 in Angola or Botswana";
    case EOptionText::TakeNothing:
        return "Take nothing";
    case EOptionText::Default:
        break;
    }
    return "";
}

// Null means the hint has no wording of its own, which sends Label on to the option's id. A hint
// listed here hides the id: a DISCARD_CARD_FROM_HAND option reads "Discard" whichever card it
// names.
const char* HintLabel(SelectionHint hint)
{
    switch (hint) {
    case SelectionHint::SELECT_PLAY_EVENT:
        return "Event";
    case SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT:
        return "Opponent Event First";
    case SelectionHint::SELECT_OPERATIONS_INFLUENCE:
        return "Influence";
    case SelectionHint::SELECT_OPERATIONS_REALIGNMENT:
        return "Realign";
    case SelectionHint::SELECT_OPERATIONS_COUP:
        return "Coup";
    case SelectionHint::SELECT_SPACE_RACE:
        return "Space Race";
    case SelectionHint::SELECT_HEADLINE_EVENT:
        return "Headline";
    case SelectionHint::DISCARD_CARD_FROM_HAND:
        return "Discard";
    case SelectionHint::CANCEL:
        return "Cancel";
    case SelectionHint::SELECT_COUP_REROLL:
        return "Roll Again";
    case SelectionHint::SELECT_COUP_ACCEPT:
        return "Accept";
    case SelectionHint::NONE:
        return "None";
    default:
        return nullptr;
    }
}

}

std::string OptionTexts::Label(const RulesDatabase& db, const Option& option)
{
    std::string text;
    // The order of these tests matters. An ability's id is a country id raised by k_AbilityIdBase,
    // so it must be unpacked before the plain id tests: k_AbilityIdBase + 7 names country 7. Ids
    // above k_CardInstanceOffset are cards, and lower ones above 0 are countries. With id 0 and no
    // wording the label stays empty.
    if (option.m_Text != EOptionText::Default)
        text = FixedLabel(option.m_Text);
    else if (const char* label = HintLabel(option.m_Hint))
        text = label;
    else if (option.m_Hint == SelectionHint::USE_ABILITY)
        text = "Remove 2 Influence from " + CountryName(db, option.m_Id - k_AbilityIdBase);
    else if (option.m_Id > k_CardInstanceOffset)
        text = CardTitle(db, option.m_Id);
    else if (option.m_Id > 0)
        text = CountryName(db, option.m_Id);
    // Cuts by bytes, which equals characters only while names are ASCII. The ability prefix takes
    // 24 of the 54, leaving 30 for the country name.
    if (text.size() > k_MaxOptionText)
        text.resize(k_MaxOptionText);
    return text;
}

std::string OptionTexts::Prompt(const RulesDatabase& db, const Decision& decision)
{
    // Built for every prompt, even those that show no card; a card number without an entry just
    // gives an empty title. m_Card is a card number, so it is converted to the instance id
    // CardTitle expects.
    const std::string card = CardTitle(db, InstanceId(decision.m_Card));
    const std::string left = std::to_string(decision.m_Value);
    switch (decision.m_Prompt) {
    case EPrompt::BidForSides:
        return "Bid for your side";
    case EPrompt::PlaceSetupInfluence:
        // With m_Value 3 this reads "Place 1 Influence: 3 points left".
        return "Place 1 Influence: " + left + " points left";
    case EPrompt::PlaceExtraInfluence:
        return "Place 1 extra Influence: " + left + " points left";
    case EPrompt::ChooseHeadline:
        return "Choose a headline card";
    case EPrompt::PlayCard:
        return "Play a card";
    case EPrompt::ChooseUse:
        return "Choose how to play " + card;
    case EPrompt::PlayRevealedCard:
        return "Play " + card + " for operations";
    case EPrompt::PlaceOperationsInfluence:
        return "Place 1 Influence: " + left + " points left";
    case EPrompt::ChooseRealignment:
        return "Choose a realignment target: " + left + " rolls left";
    case EPrompt::ChooseCoup:
        return "Choose a coup target";
    case EPrompt::EventPlaceInfluence:
        return card + ": place 1 Influence, " + left + " left";
    case EPrompt::EventRemoveInfluence:
        return card + ": remove Influence, " + left + " left";
    case EPrompt::EventMatchInfluence:
        return card + ": match the USSR's Influence";
    case EPrompt::EventDiscard:
        return card + ": discard a card or keep them";
    case EPrompt::EventChooseEffect:
        return card + ": choose an effect";
    case EPrompt::EventChooseWar:
        return card + ": choose the target of the war";
    case EPrompt::EventYesNo:
        return card + ": decide";
    case EPrompt::EventChooseOperations:
        return card + ": choose the operations";
    case EPrompt::SpaceRaceDiscard:
        return "Discard a card or keep them";
    case EPrompt::EventChooseRegion:
        return card + ": choose a region";
    case EPrompt::EventChooseCard:
        return card + ": choose a card";
    case EPrompt::EventDoubleInfluence:
        return card + ": double your Influence, " + left + " left";
    case EPrompt::EventPlayDrawnCard:
        return card + ": play the drawn card or return it";
    case EPrompt::Trap:
        return card + ": discard a card to try to escape";
    case EPrompt::EventRelocateFrom:
        return card + ": move 1 Influence, " + left + " left";
    case EPrompt::EventRelocateTo:
        return card + ": place the moved Influence";
    case EPrompt::EventChooseDefcon:
        return card + ": choose the DEFCON level";
    case EPrompt::EventGiveCard:
        return card + ": choose the card to give";
    case EPrompt::EventTakeDiscard:
        return card + ": take a card from the discard pile";
    case EPrompt::EventChoosePartner:
        return card + ": choose the card to play with it";
    case EPrompt::CoupReroll:
        return "Keep the coup result or roll again";
    case EPrompt::ChooseStatecraft:
        return card + ": commit a statecraft card";
    case EPrompt::None:
        break;
    }
    return {};
}

}

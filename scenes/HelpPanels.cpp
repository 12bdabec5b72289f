/*
 * Turns a fixed table of rules texts into hidden panels on the heads-up display and wires the
 * corner buttons to the component that receives their presses. Build first creates that
 * Help_Popups component and links it to the controller and its popup manager, then fills its panel
 * slots in table order, and last hands it the buttons. The table index is the only tie between a
 * text and its panel slot, so the order of the entries matters as much as their wording. Nothing
 * here opens a panel: a press goes straight to a method of the component.
 */
#include "scenes/HelpPanels.h"

#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "popups/Help_Popups.h"
#include "scenes/WidgetKit.h"

#include <array>

namespace scenes {

using namespace platform;
using scene::SceneObject;
using Rect = WidgetKit::Rect;

namespace {

// One row of the table below. The array is sized by k_PanelCount: a surplus row does not compile,
// but a missing one compiles and leaves null pointers that the string building in Build cannot
// take, so a change to the count needs a change to the rows.
struct Topic
{
    // Joined to "Help" for the panel's object name: "Influence" gives "HelpInfluence".
    const char* name;
    const char* title;
    // Only paragraph breaks are written out, as a double newline; the lines within a paragraph
    // come from wrapping to the box's width.
    const char* body;
};

// By panel index (the help panels' ids).
const std::array<Topic, popups::Help_Popups::k_PanelCount> k_Topics = { {
    { "Influence", "PLACING INFLUENCE",
      "Each operations point places one influence in a country that already holds some of your influence, or "
      "next to one that does, or next to your own superpower. Decide where every point goes before the card is "
      "spent: a country you reach with this card does not open up new neighbours for the same card.\n\n"
      "A point costs 2 in a country your opponent controls and 1 otherwise; once your placements break that "
      "control, the next points cost 1 again.\n\n"
      "You control a country when your influence is at least its stability and beats your opponent's by that "
      "much. DEFCON never limits placing influence." },
    { "Coup", "COUPS",
      "Choose one country with opponent influence that DEFCON leaves open. Roll a die and add the card's "
      "operations value. Subtract twice the country's stability: whatever is left over first removes opponent "
      "influence, and what remains beyond that becomes your own influence. Nothing left over: the coup fails.\n\n"
      "Every coup gives you military operations equal to the card's value, won or lost. A coup in a battleground "
      "also lowers DEFCON by one, so a coup at DEFCON 2 in a battleground ends the game against you." },
    { "Realignment", "REALIGNMENT ROLLS",
      "Each operations point is one roll against a country with opponent influence that DEFCON leaves open. "
      "Both sides roll a die and add one for each neighbouring country they control, one for having more "
      "influence there, and one when the country touches their own superpower.\n\n"
      "The higher total removes the difference from the other side's influence. A tie changes nothing, and a "
      "poor roll can cost you your own influence. Realignment never changes DEFCON and earns no military "
      "operations." },
    { "War", "WARS",
      "A war event attacks one country. Roll a die and subtract one for each neighbouring country the defender "
      "controls. Reach the card's target number and you win its victory points and replace the defender's "
      "influence there with your own.\n\n"
      "A war always earns the attacker its military operations, win or lose. It is not a coup: DEFCON does not "
      "bar it and it does not lower DEFCON." },
    { "TurnTrack", "THE TURN",
      "Ten turns: 1 to 3 the Early War, 4 to 7 the Mid War (the Mid War cards join the deck), 8 to 10 the Late "
      "War. Each turn DEFCON improves by one, hands are filled (8 cards early, 9 later), both sides reveal a "
      "headline card, and then the USSR and the USA take turns in 6 or 7 action rounds.\n\n"
      "At the end of a turn each side must have made as many military operations as the DEFCON level, or its "
      "opponent gains the shortfall in victory points. A scoring card still in hand at the end of a turn loses "
      "the game." },
    { "SpaceRace", "THE SPACE RACE",
      "Once per turn you may play a card to the space race instead of using it. Its operations value must reach "
      "the next box's requirement; roll the box's number or less and your marker advances.\n\n"
      "The first side into a box gains its larger award, the second side the smaller one. Some boxes give the "
      "side that holds them alone an ability: two attempts a turn, seeing the opponent's headline first, "
      "discarding a held card, or an eighth action round. The card's event never happens." },
    { "Defcon", "DEFCON",
      "DEFCON starts at 5 and improves by one each turn. Coups in battlegrounds and some events lower it.\n\n"
      "At DEFCON 4 no coups or realignments in Europe; at 3 none in Asia either; at 2 none in the Middle East "
      "either. It also sets how many military operations each side needs by the end of the turn.\n\n"
      "Whoever brings DEFCON to 1 on their own turn loses the game at once." },
    { "BearTrap", "THE TRAP",
      "While held by Bear Trap or Quagmire, each of your action rounds must discard a card worth 2 or more "
      "operations (not the China Card, not a scoring card) and roll: 1 to 4 escapes the trap. You may play a "
      "scoring card instead. With neither, you pass. The trap lasts across turns until you escape." },
    { "LateWar", "THE LATE WAR SCENARIO",
      "The game starts at turn 8 with the Cold War well advanced: the USSR leads by 6 victory points, DEFCON "
      "stands at 4, the USA holds the China Card and stands ahead in the space race. Three turns remain, then "
      "final scoring decides the game unless it ends sooner." },
    { "CCW", "THE CHINESE CIVIL WAR",
      "The China Card starts out of play. The USSR can win it by placing 3 influence in the Chinese Civil War box "
      "next to its homeland; the box costs one operations point per influence and nobody may coup, realign or "
      "attack it.\n\nUntil then the USSR's wars in Asia roll one lower, no one holds the China Card, and nobody "
      "gains its point at final scoring." },
    { "Scoring", "SCORING A REGION",
      "Presence: you control a country there. Domination: more countries and more battlegrounds than your "
      "opponent, with at least one country that is not a battleground. Control: more countries and every "
      "battleground.\n\n"
      "Each side scores its level, plus one for each battleground it controls and one for each controlled "
      "country next to the enemy superpower. Control of Europe wins the game outright." },
    { "Standard", "THE STANDARD GAME",
      "The USSR sets up first in Eastern Europe, then the USA in Western Europe. Ten turns of headlines and "
      "action rounds follow. Reach 20 victory points, control Europe when it scores, or make your opponent "
      "trigger nuclear war to win early; otherwise final scoring after turn 10 decides, with a point to the "
      "holder of the China Card." },
} };

// Centred across a width of 1920, since 410 + 1100 + 410 = 1920. Its left edge at 410 keeps it
// clear of the corner buttons, which end at x = 116, so they stay uncovered while a panel is open.
constexpr Rect k_Panel { 410, 150, 1100, 720 };

// Makes a button that is laid out from the bottom left corner. The same rect serves twice, first
// to create the button and then to anchor it, so a caller gives one set of coordinates.
ui::Button* AddCornerButton(SceneObject& hud, std::string name, Rect rect, std::string label)
{
    ui::Button* button = WidgetKit::AddButton(hud, std::move(name), rect, std::move(label), WidgetKit::k_ButtonFace);
    WidgetKit::Anchor(*button->GetObject(), rect, WidgetKit::k_BottomLeft);
    return button;
}

}

// The controller's object must already carry its PopupManager, because it is looked up once, here.
// The hud takes ownership of nothing from the caller; it only gains the new component, panels and
// buttons.
void HelpPanels::Build(SceneObject& hud, const KelvorDrovikScene::Services& services, game::KelvorDrovik& controller)
{
    auto* help = hud.AddComponent<popups::Help_Popups>(services.preferences);
    help->m_popupManager = controller.GetObject()->GetComponent<game::PopupManager>();
    controller.m_HelpPopups = help;
    // The index i picks both the text and the slot in m_helpPanels, so moving a row in the table
    // makes a help request show another topic's text.
    for (std::size_t i = 0; i < k_Topics.size(); ++i) {
        const Topic& topic = k_Topics[i];
        SceneObject* panel = WidgetKit::AddBox(hud, std::string("Help") + topic.name, k_Panel, WidgetKit::k_Centre);
        WidgetKit::AddImage(*panel, WidgetKit::k_Panel, true);
        // The title and body rects are measured inside the panel, so the panel's own size is
        // passed along with their top left anchor.
        const WidgetKit::Vector2 size { k_Panel.width, k_Panel.height };
        SceneObject* title
            = WidgetKit::AddBox(*panel, "Title", { 40, 30, k_Panel.width - 80, 60 }, WidgetKit::k_TopLeft, size);
        WidgetKit::AddLabel(*title, topic.title, 38, WidgetKit::k_Ink);
        // With the panel at 1100 x 720 this box is 980 x 560. It starts 30 below the title, which
        // ends at 90, and stops at 680, leaving 40 free at the bottom.
        SceneObject* body = WidgetKit::AddBox(*panel, "Body", { 60, 120, k_Panel.width - 120, k_Panel.height - 160 },
                                              WidgetKit::k_TopLeft, size);
        ui::Text* text = WidgetKit::AddText(*body, topic.body, 27, WidgetKit::k_Ink, ui::EAlignment::UpperLeft);
        text->SetBold(false);
        // The longer paragraphs need wrapping to stay inside the 980 wide box. No scrolling is set
        // up here, so a longer text has to fit the box's height at this size and line spacing.
        text->SetWrapping(true);
        text->SetLineSpacing(1.2f);
        // Panels start hidden; they all share one rect and would otherwise lie on top of each
        // other.
        panel->SetActive(false);
        help->m_helpPanels[i] = panel;
    }
    ui::Button* button = AddCornerButton(hud, "ButtonHelp", { 8, 790, 52, 52 }, "?");
    WidgetKit::Bind(*button, *help, &popups::Help_Popups::OnHelpButonPressed);
    help->m_helpButton = button->GetObject();
    // Pairs a button's object name with the method its press calls and the handle that keeps it.
    // Member pointers let one loop body build all three buttons, and a new scenario needs only
    // another entry with its own method and handle.
    struct Scenario
    {
        const char* name;
        void (popups::Help_Popups::*press)();
        scene::Handle<SceneObject> popups::Help_Popups::*button;
    };
    for (const Scenario& scenario : { Scenario { "ButtonStandardHelp", &popups::Help_Popups::OnStandardHelpPressed,
                                                 &popups::Help_Popups::m_standardHelpButton },
                                      Scenario { "ButtonLateWarHelp", &popups::Help_Popups::OnLateWarHelpPressed,
                                                 &popups::Help_Popups::m_lateWarHelpButton },
                                      Scenario { "ButtonCCWHelp", &popups::Help_Popups::OnCCWHelpPressed,
                                                 &popups::Help_Popups::m_ccwHelpButton } }) {
        // All three buttons take the same place, 4 to the right of the help button, which spans 8
        // to 60. Whatever shows one of them must keep the other two hidden.
        ui::Button* rules = AddCornerButton(hud, scenario.name, { 64, 790, 52, 52 }, "i");
        WidgetKit::Bind(*rules, *help, scenario.press);
        (help->*scenario.button) = rules->GetObject();
        // Hidden until the scenario is known; the handle stored just before is how the component
        // can reach the button to show it.
        rules->GetObject()->SetActive(false);
    }
}

}

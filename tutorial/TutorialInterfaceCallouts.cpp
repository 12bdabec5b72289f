/*
 * Holds the constant table that turns the type number of an interface callout into the thing to
 * frame and the words beside it. Card makes entries that name a part of the magnified card, with
 * the words at its left; Bar makes entries that give a full scene path on the top bar, with the
 * words below. Table() hands out the one array by reference.
 */
#include "tutorial/TutorialInterfaceCallouts.h"

namespace tutorial {

namespace {

using Target = TutorialInterfaceCallout::ETarget;
using Label = TutorialInterfaceCallout::ELabel;

constexpr std::string_view k_Defcon = "/uGui_HUD/HUD_Upper/DEFCON_MilOps";
constexpr std::string_view k_VictoryPoints = "/uGui_HUD/HUD_Upper/VP_Round_Frame/VP_Color";
constexpr std::string_view k_SpaceRace = "/uGui_HUD/HUD_Upper/SpaceRace";
constexpr std::string_view k_TurnTrack = "/uGui_HUD/HUD_Upper/VP_Round_Frame/TurnText";

// Parts of a card's face.
constexpr std::string_view k_Operations = "Ops";
constexpr std::string_view k_Side = "Side";
constexpr std::string_view k_Title = "Title";
constexpr std::string_view k_Event = "Event";
constexpr std::string_view k_Removed = "Removed";
constexpr std::string_view k_Period = "Period";

constexpr TutorialInterfaceCallout Card(int32_t type, std::string_view part, std::string_view label)
{
    return { type, Target::MagnifiedCard, part, label, Label::Left };
}

constexpr TutorialInterfaceCallout Bar(int32_t type, std::string_view path, std::string_view label)
{
    return { type, Target::Scene, path, label, Label::Below };
}

// The 26 entries cover types 10 to 35. One entry too many fails to compile, but one too few leaves
// a last entry with type 0 and no path or words, so k_Count has to follow the list.
constexpr std::array<TutorialInterfaceCallout, TutorialInterfaceCallouts::k_Count> k_Table { {
    Bar(10, k_Defcon, "DEFCON and military operations"),
    Bar(11, k_VictoryPoints, "Victory points"),
    Bar(12, k_SpaceRace, "Space race"),
    Card(13, k_Operations, "Operations value"),
    Card(14, k_Side, "US event"),
    Card(15, k_Side, "Event for either side"),
    Card(16, k_Side, "USSR event"),
    Card(17, k_Operations, "Operations value"),
    Card(18, k_Operations, "Operations value"),
    Card(19, k_Title, "Scoring card"),
    Card(20, k_Event, "Play it in the turn it is drawn"),
    Card(21, k_Event, "Presence"),
    Card(22, k_Event, "Domination"),
    Card(23, k_Event, "Control"),
    Card(24, k_Event, "Bonus points"),
    Card(25, k_Event, "Points for presence"),
    Card(26, k_Event, "Control of Europe wins"),
    Card(27, k_Operations, "Operations value"),
    Card(28, k_Event, "The USSR event"),
    Card(29, k_Period, "Period"),
    Card(30, k_Side, "US event"),
    Card(31, k_Event, "Passes face down"),
    Card(32, k_Side, "USSR event"),
    Bar(33, k_TurnTrack, "Turn"),
    Card(34, k_Removed, "Removed after the event"),
    Card(35, k_Operations, "Operations value"),
} };

}

const std::array<TutorialInterfaceCallout, TutorialInterfaceCallouts::k_Count>& TutorialInterfaceCallouts::Table()
{
    // Built at compile time from string literals, so the reference and its views stay valid for
    // the whole run.
    return k_Table;
}

}

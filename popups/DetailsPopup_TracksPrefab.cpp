/*
 * Builds the scene objects of the details popups for DEFCON with military operations, the space
 * race and the turn track. Each Build adds its component to the slot, has AddDetailsPanel make the
 * shared frame, fills the component's handles and lists, then hides the slot and returns the
 * component. Marks from AddMark begin hidden, so a freshly built popup shows no game state until
 * other code switches some of them on. A mark is later found by its index alone, so the order in
 * which the loops append is part of the contract.
 */
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetKit.h"
#include "popups/DetailsPopup_Tracks.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;
using Color = PopupKit::Color;
using Rect = PopupKit::Rect;

namespace {

// Spaces 0 to 5, where the last is labelled "5+".
constexpr int k_MilOpsSpaces = 6;
// Also the length of the label array in the space race Build. A list with fewer labels would still
// compile and leave null pointers at its end.
constexpr int k_SpaceRaceSpaces = 9;

// A marker box with a short label, hidden.
SceneObject* AddMark(SceneObject& parent, std::string name, Rect rect, Color face, std::string label, float size = 18)
{
    SceneObject* box = PopupKit::AddBox(parent, std::move(name), rect);
    PopupKit::AddImage(*box, face);
    PopupKit::AddText(*box, "Text", { 0, 0, rect.width, rect.height }, std::move(label), size);
    // Face and label both hang on the box, so this one switch hides or shows them together.
    box->SetActive(false);
    return box;
}

// The panel, its title and side badges, and Check.
PopupKit::Panel AddDetailsPanel(SceneObject& slot, game::Popup_Base& popup, std::string_view title, SceneRef& ussr,
                                SceneRef& usa, SceneRef& check)
{
    // The three handle parameters are outputs: callers pass references to popup members, or locals
    // where the popup keeps no badge handles.
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    panel.title->SetText(PopupKit::SpacedTitle("", title));
    const PopupKit::SideBadges badges = PopupKit::AddSideBadges(panel, "USSR", "USA");
    ussr = badges.ussr;
    usa = badges.usa;
    SceneObject* row = PopupKit::AddButtonRow(*panel.panel);
    platform::ui::Button* button = PopupKit::AddActionButton(
        *row, popup, PopupKit::EAction::Check, "Check", { 0, 0, PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight },
        "OK", PopupKit::k_CommitFace);
    // Repeats the size given in the button's rect, so a change to one needs the same change to the
    // other.
    PopupKit::AddLayoutSize(*button->GetObject(), PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight);
    check = button->GetObject();
    check->SetActive(false);
    return panel;
}

}

DetailsPopup_Defcon* DetailsPopup_Defcon::Build(SceneObject& slot)
{
    // The component has to exist before the panel is made, because Check is tied to the popup and
    // the handles being filled are its members.
    auto* popup = slot.AddComponent<DetailsPopup_Defcon>();
    const PopupKit::Panel panel = AddDetailsPanel(slot, *popup, "DEFCON and Mil Ops", popup->m_USSR_Display,
                                                  popup->m_USA_Display, popup->m_ActionButton_Check);
    SceneObject& root = *panel.panel;
    PopupKit::AddText(root, "DefconCaption", { 24, 84, 1152, 36 }, "DEFCON", 26, PopupKit::k_Dim);
    // From DEFCON 5 on the left to DEFCON 1 on the right.
    for (int j = 0; j < 5; ++j) {
        const std::string level = std::to_string(5 - j);
        // The step of 160 leaves 20 between boxes 140 wide: level 5 starts at 210 and level 1 at
        // 850.
        const Rect rect { 210 + static_cast<float>(j) * 160, 124, 140, 120 };
        // The dim box with its number stays visible; the lamp is a child covering the same area,
        // so hiding the lamp brings the dim level back.
        SceneObject* unlit = PopupKit::AddBox(root, "Defcon" + level, rect);
        PopupKit::AddImage(*unlit, PopupKit::k_Well);
        PopupKit::AddText(*unlit, "Text", { 0, 0, rect.width, rect.height }, level, 54, PopupKit::k_Dim);
        // The colour index is the level less one: j = 0 is level 5 and takes lamp colour 4, while
        // j = 4 is level 1 and takes colour 0.
        popup->m_defconTrack.emplace_back(AddMark(*unlit, "Lamp", { 0, 0, rect.width, rect.height },
                                                  PopupKit::k_DefconLamps[static_cast<size_t>(4 - j)], level, 64));
    }
    PopupKit::AddText(root, "OpsCaption", { 24, 262, 1152, 36 }, "MILITARY OPERATIONS", 26, PopupKit::k_Dim);
    for (int j = 0; j < k_MilOpsSpaces; ++j) {
        const std::string label = j == k_MilOpsSpaces - 1 ? std::to_string(j) + "+" : std::to_string(j);
        // The last space starts at 120 + 5 * 165 = 945 and ends at 1095.
        const Rect rect { 120 + static_cast<float>(j) * 165, 302, 150, 170 };
        SceneObject* space = PopupKit::AddBox(root, "MilOps" + std::to_string(j), rect);
        PopupKit::AddImage(*space, PopupKit::k_Well);
        PopupKit::AddText(*space, "Text", { 0, 0, 150, 50 }, label, 34, PopupKit::k_Dim);
        // The three marks lie on the same rectangle, so only one of them should be shown on a
        // space at a time; Both replaces the pair when the sides share it.
        MilOpsSpace marks;
        marks.USSR = AddMark(*space, "USSR", { 15, 60, 120, 90 }, PopupKit::k_USSR, "USSR", 24);
        marks.USA = AddMark(*space, "USA", { 15, 60, 120, 90 }, PopupKit::k_USA, "USA", 24);
        marks.Both = AddMark(*space, "Both", { 15, 60, 120, 90 }, PopupKit::k_Frame, "BOTH", 24);
        popup->m_milOpsSpaces.push_back(marks);
    }
    slot.SetActive(false);
    return popup;
}

DetailsPopup_SpaceRace* DetailsPopup_SpaceRace::Build(SceneObject& slot)
{
    auto* popup = slot.AddComponent<DetailsPopup_SpaceRace>();
    const PopupKit::Panel panel = AddDetailsPanel(slot, *popup, "Space Race", popup->m_USSR_Display,
                                                  popup->m_USA_Display, popup->m_ActionButton_Check);
    SceneObject& root = *panel.panel;
    static constexpr std::array<const char*, k_SpaceRaceSpaces> k_Standard {
        "Start",       "Earth Satellite",       "Animal in Space", "Man in Space", "Man in Earth Orbit",
        "Lunar Orbit", "Eagle/Bear Has Landed", "Space Shuttle",   "Space Station"
    };
    // Builds one whole track and appends its spaces to the given list in level order, so index j
    // is level j. Both tracks use the same rectangle and only one may be active at once.
    const auto track = [&](const char* name, const std::array<const char*, k_SpaceRaceSpaces>& labels,
                           std::vector<SpaceRaceSpace>& spaces) {
        SceneObject* box = PopupKit::AddBox(root, name, { 24, 84, 1152, 420 });
        for (int j = 0; j < k_SpaceRaceSpaces; ++j) {
            // Nine spaces at a step of 128 end at 8 * 128 + 120 = 1144, just inside the box's
            // 1152.
            const Rect rect { static_cast<float>(j) * 128, 0, 120, 410 };
            SceneObject* space = PopupKit::AddBox(*box, "Space" + std::to_string(j), rect);
            PopupKit::AddImage(*space, PopupKit::k_Well);
            PopupKit::AddText(*space, "Level", { 0, 0, 120, 44 }, std::to_string(j), 32, PopupKit::k_Dim);
            PopupKit::AddText(*space, "Name", { 4, 44, 112, 70 }, labels[static_cast<size_t>(j)], 16);
            SpaceRaceSpace marks;
            // Position marks overlap on one rectangle, as on the military operations spaces.
            marks.USSR = AddMark(*space, "USSR", { 10, 130, 100, 70 }, PopupKit::k_USSR, "USSR", 22);
            marks.USA = AddMark(*space, "USA", { 10, 130, 100, 70 }, PopupKit::k_USA, "USA", 22);
            marks.Both = AddMark(*space, "Both", { 10, 130, 100, 70 }, PopupKit::k_Frame, "BOTH", 22);
            marks.ActiveAbilityUSSR
                = AddMark(*space, "AbilityUSSR", { 10, 220, 100, 70 }, PopupKit::k_USSR, "USSR ability", 14);
            marks.ActiveAbilityUSA
                = AddMark(*space, "AbilityUSA", { 10, 300, 100, 70 }, PopupKit::k_USA, "USA ability", 14);
            // The used marks take the same rectangles as the ability marks, 220 down for the USSR
            // and 300 down for the USA, so each one belongs to the ability of its own side.
            marks.AbilityUsedUSSR = AddMark(*space, "UsedUSSR", { 10, 220, 100, 70 }, PopupKit::k_Dim, "USED", 18);
            marks.AbilityUsedUSA = AddMark(*space, "UsedUSA", { 10, 300, 100, 70 }, PopupKit::k_Dim, "USED", 18);
            spaces.push_back(marks);
        }
        return box;
    };
    popup->m_StandardTrack = track("StandardTrack", k_Standard, popup->m_spaceRaceSpaces);
    popup->m_AlternateTrack = track("AlternateTrack", k_Standard, popup->m_AlternateSpaceRaceSpaces);
    // The standard track stays active as the starting choice, and the alternate one is hidden
    // because it lies exactly over it.
    popup->m_AlternateTrack->SetActive(false);
    slot.SetActive(false);
    return popup;
}

DetailsPopup_TurnTrack* DetailsPopup_TurnTrack::Build(SceneObject& slot)
{
    auto* popup = slot.AddComponent<DetailsPopup_TurnTrack>();
    // This popup has no members for the side badges, so their handles end with this function while
    // the badges stay in the scene.
    SceneRef ussr;
    SceneRef usa;
    const PopupKit::Panel panel = AddDetailsPanel(slot, *popup, "Turn Track", ussr, usa, popup->m_ActionButton_Check);
    SceneObject& root = *panel.panel;
    // Turns count from 1 but the highlight lists from 0, so turn t has its marks at index t - 1.
    // Turn 10 ends at 24 + 9 * 86 + 80 = 878, short of the turn field at 900.
    for (int t = 1; t <= k_Turns; ++t) {
        const Rect rect { 24 + static_cast<float>(t - 1) * 86, 80, 80, 60 };
        platform::ui::Button* button
            = PopupKit::AddButton(root, "Turn" + std::to_string(t), rect, std::to_string(t), PopupKit::k_ButtonFace);
        // The button hands over the turn number itself, 1 to 10, and not a list index.
        platform::ui::WidgetKit::Bind(*button, *popup, &DetailsPopup_TurnTrack::ChangeTurnDisplay, t);
        // The current bar lies along the bottom edge of the button and the viewing bar along the
        // top, so one turn can carry both.
        popup->m_currentTurnHighlights.emplace_back(
            AddMark(*button->GetObject(), "Current", { 0, 52, 80, 8 }, PopupKit::k_RollFace, ""));
        popup->m_selectedTurnHighlights.emplace_back(
            AddMark(*button->GetObject(), "Viewing", { 0, 0, 80, 6 }, PopupKit::k_Ink, ""));
    }
    popup->m_currentTurnText = PopupKit::AddValueField(root, "CurrentTurn", { 900, 74, 130, 70 }, "TURN");
    popup->m_viewingTurnText = PopupKit::AddValueField(root, "ViewingTurn", { 1040, 74, 136, 70 }, "VIEWING");
    // Lays out one side's row and writes that side's members through the reference parameters. The
    // rows are 150 high at 150 and 306, which leaves the piles room from 462.
    const auto side
        = [&](const char* name, float y, Color face, auto& locators, auto& name7, auto& name8, auto& player) {
              SceneObject* row = PopupKit::AddBox(root, name, { 24, y, 1152, 150 });
              PopupKit::AddImage(*row, PopupKit::k_Well);
              SceneObject* band = PopupKit::AddBox(*row, "Side", { 0, 0, 150, 150 });
              PopupKit::AddImage(*band, face);
              player = PopupKit::AddText(*band, "Name", { 4, 0, 142, 150 }, "", 20);
              for (size_t i = 0; i < k_Places; ++i) {
                  // The object names run one ahead of the round: "Round1" is the headline place
                  // and "Round8" is action round 7.
                  SceneObject* place = PopupKit::AddBox(*row, "Round" + std::to_string(i + 1),
                                                        { 158 + static_cast<float>(i) * 110, 6, 104, 138 });
                  PopupKit::AddImage(*place, PopupKit::k_Panel);
                  // Only action rounds 7 and 8 get a canvas group, through which a place and the
                  // card on it can be faded as one. The index equals the round because the
                  // headline takes place 0.
                  if (i == 7)
                      name7 = place->AddComponent<platform::ui::CanvasGroup>();
                  if (i == 8)
                      name8 = place->AddComponent<platform::ui::CanvasGroup>();
                  locators[i] = PopupKit::AddCardPlace(*place, "Card", { 2, 2, 100, 134 }, false);
              }
          };
    // Place 0 is the headline, 1 to 8 the action rounds.
    side("USSR", 150, PopupKit::k_USSR, popup->m_cardLocatorListUSSR, popup->m_USSRAction7, popup->m_USSRAction8,
         popup->m_playerNameUSSR);
    side("USA", 306, PopupKit::k_USA, popup->m_cardLocatorListUSA, popup->m_USAAction7, popup->m_USAAction8,
         popup->m_playerNameUSA);
    const auto pile = [&](const char* name, float x, const char* caption) {
        return PopupKit::AddValueField(root, name, { x, 462, 170, 72 }, caption);
    };
    popup->m_drawPileCountText = pile("DrawPile", 24, "DRAW");
    popup->m_discardPileCountText = pile("DiscardPile", 204, "DISCARD");
    popup->m_removedPileCountText = pile("RemovedPile", 384, "REMOVED");
    slot.SetActive(false);
    return popup;
}

}

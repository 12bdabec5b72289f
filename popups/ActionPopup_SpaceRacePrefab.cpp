/*
 * Builds the space race popup's object tree under a given slot and stores a handle to each part
 * that changes later in the popup's fields. The popup is added to the slot first, then the panel,
 * two tracks made by the same helper, the result areas and the button row. Parts that exclude each
 * other are laid on the same rectangle, so showing one means keeping its counterpart inactive. The
 * slot is switched off at the end, so the finished popup starts hidden.
 */
#include "popups/ActionPopup_SpaceRace.h"

#include "motion/KelvorAnimationLocator.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;
using Rect = PopupKit::Rect;

namespace {

// Nine spaces with a gap of 5 must fit the 940 wide track: space 8 starts at 12 + 8 * 103 = 836
// and ends at 934. A wider space needs a wider track or a smaller gap.
constexpr float k_SpaceWidth = 98;
// The marks inside a space are stacked down to 154 + 24 = 178, so 180 leaves them just enough
// room.
constexpr float k_SpaceHeight = 180;
constexpr PopupKit::Color k_Both { 0.45f, 0.2f, 0.5f, 1 };
constexpr PopupKit::Color k_Ability { 0.62f, 0.44f, 0.08f, 1 };

// Makes a coloured box with a label filling it. The label's rectangle starts at 0, 0 because it is
// relative to the marker, not to the space. The marker starts inactive, so a new track shows no
// side and no ability until the display code switches marks on.
SceneObject* AddMarker(SceneObject& space, const std::string& name, Rect rect, const std::string& label,
                       PopupKit::Color face, float size = 18)
{
    SceneObject* marker = PopupKit::AddBox(space, name, rect);
    PopupKit::AddImage(*marker, face);
    PopupKit::AddText(*marker, "Text", { 0, 0, rect.width, rect.height }, label, size);
    marker->SetActive(false);
    return marker;
}

// One track: a row of spaces 0 to 8, each with its number, the side markers and the ability marks.
SceneObject* AddTrack(SceneObject& root, const std::string& name, const std::string& caption,
                      std::vector<SpaceRaceSpace>& spaces)
{
    // Both tracks get this same rectangle, so only one can be shown at a time. Its height is the
    // space plus 44 above it for the caption and 8 below, which ends the track at 80 + 232 = 312,
    // ten above the result areas.
    SceneObject* track = PopupKit::AddBox(root, name, { 236, 80, 940, k_SpaceHeight + 52 });
    PopupKit::AddImage(*track, PopupKit::k_Well);
    PopupKit::AddText(*track, "Caption", { 0, 4, 940, 30 }, caption, 22, PopupKit::k_Dim);
    for (int32_t j = 0; j < ActionPopup_SpaceRace::k_Spaces; ++j) {
        SceneObject* box
            = PopupKit::AddBox(*track, "Space" + std::to_string(j),
                               { 12 + static_cast<float>(j) * (k_SpaceWidth + 5), 44, k_SpaceWidth, k_SpaceHeight });
        PopupKit::AddImage(*box, PopupKit::k_ButtonFace);
        PopupKit::AddText(*box, "Number", { 0, 2, k_SpaceWidth, 34 }, std::to_string(j), 26);
        SpaceRaceSpace space;
        // The three position marks overlap near the top of the space. Two sides standing on the
        // same space therefore need the combined mark, as their own marks would cover each other.
        space.USSR = AddMarker(*box, "USSR", { 10, 38, 78, 40 }, "USSR", PopupKit::k_USSR);
        space.USA = AddMarker(*box, "USA", { 10, 38, 78, 40 }, "USA", PopupKit::k_USA);
        space.Both = AddMarker(*box, "Both", { 4, 38, 90, 40 }, "BOTH", k_Both);
        // Spaces 2, 4, 6 and 8 of both tracks give an ability to the side that reaches them first.
        if (j >= 2 && j % 2 == 0) {
            PopupKit::AddText(*box, "Ability", { 0, 84, k_SpaceWidth, 22 }, "ABILITY", 16, PopupKit::k_Dim);
            // The two ability marks share one rectangle as well, so a space can name one holder at
            // a time. On spaces without an ability these handles stay unset.
            space.ActiveAbilityUSSR
                = AddMarker(*box, "AbilityUSSR", { 4, 108, 90, 44 }, "USSR\nHAS IT", PopupKit::k_USSR, 16);
            space.ActiveAbilityUSA
                = AddMarker(*box, "AbilityUSA", { 4, 108, 90, 44 }, "USA\nHAS IT", PopupKit::k_USA, 16);
        }
        // Both tracks get the used marks on space 4, because this helper does not know which track
        // it builds. On the other spaces the two handles stay unset.
        if (j == ActionPopup_SpaceRace::k_CoupRerollSpace) {
            space.AbilityUsedUSSR = AddMarker(*box, "UsedUSSR", { 4, 154, 90, 24 }, "USED", k_Ability, 16);
            space.AbilityUsedUSA = AddMarker(*box, "UsedUSA", { 4, 154, 90, 24 }, "USED", k_Ability, 16);
        }
        // Spaces are appended in order to a vector that starts empty, so the index equals the
        // space number. Code that looks up a side's level relies on this.
        spaces.push_back(space);
    }
    return track;
}

}

ActionPopup_SpaceRace* ActionPopup_SpaceRace::Build(SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_SpaceRace>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    SceneObject& root = *panel.panel;
    panel.title->SetText(PopupKit::SpacedTitle("", "Space Race"));
    const PopupKit::SideBadges badges = PopupKit::AddSideBadges(panel, "USSR ATTEMPT", "USA ATTEMPT");
    popup->m_USSR_Display = badges.ussr;
    popup->m_USA_Display = badges.usa;

    popup->m_cardLocator = PopupKit::AddCardPlace(root, "Card", { 24, 84, 190, 266 });
    popup->m_StandardTrack = AddTrack(root, "StandardTrack", "SPACE RACE TRACK", popup->m_spaceRaceSpaces);
    popup->m_AlternateTrack
        = AddTrack(root, "AlternateTrack", "ALTERNATE SPACE RACE TRACK", popup->m_AlternateSpaceRaceSpaces);
    // The standard track stays active and the alternate one starts hidden, since they lie on top
    // of each other.
    popup->m_AlternateTrack->SetActive(false);

    // The result areas between the track and the button row.
    constexpr Rect k_Results { 236, 322, 460, 204 };
    SceneObject* dice = PopupKit::AddBox(root, "DieRoll", k_Results);
    PopupKit::AddImage(*dice, PopupKit::k_Well);
    // The die is 204 - 8 = 196 high and starts at 4, which leaves an equal margin above and below.
    popup->m_Results_DieRoll_Dice = DiceDisplay::Build(*dice, "Die", { 0, 4, k_Results.width, k_Results.height - 8 });
    dice->SetActive(false);
    popup->m_Results_DieRoll = dice;

    // Takes the same rectangle as the die, because an attempt shows either a roll or an automatic
    // success.
    SceneObject* automatic = PopupKit::AddBox(root, "AutoSuccess", k_Results);
    PopupKit::AddImage(*automatic, PopupKit::k_Well);
    PopupKit::AddText(*automatic, "Text", { 10, 0, k_Results.width - 20, k_Results.height }, "AUTOMATIC SUCCESS!", 34,
                      PopupKit::k_SuccessInk);
    automatic->SetActive(false);
    popup->m_Results_AutoSuccess = automatic;

    // Starts at 716, 20 to the right of the die area, and ends at 1176, level with the right edge
    // of the track.
    SceneObject* points
        = PopupKit::AddBox(root, "VictoryPoints", { 716, k_Results.y, k_Results.width, k_Results.height });
    PopupKit::AddImage(*points, PopupKit::k_Well);
    // Builds one side's points box, centred in the area: (460 - 300) / 2 = 80 and (204 - 140) / 2
    // = 32. It writes the number's text handle through the reference and returns the box, so one
    // call fills two fields of the popup. Both boxes are left active on the same spot; only their
    // parent is hidden here.
    const auto side = [&](const std::string& name, const std::string& caption, PopupKit::Color face,
                          platform::scene::Handle<platform::ui::Text>& text) {
        SceneObject* box = PopupKit::AddBox(*points, name, { 80, 32, 300, 140 });
        PopupKit::AddImage(*box, face);
        PopupKit::AddText(*box, "Caption", { 0, 8, 300, 36 }, caption, 24);
        text = PopupKit::AddText(*box, "Points", { 0, 44, 300, 90 }, "", 64);
        return box;
    };
    popup->m_Result_VP_Display_USSR = side("USSR", "USSR GAINS", PopupKit::k_USSR, popup->m_Result_VP_Text_USSR);
    popup->m_Result_VP_Display_USA = side("USA", "USA GAINS", PopupKit::k_USA, popup->m_Result_VP_Text_USA);
    points->SetActive(false);
    popup->m_Result_VP_Display = points;

    SceneObject* row = PopupKit::AddButtonRow(root);
    using EAction = PopupKit::EAction;
    popup->m_ActionButton_Cancel
        = PopupKit::AddRowActionButton(*row, *popup, EAction::Cancel, "Cancel", "Cancel", PopupKit::k_CancelFace);
    popup->m_ActionButton_DefconWarning
        = PopupKit::AddRowMark(*row, "DefconWarning", "DEFCON!", PopupKit::k_Warning, PopupKit::k_ButtonWidth, 28);
    popup->m_ActionButton_Roll
        = PopupKit::AddRowActionButton(*row, *popup, EAction::Roll, "Roll", "Roll Die", PopupKit::k_RollFace);
    popup->m_ActionButton_Check
        = PopupKit::AddRowActionButton(*row, *popup, EAction::Check, "Check", "OK", PopupKit::k_CommitFace);
    // Has to follow the creation of the buttons, as it works on the handles stored just above.
    popup->HidePopupButtons();
    slot.SetActive(false);
    return popup;
}

}

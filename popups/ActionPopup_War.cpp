/*
 * Builds and fills the popup for a war on one country, in two modes that share one panel. Build
 * makes the fixed widgets once; UpdateDisplay then reads the war record and lets its die result
 * pick the mode, ShowPreview before the roll or ShowResult after it. Both modes apply the same
 * rule, die plus modifier against the target, so the marks on the faces agree with the outcome
 * shown later. Points won wait in m_ResultVictoryPoints from ShowResult until OnActionButtonCheck
 * sends them off, and UpdateDisplay and Reset clear them.
 */
#include "popups/ActionPopup_War.h"

#include "board/Country.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "game/KelvorDrovik.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PopupKit.h"

#include <fmt/format.h>

#include <algorithm>

namespace popups {

using namespace platform;
using engine::records::EPlayer;
using engine::records::GameData::PlayerWarCountryState;
using Rect = PopupKit::Rect;

namespace {

// Flag places made for the causes of the modifier. A cause that finds no free place is not drawn,
// though it still counts in the modifier.
constexpr int k_CauseSlots = 6;
constexpr float k_Face = 64;

// A side's victory points: a plate in the side's colour with the points on it.
ui::Text* AddVictoryPoints(scene::SceneObject& parent, std::string name, Rect rect, ui::Color face)
{
    // Callers get the value text and reach the plate as its parent, so "Value" has to stay a
    // direct child of the plate.
    scene::SceneObject* plate = PopupKit::AddBox(parent, std::move(name), rect);
    PopupKit::AddImage(*plate, face);
    PopupKit::AddText(*plate, "Caption", { 0, 2, rect.width, 24 }, "VP", 20);
    return PopupKit::AddText(*plate, "Value", { 0, 24, rect.width, rect.height - 26 }, "", 34);
}

// A die face with the mark it carries before the roll: "FAIL" or "WIN" beneath it.
void AddFace(scene::SceneObject& parent, int face, ActionPopup_War& popup)
{
    // Faces stand 76 apart: face 1 starts at 8, face 6 starts at 388 and ends at 452, inside the
    // 476 wide preview box.
    const float x = 8 + static_cast<float>(face - 1) * (k_Face + 12);
    scene::SceneObject* die = PopupKit::AddBox(parent, "Face" + std::to_string(face), { x, 40, k_Face, k_Face });
    ui::Image* image = PopupKit::AddImage(*die, ui::Color::White());
    image->SetSprite(DiceDisplay::FaceSprite(face));
    // Both marks lie on the same spot; ShowPreview shows exactly one of them for each face.
    ui::Text* fail = PopupKit::AddText(parent, "Fail" + std::to_string(face), { x - 6, 108, k_Face + 12, 30 }, "FAIL",
                                       20, PopupKit::k_FailureInk);
    ui::Text* win = PopupKit::AddText(parent, "Win" + std::to_string(face), { x - 6, 108, k_Face + 12, 30 }, "WIN", 20,
                                      PopupKit::k_SuccessInk);
    // Face 1 goes to index 0 and face 6 to index 5, the offset ShowPreview uses as well.
    popup.m_FailureDiceLocators[static_cast<size_t>(face - 1)] = fail->GetObject();
    popup.m_SuccessDiceLocators[static_cast<size_t>(face - 1)] = win->GetObject();
}

}

// Fills the handles that the other methods write through, so it has to run before the first
// UpdateDisplay. The slot is left inactive at the end.
ActionPopup_War* ActionPopup_War::Build(scene::SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_War>();
    scene::SceneObject& root = popup->BuildPanel(slot, "BY USSR", "BY US");

    PopupKit::AddText(root, "CardCaption", { 24, 78, 200, 26 }, "CARD", 20, PopupKit::k_Dim);
    popup->m_cardLocator = PopupKit::AddCardPlace(root, "Card", { 34, 108, 180, 252 });

    popup->m_centerCountryLocator = PopupKit::AddCountryPlace(root, "Before", { 244, 78, 440, 150 }, "BEFORE THE WAR");
    popup->m_modifierText = PopupKit::AddValueField(root, "Modifier", { 244, 236, 215, 96 }, "DIE MODIFIER");
    popup->m_rollTargetText = PopupKit::AddValueField(root, "Target", { 469, 236, 215, 96 }, "TOTAL NEEDED");
    PopupKit::AddText(root, "CausesCaption", { 244, 338, 440, 26 }, "MODIFIED BY", 20, PopupKit::k_Dim);
    popup->m_AdjacentCountryLocators.Build(root, "Causes", { 244, 366, 440, 154 }, k_CauseSlots);

    scene::SceneObject* preview = PopupKit::AddBox(root, "Preview", { 700, 78, 476, 442 });
    PopupKit::AddImage(*preview, PopupKit::k_Well);
    PopupKit::AddText(*preview, "Caption", { 0, 8, 476, 28 }, "THE DIE DECIDES", 22, PopupKit::k_Dim);
    for (int face = 1; face <= 6; ++face)
        AddFace(*preview, face, *popup);
    popup->m_FailureChanceText
        = PopupKit::AddText(*preview, "FailureChance", { 8, 142, 226, 34 }, "", 26, PopupKit::k_FailureInk);
    popup->m_SuccessChanceText
        = PopupKit::AddText(*preview, "SuccessChance", { 242, 142, 226, 34 }, "", 26, PopupKit::k_SuccessInk);
    popup->m_rightCountryPreviewLocator
        = PopupKit::AddCountryPlace(*preview, "After", { 8, 184, 300, 150 }, "ON SUCCESS");
    popup->m_Preview_MilOpsText = PopupKit::AddValueField(*preview, "MilOps", { 318, 184, 150, 150 }, "MIL OPS");
    popup->m_Preview_VP_Text_USSR = AddVictoryPoints(*preview, "VP_USSR", { 8, 344, 460, 90 }, PopupKit::k_USSR);
    popup->m_Preview_VP_Display_USSR = popup->m_Preview_VP_Text_USSR->GetObject()->GetParent();
    // The plates of both sides cover the same rectangle, here and in the result box, so each
    // update sets the visibility of both and leaves at most one showing.
    popup->m_Preview_VP_Text_USA = AddVictoryPoints(*preview, "VP_USA", { 8, 344, 460, 90 }, PopupKit::k_USA);
    popup->m_Preview_VP_Display_USA = popup->m_Preview_VP_Text_USA->GetObject()->GetParent();
    popup->m_rightSidePreview = preview;

    // Takes exactly the rectangle of the preview box and starts hidden; UpdateDisplay shows one of
    // the two and hides the other.
    scene::SceneObject* result = PopupKit::AddBox(root, "Result", { 700, 78, 476, 442 });
    PopupKit::AddImage(*result, PopupKit::k_Well);
    popup->m_dieDisplay = DiceDisplay::Build(*result, "Die", { 0, 8, 238, 176 });
    popup->m_ResultInfluenceText
        = PopupKit::AddValueField(*result, "Influence", { 246, 8, 222, 84 }, "INFLUENCE GAINED");
    popup->m_ResultMilOpsText = PopupKit::AddValueField(*result, "MilOps", { 246, 100, 222, 84 }, "MIL OPS GAINED");
    popup->m_rightCountryResultLocator
        = PopupKit::AddCountryPlace(*result, "After", { 8, 192, 460, 144 }, "AFTER THE WAR");
    popup->m_Result_VP_Text_USSR = AddVictoryPoints(*result, "VP_USSR", { 8, 344, 460, 90 }, PopupKit::k_USSR);
    popup->m_Result_VP_Display_USSR = popup->m_Result_VP_Text_USSR->GetObject()->GetParent();
    popup->m_Result_VP_Text_USA = AddVictoryPoints(*result, "VP_USA", { 8, 344, 460, 90 }, PopupKit::k_USA);
    popup->m_Result_VP_Display_USA = popup->m_Result_VP_Text_USA->GetObject()->GetParent();
    popup->m_rightSideResult = result;
    result->SetActive(false);

    popup->m_buttons.Build(*PopupKit::AddButtonRow(root), *popup, "Roll Die");
    slot.SetActive(false);
    return popup;
}

// A need of 5 gives 400 / 6 = 66 for failure and 200 / 6 = 33 for success, so truncation can leave
// the sum at 99. Modifiers can push the need outside 1 to 6: a need of 0 gives -16 and 116, which
// the clamp turns into 0 and 100.
std::array<int32_t, 2> ActionPopup_War::Chances(int32_t need)
{
    return { std::clamp((need - 1) * 100 / 6, 0, 100), std::clamp((7 - need) * 100 / 6, 0, 100) };
}

// Fills the popup from the current war record. The controller is stored before anything else is
// shown because ShowResult and OnActionButtonCheck take it from m_KD.
void ActionPopup_War::UpdateDisplay(int32_t currentPlayerIndex, int32_t countryDefIndex, game::KelvorDrovik& controller)
{
    m_SelectedCountry = static_cast<uint16_t>(countryDefIndex);
    m_KD = &controller;
    // Cleared before the read, so that the early return below cannot leave the points of an
    // earlier war waiting for the acknowledge button.
    m_ResultVictoryPoints.Clear();
    engine::RecordBuffer buffer(k_maxDataSize);
    // A return of 0 counts as no record: the buffer is not read and the widgets keep what they
    // showed.
    if (engine::KelvorLib::GetGamePlayerWarCountryState(currentPlayerIndex, countryDefIndex, buffer.Data(),
                                                        buffer.Size())
        == 0)
        return;
    const auto war = buffer.Read<PlayerWarCountryState>();
    // A die result of 0 means that the die has not been rolled yet; every other value selects the
    // result mode.
    const bool bResult = war.war_die_result != 0;
    ShowPopupButtons(bResult, engine::KelvorLib::GetPendingDefconLevel(currentPlayerIndex) < 2);
    // The attacker comes from the record and may be the opponent of the local player; colours,
    // defender and victory-point plate all follow from this side.
    const EPlayer attacker = PopupTable::SideOf(&controller, war.war_player_index);
    const bool bAttackerUSA = attacker == EPlayer::US;
    // Both modes take the attacker's colours, so a preview never keeps the last war's.
    ShowSubject(bAttackerUSA, k_TitlePrefix);

    m_playedCard.Set(PopupTable::CreateCardCopy(&controller, war.war_source_card_id, m_cardLocator.Get()));
    ShowCountryCopy(m_countryBefore, m_centerCountryLocator.Get(), war.war_country_before_influence_ussr,
                    war.war_country_before_influence_usa);
    ShowCauses(war);

    // The three adjustments are shown as one sum, while ShowCauses tests them one by one.
    // Adjustments of 1 and -1 would give a modifier of 0 and still show their flags.
    const int32_t modifier = war.war_die_adjust_opponent_control + war.war_die_adjust_chinese_civil_war
        + war.war_die_adjust_adjacent_control;
    PopupKit::SetText(m_modifierText, PopupKit::Signed(modifier, false));
    // The target is shown as recorded, without the modifier. With a target of 4 and a modifier of
    // -1 the field reads 4, while the face marks are set for a need of 5.
    PopupKit::SetText(m_rollTargetText, std::to_string(war.war_success_roll_target));
    if (!bResult || attacker != PopupTable::LocalSide())
        PopupTable::PlaySound(&controller, game::SoundEffects::WarCard);

    PopupKit::SetShown(m_rightSidePreview.Get(), !bResult);
    PopupKit::SetShown(m_rightSideResult.Get(), bResult);
    if (bResult)
        ShowResult(war, modifier, bAttackerUSA);
    else
        ShowPreview(war, modifier, bAttackerUSA);
}

// Fills the flag places from the front: the war country itself for opponent control, then the
// Chinese Civil War, then the adjacent countries. With opponent control and two adjacent
// countries, places 0 to 2 are shown and the rest hidden.
void ActionPopup_War::ShowCauses(const PlayerWarCountryState& war)
{
    CountryFlags& flags = m_AdjacentCountryLocators;
    size_t slot = 0;
    if (war.war_die_adjust_opponent_control != 0 && slot < flags.Size())
        flags.Show(slot++, war.war_country_id);
    if (war.war_die_adjust_chinese_civil_war != 0 && slot < flags.Size())
        flags.Show(slot++, k_ChineseCivilWar);
    // The count comes from the record, so it is held between 0 and the array size before it limits
    // the index below.
    const auto count = static_cast<size_t>(
        std::clamp<int32_t>(war.war_adjacent_control_count, 0, static_cast<int32_t>(war.war_adjacent_control.size())));
    // Runs through all remaining places, not just the filled ones, because flags of an earlier war
    // would otherwise stay. A zero id hides its place and leaves a gap.
    for (size_t k = 0; slot < flags.Size(); ++slot, ++k) {
        if (k < count && war.war_adjacent_control[k] != 0)
            flags.Show(slot, war.war_adjacent_control[k]);
        else
            flags.Hide(slot);
    }
}

// One holder, m_countryAfter, serves both modes; the place passed in decides whether the copy
// belongs to the preview or the result box.
void ActionPopup_War::ShowCountryAfter(scene::SceneObject* place, const PlayerWarCountryState& war)
{
    ShowCountryCopy(m_countryAfter, place, war.war_country_after_influence_ussr, war.war_country_after_influence_usa);
}

void ActionPopup_War::ShowResult(const PlayerWarCountryState& war, int32_t modifier, bool bAttackerUSA)
{
    // A total equal to the target wins. With a target of 4 and a modifier of -1, a 4 makes 3 and
    // fails, and a 5 makes 4 and succeeds.
    const bool bFailure = war.war_die_result + modifier < war.war_success_roll_target;
    PopupTable::PlaySound(m_KD.Get(),
                          bFailure ? game::SoundEffects::DieRollFailure : game::SoundEffects::DieRollSuccess);
    if (DiceDisplay* die = m_dieDisplay.Get())
        die->DisplaySingle(war.war_die_result, bAttackerUSA, bFailure ? PopupKit::k_Failure : PopupKit::k_Success);
    // On success the influence gained is all that the defender, the side opposite the attacker,
    // held before the war; on failure it is 0.
    const int32_t defenderBefore
        = bAttackerUSA ? war.war_country_before_influence_ussr : war.war_country_before_influence_usa;
    PopupKit::SetText(m_ResultInfluenceText, std::to_string(bFailure ? 0 : defenderBefore));
    PopupKit::SetText(m_ResultMilOpsText, std::to_string(war.war_military_ops_gain));
    // A failure hides both plates, so the text left on them from an earlier war is not seen.
    PopupKit::SetShown(m_Result_VP_Display_USA.Get(), !bFailure && bAttackerUSA);
    PopupKit::SetShown(m_Result_VP_Display_USSR.Get(), !bFailure && !bAttackerUSA);
    if (!bFailure) {
        PopupKit::SetText(bAttackerUSA ? m_Result_VP_Text_USA : m_Result_VP_Text_USSR,
                          fmt::format("{:02}", war.war_victory_point_gain));
        // Only noted here; the points start to fly when the player acknowledges the result.
        m_ResultVictoryPoints.Set(war.war_victory_point_gain, bAttackerUSA);
    }
    ShowCountryAfter(m_rightCountryResultLocator.Get(), war);
}

void ActionPopup_War::ShowPreview(const PlayerWarCountryState& war, int32_t modifier, bool bAttackerUSA)
{
    // Moves the modifier to the other side of the comparison in ShowResult, which gives the lowest
    // face that wins. A target of 4 with a modifier of -1 needs 5: faces 1 to 4 are marked FAIL, 5
    // and 6 WIN.
    const int32_t need = war.war_success_roll_target - modifier;
    for (int32_t face = 1; face <= 6; ++face) {
        PopupKit::SetShown(m_FailureDiceLocators[static_cast<size_t>(face - 1)].Get(), face < need);
        PopupKit::SetShown(m_SuccessDiceLocators[static_cast<size_t>(face - 1)].Get(), face >= need);
    }
    const auto [failure, success] = Chances(need);
    PopupKit::SetText(m_FailureChanceText, "FAILURE " + std::to_string(failure) + "%");
    PopupKit::SetText(m_SuccessChanceText, "SUCCESS " + std::to_string(success) + "%");
    ShowCountryAfter(m_rightCountryPreviewLocator.Get(), war);
    PopupKit::SetText(m_Preview_MilOpsText, std::to_string(war.war_military_ops_gain));
    // The plate shows what a success would bring, so unlike in ShowResult it is visible whatever
    // the odds are.
    PopupKit::SetShown(m_Preview_VP_Display_USA.Get(), bAttackerUSA);
    PopupKit::SetShown(m_Preview_VP_Display_USSR.Get(), !bAttackerUSA);
    PopupKit::SetText(bAttackerUSA ? m_Preview_VP_Text_USA : m_Preview_VP_Text_USSR,
                      fmt::format("{:02}", war.war_victory_point_gain));
}

// Lets go of the displayed card copy only; the country copies and the waiting points are
// untouched.
void ActionPopup_War::ReturnCard()
{
    m_playedCard.Reset();
}

// Drops this class's own state first, then leaves the rest to the base class. Points not yet
// acknowledged are lost without flying.
void ActionPopup_War::Reset()
{
    ReturnCard();
    m_ResultVictoryPoints.Clear();
    CountryRollPopup::Reset();
}

void ActionPopup_War::OnActionButtonCheck()
{
    // Started before the popup closes, since the result plates are handed over as the places of
    // the points.
    m_ResultVictoryPoints.Fly(m_KD.Get(), m_Result_VP_Display_USSR.Get(), m_Result_VP_Display_USA.Get());
    PopupKit::Close(*this);
}

}

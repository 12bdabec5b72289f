/*
 * Builds the final scoring popup's widgets in code and later fills them from the engine's final
 * score state. Build creates a clickable row per region, a totals box and the Done button, keeps
 * handles to the widgets that change and leaves the slot inactive. UpdateDisplay writes through
 * those handles: it nets each region's points, adds the nets up per side and applies the China
 * card to the result. The two methods are tied by index, so row i has to describe the same region
 * as entry i of the engine's array. Throughout, a positive net belongs to the USA and a negative
 * one to the USSR.
 */
#include "popups/DetailsPopup_FinalScoring.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "game/KelvorDrovik.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetKit.h"
#include "popups/PopupKit.h"
#include "popups/PopupTable.h"

#include <algorithm>

namespace popups {

using engine::KelvorLib;
using platform::scene::Color;
using platform::scene::SceneObject;

namespace {

// The net points on their background: white on a side's colour, black on the neutral one.
void ShowNet(const platform::scene::Handle<platform::ui::Text>& text,
             const platform::scene::Handle<platform::ui::Image>& background, int32_t net,
             const DetailsPopup_FinalScoring& popup)
{
    // The sign of the net picks the background: 4 takes m_colorUSA, -4 takes m_colorUSSR and 0 the
    // neutral colour. Background and label are tested separately, so a row that lacks one still
    // updates the other.
    if (platform::ui::Image* image = background.Get())
        image->SetColor(net > 0 ? popup.m_colorUSA : net < 0 ? popup.m_colorUSSR : popup.m_colorNeutral);
    if (platform::ui::Text* label = text.Get()) {
        label->SetColor(net == 0 ? Color::Black() : Color::White());
        // The background already tells the side, so the label shows the magnitude: -4 reads "04"
        // and 0 reads "00".
        label->SetText(DetailsPopup_FinalScoring::Padded(net < 0 ? -net : net));
    }
}

}

std::string DetailsPopup_FinalScoring::Padded(int32_t amount)
{
    // 7 becomes "07" and 12 stays "12". A minus sign would count as a digit here (-5 stays "-5"),
    // which is why the callers pass amounts that are not negative.
    const std::string digits = std::to_string(amount);
    return digits.size() < 2 ? "0" + digits : digits;
}

void DetailsPopup_FinalScoring::UpdateDisplay(game::KelvorDrovik&)
{
    // A local side other than US, including no side at all, gets the USSR badge.
    const bool bUSA = PopupTable::LocalSide() == engine::records::EPlayer::US;
    PopupKit::SetShown(m_USA_Display.Get(), bUSA);
    PopupKit::SetShown(m_USSR_Display.Get(), !bUSA);

    engine::RecordBuffer buffer(k_maxDataSize);
    // A result of 0 means there is no state to read. The rows and totals then keep what they
    // showed before, while the side badge above is already up to date.
    if (KelvorLib::GetGameFinalScoreState(true, buffer.Data(), buffer.Size()) == 0)
        return;
    const auto score = buffer.Read<engine::records::GameData::GameFinalScoreState>();
    int32_t totalUSSR = 0;
    int32_t totalUSA = 0;
    for (size_t i = 0; i < k_Regions; ++i) {
        const auto& region = score.region[i];
        FinalScorePanel& row = m_scorePanels[i];
        if (hud::ScorePanel* bars = row.scorePanel.Get())
            bars->UpdateBarsNormal(region);
        // Both counts become signed before the subtraction, so a USSR lead comes out negative
        // whatever type the fields have. With 3 points for the USA and 7 for the USSR the net is
        // -4: the row shows "04" in the USSR colour and totalUSSR grows by 4. A side's total is
        // thus the sum of its net gains, not of its raw region points.
        const int32_t net = static_cast<int32_t>(region.region_victory_points_usa)
            - static_cast<int32_t>(region.region_victory_points_ussr);
        ShowNet(row.regionScore, row.background, net, *this);
        // An even region hides both icons.
        PopupKit::SetShown(row.iconUSA.Get(), net > 0);
        PopupKit::SetShown(row.iconUSSR.Get(), net < 0);
        (net > 0 ? totalUSA : totalUSSR) += net > 0 ? net : -net;
    }
    // The card's value is signed like a net: -1 is a point for the USSR, 1 a point for the USA,
    // and other values hide both boxes.
    PopupKit::SetShown(m_ChinaCardUSSR.Get(), score.china_card == -1);
    PopupKit::SetShown(m_ChinaCardUSA.Get(), score.china_card == 1);
    PopupKit::SetText(m_finalScoreUSSR, Padded(totalUSSR));
    PopupKit::SetText(m_finalScoreUSA, Padded(totalUSA));
    // The China card's point enters here and not in the side totals. With 12 for the USA, 9 for
    // the USSR and the card at -1, the totals read "12" and "09" and the result is 12 - 9 - 1 = 2,
    // shown as "02" in the USA colour.
    ShowNet(m_finalScore, m_finalScoreBackground, totalUSA - totalUSSR + score.china_card, *this);
}

DetailsPopup_FinalScoring* DetailsPopup_FinalScoring::Build(SceneObject& slot, game::KelvorDrovik& controller)
{
    auto* popup = slot.AddComponent<DetailsPopup_FinalScoring>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    panel.title->SetText(PopupKit::SpacedTitle("", "Final Scoring"));
    const PopupKit::SideBadges badges = PopupKit::AddSideBadges(panel, "USSR", "USA");
    popup->m_USSR_Display = badges.ussr;
    popup->m_USA_Display = badges.usa;
    popup->m_colorUSSR = PopupKit::k_USSR;
    popup->m_colorUSA = PopupKit::k_USA;
    // Set before the widgets below are made, because the score plates and the result box take it
    // as their starting colour.
    popup->m_colorNeutral = { 0.75f, 0.75f, 0.72f, 1 };
    SceneObject& root = *panel.panel;

    // The order is part of the data contract: UpdateDisplay fills row i from score.region[i], and
    // i + 1 is the number sent to the controller on a press. Moving a name here without the other
    // two would label a region with another region's points.
    static constexpr std::array<const char*, k_Regions> k_Names { "Europe",          "Asia",
                                                                  "Middle East",     "Africa",
                                                                  "Central America", "South America" };
    constexpr float k_RowHeight = 62;
    for (size_t i = 0; i < k_Regions; ++i) {
        // Rows are 62 high with a gap of 6, so their tops lie at 80, 148, 216 and so on to 420.
        const float y = 80 + static_cast<float>(i) * (k_RowHeight + 6);
        std::string objectName = std::string("Region_") + k_Names[i];
        // Object names get underscores for spaces, as in "Region_Middle_East"; the visible label
        // keeps the name as written.
        std::replace(objectName.begin(), objectName.end(), ' ', '_');
        // The whole row is the button. Its own label stays empty because the region name is added
        // below as a separate, left-aligned text.
        platform::ui::Button* press
            = PopupKit::AddButton(root, objectName, { 24, y, 780, k_RowHeight }, "", PopupKit::k_Well);
        SceneObject& row = *press->GetObject();
        // The scoring popup numbers the regions from 1, as the map's score panels do.
        platform::ui::WidgetKit::Bind(*press, controller,
                                      &game::KelvorDrovik::OnMapDetailsPopupFinalScoringRegionPressed,
                                      static_cast<int32_t>(i) + 1);
        PopupKit::AddText(row, "Name", { 12, 0, 220, k_RowHeight }, k_Names[i], 24, PopupKit::k_Ink,
                          platform::ui::EAlignment::MiddleLeft);
        SceneObject* bars = PopupKit::AddBox(row, "Bars", { 240, 12, 360, k_RowHeight - 24 });
        auto* scorePanel = bars->AddComponent<hud::ScorePanel>();
        // Makes one half-height bar as a horizontally filled image that starts empty. The box is
        // 38 high, so each bar is 19: the USSR bar lies at 0 and the USA bar at 19.
        const auto bar = [&](const char* name, float top, Color color) {
            SceneObject* box = PopupKit::AddBox(*bars, name, { 0, top, 360, (k_RowHeight - 24) / 2 });
            platform::ui::Image* image = PopupKit::AddImage(*box, color);
            image->SetType(platform::ui::Image::EType::Filled);
            image->SetFillMethod(platform::ui::Image::EFillMethod::Horizontal);
            image->SetFillAmount(0);
            return image;
        };
        scorePanel->m_ImageUSSR = bar("USSR", 0, PopupKit::k_USSR);
        scorePanel->m_ImageUSA = bar("USA", (k_RowHeight - 24) / 2, PopupKit::k_USA);
        scorePanel->m_KD = &controller;
        SceneObject* plate = PopupKit::AddBox(row, "Score", { 620, 6, 90, k_RowHeight - 12 });
        FinalScorePanel& panelRow = popup->m_scorePanels[i];
        // The neutral plate and "00" are placeholders until UpdateDisplay runs ShowNet on this
        // row.
        panelRow.background = PopupKit::AddImage(*plate, popup->m_colorNeutral);
        panelRow.regionScore = PopupKit::AddText(*plate, "Text", { 0, 0, 90, k_RowHeight - 12 }, "00", 30);
        panelRow.scorePanel = scorePanel;
        // Both icons share one rectangle and start hidden. They cannot overlap on screen, since
        // UpdateDisplay shows one for a positive net and the other for a negative net.
        const auto icon = [&](const char* name, Color face, const char* label) {
            SceneObject* box = PopupKit::AddBox(row, name, { 718, 10, 56, k_RowHeight - 20 });
            PopupKit::AddImage(*box, face);
            PopupKit::AddText(*box, "Text", { 0, 0, 56, k_RowHeight - 20 }, label, 16);
            box->SetActive(false);
            return box;
        };
        panelRow.iconUSSR = icon("IconUSSR", PopupKit::k_USSR, "USSR");
        panelRow.iconUSA = icon("IconUSA", PopupKit::k_USA, "USA");
    }
    SceneObject* totals = PopupKit::AddBox(root, "Totals", { 830, 80, 346, 400 });
    PopupKit::AddImage(*totals, PopupKit::k_Well);
    popup->m_finalScoreUSSR = PopupKit::AddValueField(*totals, "USSR", { 16, 16, 150, 110 }, "USSR");
    popup->m_finalScoreUSA = PopupKit::AddValueField(*totals, "USA", { 180, 16, 150, 110 }, "USA");
    // The x positions 16 and 180 repeat those of the two total fields, so each China box sits
    // below its side's total.
    const auto china = [&](const char* name, float x, Color face) {
        SceneObject* box = PopupKit::AddBox(*totals, name, { x, 140, 150, 44 });
        PopupKit::AddImage(*box, face);
        PopupKit::AddText(*box, "Text", { 0, 0, 150, 44 }, "CHINA +1", 20);
        box->SetActive(false);
        return box;
    };
    popup->m_ChinaCardUSSR = china("ChinaUSSR", 16, PopupKit::k_USSR);
    popup->m_ChinaCardUSA = china("ChinaUSA", 180, PopupKit::k_USA);
    PopupKit::AddText(*totals, "ResultCaption", { 16, 200, 314, 40 }, "FINAL RESULT", 22, PopupKit::k_Dim);
    SceneObject* result = PopupKit::AddBox(*totals, "Result", { 98, 244, 150, 130 });
    popup->m_finalScoreBackground = PopupKit::AddImage(*result, popup->m_colorNeutral);
    popup->m_finalScore = PopupKit::AddText(*result, "Text", { 0, 0, 150, 130 }, "00", 64);

    SceneObject* buttons = PopupKit::AddButtonRow(root);
    platform::ui::Button* done = PopupKit::AddButton(
        *buttons, "Done", { 0, 0, PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight }, "Done", PopupKit::k_CommitFace);
    PopupKit::AddLayoutSize(*done->GetObject(), PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight);
    platform::ui::WidgetKit::Bind(*done, controller, &game::KelvorDrovik::OnMapDetailsPopupFinalScoringDonePressed,
                                  static_cast<int32_t>(0));
    // The finished popup stays hidden until it is opened.
    slot.SetActive(false);
    return popup;
}

}

/*
 * Lays out the scene objects of the announcements in code. Each Build first has AnnounceKit::Build
 * create the popup, its animator and the shared banner, then adds its own labels and boxes to the
 * banner's panel and stores handles to the parts that change in the popup's fields. The setters
 * later write through those handles, so a part without a handle keeps its text for good. Each
 * Build ends by switching the slot off, and ActivatePopup switches it on again.
 */
#include "platform/ui/Image.h"
#include "popups/AnnouncePopups.h"
#include "popups/AnnounceTurnPictures.h"

namespace popups {

using platform::scene::SceneObject;
using platform::ui::EAlignment;
using Rect = PopupKit::Rect;

namespace {

// Horizontal middle of the panel, around which the DEFCON lamps are centred.
constexpr float k_Half = PopupKit::k_Width / 2;
// Default width of a side column. The end-of-turn layout uses it as is, while the new-turn layout
// passes a narrower or wider one worked out from the space left.
constexpr float k_Column = 520;

// A caption over a large value in a well; returns the value's text.
platform::ui::Text* AddValue(SceneObject& parent, std::string name, Rect rect, std::string caption)
{
    return PopupKit::AddValueField(parent, std::move(name), rect, std::move(caption));
}

// A coloured plate with a line of text, hidden.
SceneObject* AddNotice(SceneObject& parent, std::string name, Rect rect, PopupKit::Color face, std::string text,
                       TextHandle* label = nullptr, float size = 22)
{
    // Positions are relative to the parent box, so the text starts at 0 here wherever the plate
    // lies. The 16 taken off its width leaves 8 on either side.
    SceneObject* box = PopupKit::AddBox(parent, std::move(name), rect);
    PopupKit::AddImage(*box, face);
    platform::ui::Text* written
        = PopupKit::AddText(*box, "Text", { 8, 0, rect.width - 16, rect.height }, std::move(text), size);
    // Callers pass a label when a setter will change the text later; notices with a fixed text
    // leave it null and are just shown or hidden.
    if (label != nullptr)
        *label = written;
    // Hidden from the start, so a notice can't appear before a setter has decided on it.
    box->SetActive(false);
    return box;
}

// One side's column of the turn and end-of-turn announcements, titled by the side.
SceneObject* AddSideColumn(SceneObject& panel, const char* name, float x, PopupKit::Color face, const char* title,
                           float width = k_Column)
{
    // Starts at 84, below the 70-high title band of the banner, and ends at 294. Callers place
    // their content under the column's own 36-high side band.
    SceneObject* column = PopupKit::AddBox(panel, name, { x, 84, width, 210 });
    PopupKit::AddImage(*column, PopupKit::k_Well);
    SceneObject* band = PopupKit::AddBox(*column, "Side", { 0, 0, width, 36 });
    PopupKit::AddImage(*band, face);
    PopupKit::AddText(*band, "Text", { 0, 0, width, 36 }, title, 24);
    return column;
}

}

AnnouncePopup_Turn* AnnouncePopup_Turn::Build(SceneObject& slot)
{
    auto* popup = AnnounceKit::Build<AnnouncePopup_Turn>(slot, "N E W  T U R N");
    // AnnounceKit::Build has just set this handle to the new panel, so it can be dereferenced
    // without a test.
    SceneObject& panel = *popup->m_announceBase.Get();
    constexpr float k_Picture = AnnounceTurnPictures::k_Size;
    SceneObject* picture = PopupKit::AddBox(panel, "Picture", { 24, 84, k_Picture, k_Picture });
    popup->m_turnImage = PopupKit::AddImage(*picture, platform::ui::Color::White());
    // The order has to be that of the turns, because SetTurnNumber picks the sprite at index t -
    // 1.
    for (const platform::ui::Sprite& sprite : AnnounceTurnPictures::Sprites())
        popup->m_turnSprites.push_back(sprite);
    // The layout runs from left to right: a margin of 24, the picture, a gap of 16, the turn
    // number 120 wide, a gap of 20, then the two sides. A different picture size moves all that
    // follows.
    constexpr float k_TurnX = 24 + k_Picture + 16;
    popup->m_turnText = AddValue(panel, "Turn", { k_TurnX, 84, 120, 120 }, "TURN");
    popup->m_WarText = PopupKit::AddText(panel, "War", { k_TurnX, 210, 120, 40 }, "", 26);
    popup->m_CardsAddedBase
        = AddNotice(panel, "CardsAdded", { 24, 320, 560, 48 }, PopupKit::k_RollFace, "", &popup->m_CardsAddedText);
    constexpr float k_SideX = k_TurnX + 120 + 20;
    // Halves what remains right of the turn number after a right margin of 24 and a gap of 10
    // between the columns.
    constexpr float k_SideWidth = (PopupKit::k_Width - k_SideX - 24 - 10) / 2;
    // Builds one side and writes its handles straight into the popup fields passed by reference.
    // Cards and rounds have the same type, so swapping them in a call would compile and put the
    // texts on the wrong lines.
    const auto side = [&](const char* name, float x, PopupKit::Color face, const char* title, TextHandle& cards,
                          TextHandle& rounds, SceneHandle& extra) {
        SceneObject* column = AddSideColumn(panel, name, x, face, title, k_SideWidth);
        const float width = k_SideWidth - 32;
        cards = PopupKit::AddText(*column, "Cards", { 16, 48, width, 40 }, "", 26, PopupKit::k_Ink,
                                  EAlignment::MiddleLeft);
        rounds = PopupKit::AddText(*column, "Rounds", { 16, 96, width, 40 }, "", 26, PopupKit::k_Ink,
                                   EAlignment::MiddleLeft);
        extra = AddNotice(*column, "ExtraRound", { 16, 148, width, 44 }, PopupKit::k_CommitFace,
                          "Space Race: extra Action Round");
    };
    side("USSR", k_SideX, PopupKit::k_USSR, "USSR", popup->m_USSRCardsDrawn, popup->m_USSRActionRounds,
         popup->m_USSRSpaceRaceExtraAction);
    side("USA", k_SideX + k_SideWidth + 10, PopupKit::k_USA, "USA", popup->m_USACardsDrawn, popup->m_USAActionRounds,
         popup->m_USASpaceRaceExtraAction);
    slot.SetActive(false);
    return popup;
}

AnnouncePopup_Round* AnnouncePopup_Round::Build(SceneObject& slot, bool bUSA)
{
    auto* popup = AnnounceKit::Build<AnnouncePopup_Round>(
        slot, bUSA ? "U S A  A C T I O N  R O U N D" : "U S S R  A C T I O N  R O U N D");
    SceneObject& panel = *popup->m_announceBase.Get();
    // AddFrame painted the band in the common frame colour; here it takes the colour of the side.
    // The lookup relies on the name "Band" given there, and if it finds nothing the band's colour
    // simply stays.
    if (auto* band = panel.Find("Band"))
        band->GetComponent<platform::ui::Image>()->SetColor(bUSA ? PopupKit::k_USA : PopupKit::k_USSR);
    popup->m_turnText = AddValue(panel, "Turn", { 24, 84, 120, 110 }, "TURN");
    popup->m_roundText = AddValue(panel, "Round", { 156, 84, 120, 110 }, "ROUND");
    popup->m_roundsRemainingText = PopupKit::AddText(panel, "RoundsRemaining", { 24, 200, 400, 40 }, "", 26);
    popup->m_milOpsText = AddValue(panel, "MilOps", { 300, 84, 150, 110 }, "MIL OPS");
    popup->m_milOpsNeededText = AddValue(panel, "MilOpsNeeded", { 462, 84, 150, 110 }, "OPS NEEDED");
    popup->m_spaceRaceIcon
        = AddNotice(panel, "SpaceRaceRound", { 24, 248, 400, 40 }, PopupKit::k_CommitFace, "Space Race Round");

    // Must follow the order of EIcon, since the same index picks the name here and the handle in
    // m_CardIcons. A missing entry at the end would compile and leave a null name. Each string
    // serves as object name and as visible label.
    static constexpr std::array<const char*, IconCount> k_IconNames { "Missile Envy",
                                                                      "Kremlin Flu",
                                                                      "Trap",
                                                                      "Cuban Missile Crisis",
                                                                      "Red Scare/Purge",
                                                                      "Containment",
                                                                      "Brezhnev Doctrine",
                                                                      "Vietnam Revolts",
                                                                      "We Will Bury You",
                                                                      "Nuclear Subs",
                                                                      "Flower Power",
                                                                      "Yuri and Samantha",
                                                                      "NORAD" };
    SceneObject* icons = PopupKit::AddBox(panel, "Effects", { 640, 84, 536, 210 });
    // Fills rows of three, with steps of 180 across and 42 down. Icon 7 lands in column 1, row 2,
    // at 180, 84. The thirteenth, index 12, starts the fifth row at 168 and ends at 204, inside
    // the 210-high box; another row would not fit.
    for (size_t i = 0; i < IconCount; ++i) {
        const float x = static_cast<float>(i % 3) * 180;
        const float y = static_cast<float>(i / 3) * 42;
        popup->m_CardIcons[i]
            = AddNotice(*icons, k_IconNames[i], { x, y, 172, 36 }, PopupKit::k_ButtonFace, k_IconNames[i], nullptr, 14);
    }
    // The three notices lie on the same spot, which works because SetScoreCardCount shows at most
    // one of them.
    const Rect notice { 24, 300, 860, 44 };
    popup->m_ScoreCardCountGeneral = AddNotice(panel, "ScoreCardsGeneral", notice, PopupKit::k_ButtonFace, "",
                                               &popup->m_ScoreCardCountTextGeneralText);
    popup->m_ScoreCardCountWarning = AddNotice(panel, "ScoreCardsWarning", notice, PopupKit::k_RollFace, "",
                                               &popup->m_ScoreCardCountTextWarningText);
    // No label is passed: the critical text names no count, so SetScoreCardCount has nothing to
    // write into it.
    popup->m_ScoreCardCountCritical = AddNotice(panel, "ScoreCardsCritical", notice, PopupKit::k_Warning,
                                                "Score Cards in Hand: Game LOSS at End of TURN!");
    slot.SetActive(false);
    return popup;
}

AnnouncePopup_Headline* AnnouncePopup_Headline::Build(SceneObject& slot)
{
    auto* popup = AnnounceKit::Build<AnnouncePopup_Headline>(slot, "H E A D L I N E  P H A S E");
    SceneObject& panel = *popup->m_announceBase.Get();
    PopupKit::AddText(panel, "Message", { 24, 84, PopupKit::k_Width - 48, 60 }, "Choose a card to Headline this turn",
                      30);
    // Read from top to bottom, the three lines form one sentence: the player, "sees the Headline
    // of", the opponent. SetHeadlineData fills in the two names and shows the box when there is a
    // space race lead; until then it stays hidden.
    SceneObject* box = PopupKit::AddBox(panel, "SpaceRace", { 150, 160, 900, 140 });
    PopupKit::AddImage(*box, PopupKit::k_Well);
    popup->m_SpaceRacePlayer = PopupKit::AddText(*box, "Player", { 16, 10, 868, 56 }, "", 30);
    PopupKit::AddText(*box, "Caption", { 16, 66, 868, 30 }, "sees the Headline of", 22, PopupKit::k_Dim);
    popup->m_SpaceRaceOpp = PopupKit::AddText(*box, "Opponent", { 16, 96, 868, 40 }, "", 26);
    popup->m_SpaceRaceBase = box;
    box->SetActive(false);
    slot.SetActive(false);
    return popup;
}

AnnouncePopup_EndTurn* AnnouncePopup_EndTurn::Build(SceneObject& slot)
{
    auto* popup = AnnounceKit::Build<AnnouncePopup_EndTurn>(slot, "E N D  O F  T U R N");
    SceneObject& panel = *popup->m_announceBase.Get();
    // As in the new-turn layout, the handles go into the fields passed by reference, and all three
    // value labels share a type, so their order in the calls matters. The name doubles as the
    // column's title.
    const auto side = [&](const char* name, float x, PopupKit::Color face, TextHandle& ops, TextHandle& defcon,
                          TextHandle& lost, SceneHandle& space) {
        SceneObject* column = AddSideColumn(panel, name, x, face, name);
        // Three fields of 160 with gaps of 8 fill the column: they start at 12, 180 and 348, and
        // the last ends at 508, which leaves 12 of the 520 free on the right.
        ops = AddValue(*column, "MilOps", { 12, 44, 160, 100 }, "MIL OPS");
        defcon = AddValue(*column, "DEFCON", { 180, 44, 160, 100 }, "DEFCON");
        lost = AddValue(*column, "PointsLost", { 348, 44, 160, 100 }, "VP LOST");
        space = AddNotice(*column, "SpaceRace", { 12, 156, k_Column - 24, 40 }, PopupKit::k_CommitFace,
                          "Space Race: extra Action Round");
    };
    // The columns start at 24 and 554, and the marker follows at 1084, so widening k_Column shifts
    // both the second column and the marker.
    side("USSR", 24, PopupKit::k_USSR, popup->m_USSR_MilOps, popup->m_USSR_DEFCON, popup->m_USSR_PointsLost,
         popup->m_USSRSpaceRace);
    side("USA", 24 + k_Column + 10, PopupKit::k_USA, popup->m_USA_MilOps, popup->m_USA_DEFCON, popup->m_USA_PointsLost,
         popup->m_USASpaceRace);
    // The net loss, as a victory-point marker that flies to the counter.
    SceneObject* marker = PopupKit::AddBox(panel, "VictoryPoints", { 24 + 2 * k_Column + 20, 150, 90, 64 });
    // The marker component needs the base and text handles of both tokens before SetEndTurnData
    // calls SetVictoryPoints on it.
    auto* points = marker->AddComponent<board::MarkerVictoryPoints>();
    // Both tokens cover the whole marker area and start hidden, one lying over the other.
    const auto token
        = [&](const char* name, PopupKit::Color face, platform::scene::Handle<SceneObject>& base, TextHandle& text) {
              SceneObject* box = PopupKit::AddBox(*marker, name, { 0, 0, 90, 64 });
              PopupKit::AddImage(*box, face);
              text = PopupKit::AddText(*box, "Text", { 0, 0, 90, 64 }, "", 32);
              box->SetActive(false);
              base = box;
          };
    token("USSR", PopupKit::k_USSR, points->m_VictoryPointsBase_USSR, points->m_VictoryPointsText_USSR);
    token("US", PopupKit::k_USA, points->m_VictoryPointsBase_US, points->m_VictoryPointsText_US);
    // SetEndTurnData and BeforeFadeOut reach the marker through this handle; with an empty one
    // they would skip the display and the flight.
    popup->m_CombinedVictoryPoints = points;
    slot.SetActive(false);
    return popup;
}

AnnouncePopup_Defcon* AnnouncePopup_Defcon::Build(SceneObject& slot)
{
    auto* popup = AnnounceKit::Build<AnnouncePopup_Defcon>(slot, "D E F C O N  C H A N G E");
    SceneObject& panel = *popup->m_announceBase.Get();
    // The popup has five handles, so the lamp table must not hold more than five colours.
    for (size_t i = 0; i < PopupKit::k_DefconLamps.size(); ++i) {
        const std::string level = std::to_string(i + 1);
        // Five cells of 150 make 750, so the row starts 375 left of the middle. Cell 2 begins 75
        // left of it, and with the inset of 5 its 140-wide box reaches 70 to either side, exactly
        // centred.
        const float x = k_Half - 2.5f * 150 + static_cast<float>(i) * 150;
        SceneObject* unlit = PopupKit::AddBox(panel, "Level" + level, { x + 5, 110, 140, 140 });
        PopupKit::AddImage(*unlit, PopupKit::k_Well);
        PopupKit::AddText(*unlit, "Text", { 0, 0, 140, 140 }, level, 60, PopupKit::k_Dim);
        // The lit lamp is a child that covers its unlit box completely. SetDefconValues can
        // therefore switch the lit one alone, and the dimmed number shows again when it goes off.
        SceneObject* lit = PopupKit::AddBox(*unlit, "Active", { 0, 0, 140, 140 });
        PopupKit::AddImage(*lit, PopupKit::k_DefconLamps[i]);
        PopupKit::AddText(*lit, "Text", { 0, 0, 140, 140 }, level, 72);
        lit->SetActive(false);
        popup->m_defconActiveObjects[i] = lit;
    }
    PopupKit::AddText(panel, "Caption", { 24, 270, PopupKit::k_Width - 48, 40 }, "The DEFCON level has changed", 26);
    slot.SetActive(false);
    return popup;
}

AnnouncePopup_Reshuffle* AnnouncePopup_Reshuffle::Build(SceneObject& slot)
{
    // This announcement takes no data: its text is fixed and its behaviour comes entirely from
    // AnnouncePopup, so no further handles are stored.
    auto* popup = AnnounceKit::Build<AnnouncePopup_Reshuffle>(slot, "R E S H U F F L E");
    PopupKit::AddText(*popup->m_announceBase.Get(), "Message", { 24, 120, PopupKit::k_Width - 48, 120 },
                      "The discard pile is shuffled into the draw pile", 32);
    slot.SetActive(false);
    return popup;
}

}

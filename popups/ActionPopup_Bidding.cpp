/*
 * Runs the popup in which a player bids influence for a side and later sees how the bids came out.
 * Build makes an input panel and a results panel in the same place; UpdateDisplay shows the first
 * and UpdateDisplayResults the second. An arrow press steps m_value at once and sets a state that
 * Update turns into repeats until the release. The check button sends the bid if the input panel
 * is active, and closes the popup either way. Ids given to SetResultPlayerIDs serve one call of
 * UpdateDisplayResults, which clears them.
 */
#include "popups/ActionPopup_Bidding.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/SelectionHint.h"
#include "game/GameOptions.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "popups/HoldButton.h"
#include "popups/PopupKit.h"
#include "popups/PopupTable.h"

#include <algorithm>

namespace popups {

using namespace platform;
using engine::records::SelectionHint;
using Rect = PopupKit::Rect;

namespace {

// The side value of a bid that means USSR; any other value is treated as USA.
constexpr int32_t k_SideUSSR = 1;

// A flat sprite that carries the side's colour itself. The images that show it are built white, so
// swapping the sprite is enough to change sides.
ui::Sprite SideSprite(ui::Color colour, const char* name)
{
    return ui::Sprite::Whole(std::make_shared<ui::Bitmap>(8, 8, colour), name);
}

// Uses a HoldButton because repeating needs to know both when the press begins and when it ends,
// which a click does not tell.
HoldButton* AddArrow(scene::SceneObject& parent, std::string name, Rect rect, std::string label)
{
    scene::SceneObject* object = PopupKit::AddBox(parent, "Button_" + name, rect);
    ui::Image* face = PopupKit::AddImage(*object, PopupKit::k_ButtonFace, true);
    PopupKit::AddText(*object, "Text", { 0, 0, rect.width, rect.height }, std::move(label), 40);
    auto* arrow = object->AddComponent<HoldButton>();
    arrow->SetTargetGraphic(face);
    return arrow;
}

// A row of the results: a caption and a value.
ui::Text* AddResultLine(scene::SceneObject& parent, std::string name, float y, std::string caption)
{
    // The caption is right-aligned and ends at 560, the value starts at 580, so the rows line up
    // around a gap of 20. Only the value is returned, since the caption stays as built.
    PopupKit::AddText(parent, name + "Caption", { 0, y, 560, 40 }, std::move(caption), 26, PopupKit::k_Dim,
                      ui::EAlignment::MiddleRight);
    return PopupKit::AddText(parent, name, { 580, y, 572, 40 }, "", 30, PopupKit::k_Ink, ui::EAlignment::MiddleLeft);
}

}

ActionPopup_Bidding* ActionPopup_Bidding::Build(scene::SceneObject& slot)
{
    auto* popup = slot.AddComponent<ActionPopup_Bidding>();
    const PopupKit::Panel panel = PopupKit::AddPanel(slot);
    panel.title->SetText(PopupKit::SpacedTitle("", "Bid for sides"));
    scene::SceneObject& root = *panel.panel;
    popup->m_spriteUSSR = SideSprite(PopupKit::k_USSR, "SideUSSR");
    popup->m_spriteUSA = SideSprite(PopupKit::k_USA, "SideUSA");

    scene::SceneObject* input = PopupKit::AddBox(root, "Input", { 24, 78, 1152, 442 });
    PopupKit::AddText(
        *input, "Explanation", { 40, 0, 1072, 100 },
        "Choose the side you want and the extra influence you offer for it. The higher bid takes its side; "
        "the other player receives the bid as extra influence.",
        26);
    PopupKit::AddText(*input, "SideCaption", { 120, 130, 400, 40 }, "SIDE WANTED", 24, PopupKit::k_Dim);
    scene::SceneObject* side = PopupKit::AddBox(*input, "Toggle_Side", { 170, 180, 300, 120 });
    ui::Image* sideFace = PopupKit::AddImage(*side, PopupKit::k_USSR, true);
    ui::Text* sideText = PopupKit::AddText(*side, "Text", { 0, 0, 300, 120 }, "USSR", 48);
    auto* toggle = side->AddComponent<ui::Toggle>();
    toggle->SetTargetGraphic(sideFace);
    // Off stands for USSR, which matches the face colour and text given just above. The listener
    // below only runs on later changes, so these three must agree from the start.
    toggle->SetIsOnWithoutNotify(false);
    toggle->OnValueChanged.Add(
        [face = scene::Handle<ui::Image>(sideFace), text = scene::Handle<ui::Text>(sideText)](bool bUSA) {
            if (ui::Image* alive = face.Get())
                alive->SetColor(bUSA ? PopupKit::k_USA : PopupKit::k_USSR);
            PopupKit::SetText(text, bUSA ? "USA" : "USSR");
        });
    PopupKit::AddText(*input, "SideHint", { 120, 306, 400, 30 }, "tap to change", 20, PopupKit::k_Dim);
    popup->m_toggleUSA = toggle;

    PopupKit::AddText(*input, "BidCaption", { 640, 130, 400, 40 }, "EXTRA INFLUENCE OFFERED", 24, PopupKit::k_Dim);
    scene::SceneObject* number = PopupKit::AddBox(*input, "Bid", { 760, 180, 160, 120 });
    PopupKit::AddImage(*number, PopupKit::k_Well);
    popup->m_numberText = PopupKit::AddText(*number, "Text", { 0, 0, 160, 120 }, "0", 64);
    popup->m_downArrow = AddArrow(*input, "Down", { 660, 200, 90, 80 }, "-");
    popup->m_upArrow = AddArrow(*input, "Up", { 930, 200, 90, 80 }, "+");
    // The arrows' listeners capture this handle and test it first, so a press or release that
    // comes after the popup is gone does nothing.
    const scene::Handle<ActionPopup_Bidding> self(popup);
    popup->m_downArrow->OnPress.Add([self] {
        if (self)
            self->OnDownArrowPress();
    });
    popup->m_upArrow->OnPress.Add([self] {
        if (self)
            self->OnUpArrowPress();
    });
    // Both arrows share one release handler, because a release ends repeating in either direction.
    for (HoldButton* arrow : { popup->m_downArrow.Get(), popup->m_upArrow.Get() })
        arrow->OnRelease.Add([self] {
            if (self)
                self->OnArrowRelease();
        });
    popup->m_baseNodeAction = input;

    // Takes the same rect as the input panel, so the two must not be shown together.
    scene::SceneObject* results = PopupKit::AddBox(root, "Results", { 24, 78, 1152, 442 });
    PopupKit::AddImage(*results, PopupKit::k_Well);
    // The handles come in by reference, so one row builder fills the members of either player.
    const auto addPlayer = [&](const char* name, float y, scene::Handle<ui::Text>& nameText,
                               scene::Handle<ui::Text>& bidText, scene::Handle<ui::Image>& sideImage) {
        scene::SceneObject* row = PopupKit::AddBox(*results, name, { 60, y, 1032, 56 });
        nameText
            = PopupKit::AddText(*row, "Name", { 0, 0, 560, 56 }, "", 30, PopupKit::k_Ink, ui::EAlignment::MiddleLeft);
        PopupKit::AddText(*row, "BidCaption", { 560, 0, 180, 56 }, "BIDS", 24, PopupKit::k_Dim);
        bidText = PopupKit::AddText(*row, "Bid", { 740, 0, 100, 56 }, "", 34);
        PopupKit::AddText(*row, "ForCaption", { 840, 0, 90, 56 }, "FOR", 24, PopupKit::k_Dim);
        scene::SceneObject* side = PopupKit::AddBox(*row, "Side", { 930, 6, 100, 44 });
        sideImage = PopupKit::AddImage(*side, ui::Color::White());
        // ShowSide finds this child by the name "Text", so the name must stay the same in both
        // places.
        PopupKit::AddText(*side, "Text", { 0, 0, 100, 44 }, "", 24);
    };
    addPlayer("Player1", 16, popup->m_player1Name, popup->m_player1Bid, popup->m_player1SideImage);
    addPlayer("Player2", 80, popup->m_player2Name, popup->m_player2Bid, popup->m_player2SideImage);
    popup->m_winnerName = AddResultLine(*results, "Winner", 170, "SIDE GOES TO");
    popup->m_loserName = AddResultLine(*results, "Loser", 220, "EXTRA INFLUENCE FOR");
    popup->m_loserInfluence = AddResultLine(*results, "LoserInfluence", 270, "EXTRA INFLUENCE");
    PopupKit::AddText(*results, "LocalCaption", { 0, 340, 560, 60 }, "YOU PLAY", 30, PopupKit::k_Dim,
                      ui::EAlignment::MiddleRight);
    scene::SceneObject* local = PopupKit::AddBox(*results, "LocalSide", { 580, 340, 200, 60 });
    popup->m_localPlayerSideImage = PopupKit::AddImage(*local, ui::Color::White());
    popup->m_localPlayerSideText = PopupKit::AddText(*local, "Text", { 0, 0, 200, 60 }, "", 36);
    popup->m_baseNodeResults = results;
    // The popup starts in its input state, with the slot itself hidden until ActivatePopup.
    results->SetActive(false);

    scene::SceneObject* row = PopupKit::AddButtonRow(root);
    popup->m_ActionButton_Check = PopupKit::AddActionButton(*row, *popup, PopupKit::EAction::Check, "Check",
                                                            { 0, 0, PopupKit::k_ButtonWidth, PopupKit::k_ButtonHeight },
                                                            "Send Bid", PopupKit::k_CommitFace);
    popup->HidePopupButtons();
    slot.SetActive(false);
    return popup;
}

// Packs side and amount into one number, with the sign telling the side. A bid of 3 becomes 4 for
// USA and -4 for USSR, the latter cast to 0xFFFFFFFC. A bid of 0 becomes 1 or -1, so even an empty
// bid still names its side.
uint32_t ActionPopup_Bidding::BidDatum(int32_t bid, bool bForUSA)
{
    return static_cast<uint32_t>(bForUSA ? bid + 1 : ~bid);
}

void ActionPopup_Bidding::UpdateDisplay()
{
    PopupKit::SetShown(m_baseNodeAction.Get(), true);
    PopupKit::SetShown(m_baseNodeResults.Get(), false);
    // Amount and arrow states start afresh for each bid. The side toggle is not touched, so the
    // last choice stays.
    m_value = 0;
    m_isPressingDown = 0;
    m_isPressingUp = 0;
    m_currentTimer = 0;
    // UpdateDisplayResults changes this label to "OK", so it has to be put back for a new bid.
    if (ui::Button* check = m_ActionButton_Check.Get())
        if (ui::Text* label = PopupKit::ButtonLabel(*check))
            label->SetText("Send Bid");
    UpdateCount();
}

// Call this before UpdateDisplayResults. Two zeros count as no ids, and the local player is then
// matched by name.
void ActionPopup_Bidding::SetResultPlayerIDs(int32_t player1ID, int32_t player2ID)
{
    m_player1ID = player1ID;
    m_player2ID = player2ID;
}

void ActionPopup_Bidding::UpdateDisplayResults(const std::string& player1Name, const std::string& player2Name,
                                               int32_t player1Bid, int32_t player2Bid, int32_t player1BidSide,
                                               int32_t player2BidSide, int32_t tieBreaker)
{
    PopupKit::SetShown(m_baseNodeAction.Get(), false);
    PopupKit::SetShown(m_baseNodeResults.Get(), true);
    if (ui::Button* check = m_ActionButton_Check.Get())
        if (ui::Text* label = PopupKit::ButtonLabel(*check))
            label->SetText("OK");
    // Names are the players' own: escaped, they show as typed and never open a tag.
    PopupKit::SetText(m_player1Name, ui::EscapeMarkup(player1Name));
    PopupKit::SetText(m_player2Name, ui::EscapeMarkup(player2Name));
    PopupKit::SetText(m_player1Bid, std::to_string(player1Bid));
    PopupKit::SetText(m_player2Bid, std::to_string(player2Bid));
    ShowSide(m_player1SideImage, player1BidSide);
    ShowSide(m_player2SideImage, player2BidSide);

    // Equal bids go to player 2 when tieBreaker is 1 and to player 1 for any other value. Unequal
    // bids ignore it: 2 against 5 makes player 2 the winner.
    const bool bPlayer1Wins = player1Bid == player2Bid ? tieBreaker != 1 : player1Bid > player2Bid;
    PopupKit::SetText(m_winnerName, ui::EscapeMarkup(bPlayer1Wins ? player1Name : player2Name));
    PopupKit::SetText(m_loserName, ui::EscapeMarkup(bPlayer1Wins ? player2Name : player1Name));
    const int32_t winningBid = bPlayer1Wins ? player1Bid : player2Bid;
    // Influence is owed only when both wanted the same side. Bids of 2 and 5 for one side give the
    // loser 5; the same bids for different sides give 0, as each player gets the side asked for.
    PopupKit::SetText(m_loserInfluence, std::to_string(player1BidSide == player2BidSide ? winningBid : 0));

    const int32_t local = FindLocalPlayer(player1Name, player2Name);
    // Without a match the popup still opens and shows USA, and the ids are logged.
    bool bLocalUSA = true;
    if (local == 0) {
        const game::KelvorDrovik* controller = PopupTable::FindController(*GetObject());
        const game::GameWorld* world = controller ? controller->GetGameWorld() : nullptr;
        log::Error("No match to local player index: {}", engine::KelvorLib::GetLocalPlayerIndex());
        // An id of -1 in the log means that no controller or no world was found.
        log::Error("Player 0: {}, Player 1 ID: {}", world ? world->m_PlayerID[0] : -1,
                   world ? world->m_PlayerID[1] : -1);
    } else {
        const int32_t winnerSide = bPlayer1Wins ? player1BidSide : player2BidSide;
        // True when the local player is the winner: for local 2 and a win by player 2, both
        // comparisons are false and therefore equal.
        const bool bLocalWins = (local == 1) == bPlayer1Wins;
        const bool bWinnerUSSR = winnerSide == k_SideUSSR;
        // The loser plays the side opposite to the winner's. If the winner takes USSR, a local
        // winner shows USSR and a local loser shows USA.
        bLocalUSA = bLocalWins ? !bWinnerUSSR : bWinnerUSSR;
    }
    PopupKit::SetText(m_localPlayerSideText, bLocalUSA ? "USA" : "USSR");
    if (ui::Image* image = m_localPlayerSideImage.Get())
        image->SetSprite(bLocalUSA ? m_spriteUSA : m_spriteUSSR);
    // Cleared so that the next results cannot be matched against the ids of an earlier game.
    m_player1ID = 0;
    m_player2ID = 0;
}

// Returns 1 or 2 for the matching player and 0 for none. Ids take priority: once either is set,
// names are not consulted, even if neither id matches.
int32_t ActionPopup_Bidding::FindLocalPlayer(const std::string& player1Name, const std::string& player2Name) const
{
    const int32_t localID = engine::KelvorLib::GetLocalPlayerIndex();
    if (m_player1ID != 0 || m_player2ID != 0)
        return localID == m_player1ID ? 1 : localID == m_player2ID ? 2 : 0;
    engine::RecordBuffer buffer(k_maxDataSize);
    engine::KelvorLib::GetGamePlayerInfo(localID, buffer.Data(), buffer.Size());
    const std::string localName = buffer.Read<engine::records::GamePlayerInfo>().displayName;
    // If both players have the same name, the first one is taken, which ids avoid.
    return localName == player1Name ? 1 : localName == player2Name ? 2 : 0;
}

void ActionPopup_Bidding::ShowSide(const scene::Handle<ui::Image>& image, int32_t side) const
{
    ui::Image* alive = image.Get();
    if (!alive)
        return;
    alive->SetSprite(side == k_SideUSSR ? m_spriteUSSR : m_spriteUSA);
    if (scene::SceneObject* label = alive->GetObject()->Find("Text"))
        label->GetComponent<ui::Text>()->SetText(side == k_SideUSSR ? "USSR" : "USA");
}

void ActionPopup_Bidding::OnUpArrowPress()
{
    // The step comes first and resets the timer, so the wait before repeating counts from this
    // press.
    Step(+1);
    // An arrow that reached its end may have missed its release; one arrow repeats at a time.
    m_isPressingDown = 0;
    m_isPressingUp = 1;
}

void ActionPopup_Bidding::OnDownArrowPress()
{
    Step(-1);
    m_isPressingUp = 0;
    m_isPressingDown = 1;
}

void ActionPopup_Bidding::OnArrowRelease()
{
    m_isPressingDown = 0;
    m_isPressingUp = 0;
    m_currentTimer = 0;
}

// The one place that keeps the value in range, so Step may overshoot by one: from 0, a step down
// gives -1 and is brought back to 0 before it is shown.
void ActionPopup_Bidding::UpdateCount()
{
    m_value = std::clamp(m_value, 0, m_kMaxValue);
    PopupKit::SetText(m_numberText, std::to_string(m_value));
    // An arrow at its end of the range changes nothing, so it takes no press.
    if (HoldButton* down = m_downArrow.Get())
        down->SetInteractable(m_value > 0);
    if (HoldButton* up = m_upArrow.Get())
        up->SetInteractable(m_value < m_kMaxValue);
}

void ActionPopup_Bidding::Step(int32_t delta)
{
    // The scene has no click source of its own yet; the arrow's click is the controller's
    // influence sound, the bid being influence.
    PopupTable::PlaySound(PopupTable::FindController(*GetObject()), game::SoundEffects::PlaceInfluence);
    // Each step restarts the wait, whether it came from a press or from a repeat.
    m_currentTimer = 0;
    m_value += delta;
    UpdateCount();
}

// The state is 0 when idle, 1 while waiting for the first repeat and 2 while repeating. The first
// repeat takes m_kWaitTimeStart, later ones m_kWaitTimeTick.
void ActionPopup_Bidding::Repeat(int32_t& state, int32_t delta)
{
    if (state <= 0)
        return;
    // Both directions share this timer. The press handlers clear the opposite state, so at most
    // one call per frame gets this far and time is not added twice.
    m_currentTimer += GetObject()->GetWorld()->GetTime().DeltaTime();
    // At most one step is made per frame, and Step drops any time beyond the wait, so a long frame
    // does not cause a burst of steps.
    if (state == 2 && m_currentTimer >= m_kWaitTimeTick)
        Step(delta);
    else if (state == 1 && m_currentTimer >= m_kWaitTimeStart) {
        Step(delta);
        state = 2;
    }
}

void ActionPopup_Bidding::Update()
{
    Repeat(m_isPressingDown, -1);
    Repeat(m_isPressingUp, +1);
}

void ActionPopup_Bidding::ShowPopupButtons()
{
    PopupKit::ShowButton(m_ActionButton_Check, true);
}

void ActionPopup_Bidding::HidePopupButtons()
{
    PopupKit::ShowButton(m_ActionButton_Check, false);
}

void ActionPopup_Bidding::ActivatePopup()
{
    // The button is made ready before the slot becomes active, so the popup appears complete.
    ShowPopupButtons();
    GetObject()->SetActive(true);
}

void ActionPopup_Bidding::DismissPopup()
{
    HidePopupButtons();
    GetObject()->SetActive(false);
}

void ActionPopup_Bidding::OnActionButtonCheck()
{
    // The active panel tells which state the popup is in: with the results up, the button only
    // closes it and no bid is sent.
    if (const scene::SceneObject* input = m_baseNodeAction.Get(); input && input->IsActiveSelf()) {
        const ui::Toggle* toggle = m_toggleUSA.Get();
        // An option no longer offered selects nothing; the library still commits what is provisional.
        game::GameOptions::SelectOptionByHintWithData(SelectionHint::SELECT_BIDFORSIDES,
                                                      BidDatum(m_value, toggle && toggle->IsOn()));
        engine::KelvorLib::CommitTemporaryMoveBuffer();
    }
    PopupKit::Close(*this);
}

}

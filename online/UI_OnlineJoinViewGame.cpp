/*
 * Displays a copied game header and turns the local player's relation to that game into one button
 * action. SetGameData has to run before OnEnterMenu, which derives the caption, seats, card sets
 * and timer from the copy. The button handler tests the roles in the same order as the caption:
 * accepting and joining are sent at once, while deleting and leaving pass through the confirm
 * popup. OnChooseSideButtonPressed also records which player sits on which side, and
 * OnPlayerPressed relies on that to open the right profile.
 */
#include "online/UI_OnlineJoinViewGame.h"

#include "engine/KelvorLib.h"
#include "online/PlayerTimers.h"
#include "online/ScreenParts.h"
#include "online/UIP_ProfilePopup.h"
#include "platform/log/Log.h"
#include "platform/ui/Toggle.h"
#include "shell/AutoType.h"
#include "shell/Avatar_UI.h"
#include "shell/ScreenManager.h"

#include <string>

namespace online {

using engine::records::EChooseSidesMethod;
using SceneNameRefs = game::IScreenManager::SceneNameRefs;

namespace {

// The display needs just these three cases. Both fixed orders share the value 0, because the
// seating itself already shows who plays which side.
constexpr int k_FixedSides = 0;
constexpr int k_RandomSides = 1;
constexpr int k_BidSides = 2;

void Type(const platform::scene::Handle<shell::AutoTypeRich>& label, std::string text)
{
    if (shell::AutoTypeRich* typed = label.Get())
        typed->SetMessage(std::move(text));
}

void SetAvatar(const platform::scene::Handle<shell::Avatar_UI>& avatar, int32_t index)
{
    if (shell::Avatar_UI* view = avatar.Get())
        view->SetAvatar(index);
}

// Without a screen manager nothing happens here, although the caller's request has already gone
// out.
void GoToLobby(std::string_view navigation)
{
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->GoToScene(SceneNameRefs::OnlineLobby, navigation);
}

}

void UI_OnlineJoinViewGame::SetGameData(const engine::records::ShortSaveStruct& data, bool bIsPlayerInvited)
{
    // A full copy, so the screen does not depend on the list entry the header came from, which may
    // be destroyed while the details are open.
    m_gameData = data;
    m_bIsPlayerInvited = bIsPlayerInvited;
    // The sign is tested before the cast. An ID of -1 would otherwise become 4294967295 and be
    // compared as if it were a real user.
    m_bIsPlayerOwner = data.player1ID >= 0 && static_cast<uint32_t>(data.player1ID) == m_localPlayerProfile.userID;
}

void UI_OnlineJoinViewGame::OnEnterMenu()
{
    // The order matters. A creator whose game still has an open seat has player2ID at 0 or below
    // and would be offered JOIN GAME if the owner test did not come first. The invitation is
    // likewise tested before the open seat.
    const char* caption = m_bIsPlayerOwner ? "DELETE GAME"
        : m_bIsPlayerInvited               ? "ACCEPT INVITE"
        : m_gameData.player2ID <= 0        ? "JOIN GAME"
                                           : "LEAVE GAME";
    Type(m_RightButtonText, caption);
    OnGameTypeChanged();
    UpdateTimerLabel();
    OnChooseSideButtonPressed();
    OnAdditionalInfluenceChanged();
    // The toggles only display the game's settings here, so the player must not be able to change
    // them.
    for (const Handle<platform::ui::Toggle>* toggle :
         { &m_optionalCards, &m_promoPackOne, &m_promoPackTwo, &m_alternateSpaceRace })
        if (platform::ui::Toggle* alive = toggle->Get())
            alive->SetInteractable(false);
    ScreenParts::Show(m_confirmPopup, false);
    ScreenParts::SetOutsideText(m_userNameLabel, m_localPlayerProfile.displayName);
    ScreenParts::SetText(m_userRatingLabel, std::to_string(m_localPlayerProfile.userGameTypeStats_std.userRating));
}

void UI_OnlineJoinViewGame::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    StopAllRoutines();
}

void UI_OnlineJoinViewGame::OnGameTypeChanged()
{
    // One bit per card set. A value of 5 is 1 + 4, which turns on m_optionalCards and
    // m_promoPackTwo and leaves the other two off.
    const auto flags = static_cast<uint32_t>(m_gameData.useOptionalCards);
    const std::tuple<const Handle<platform::ui::Toggle>*, uint32_t, const char*> sets[] = {
        { &m_optionalCards, 1u, "useOptionalCards" },
        { &m_promoPackOne, 2u, "promoPackOne" },
        { &m_promoPackTwo, 4u, "promoPackTwo" },
        { &m_alternateSpaceRace, 8u, "alternateSpaceRace" },
    };
    for (const auto& [toggle, bit, name] : sets) {
        if (toggle->Get() == nullptr)
            continue;
        const bool bOn = (flags & bit) != 0;
        ScreenParts::SetOn(*toggle, bOn);
        platform::log::Message("View Game Data, {} = {}", name, bOn ? "True" : "False");
    }
    // The cast turns a negative scenario into a huge number, so the single upper bound test
    // catches both ends. Anything out of range shows the first text.
    const auto scenario = static_cast<std::size_t>(m_gameData.scenario);
    const char* type = scenario < ScreenParts::k_GameTypeTexts.size() ? ScreenParts::k_GameTypeTexts[scenario]
                                                                      : ScreenParts::k_GameTypeTexts[0];
    Type(m_GameTypeText, type);
    ScreenParts::SetText(m_GameTypePopupText, type);
}

void UI_OnlineJoinViewGame::UpdateTimerLabel()
{
    Type(m_timerValueText, PlayerTimers::GetTimeStringFromSeconds(static_cast<int32_t>(m_gameData.updateTime)));
}

void UI_OnlineJoinViewGame::OnChooseSideButtonPressed()
{
    const engine::records::ShortSaveStruct& game = m_gameData;
    const auto showSeat = [](const Handle<platform::ui::Text>& name, const Handle<shell::Avatar_UI>& avatar,
                             const std::string& playerName, int32_t avatarIndex) {
        // An empty name means the seat is open and gets the fixed text. A player's name goes
        // through SetOutsideText instead, since it comes from outside the program. The avatar is
        // set in both cases.
        if (playerName.empty())
            ScreenParts::SetText(name, k_OpenSeatText);
        else
            ScreenParts::SetOutsideText(name, playerName);
        SetAvatar(avatar, avatarIndex);
    };
    const char* sides = "Fixed Sides";
    switch (game.chooseSidesMethod) {
    case EChooseSidesMethod::CREATORUS:
    case EChooseSidesMethod::RANDOM:
    case EChooseSidesMethod::BID:
        // Player 1, the creator, sits on the left. The left seat takes a player's Avatar1 and the
        // right seat Avatar0, in this branch and in the default one.
        showSeat(m_player1Name, m_player1Avatar, game.player1Name, game.player1Avatar1);
        showSeat(m_player2Name, m_player2Avatar, game.player2Name, game.player2Avatar0);
        // The IDs must follow the names into their seats, or a press on a seat would open the
        // other player's profile.
        m_playerL_ID = game.player1ID;
        m_playerR_ID = game.player2ID;
        m_ChooseSidesMethod = game.chooseSidesMethod == EChooseSidesMethod::RANDOM ? k_RandomSides
            : game.chooseSidesMethod == EChooseSidesMethod::BID                    ? k_BidSides
                                                                                   : k_FixedSides;
        sides = m_ChooseSidesMethod == k_RandomSides ? "Random Sides"
            : m_ChooseSidesMethod == k_BidSides      ? "Bid for Sides"
                                                     : "Fixed Sides";
        break;
    // Any other method puts the creator on the right, the USSR seat. The label keeps its starting
    // text, Fixed Sides.
    default:
        showSeat(m_player1Name, m_player1Avatar, game.player2Name, game.player2Avatar1);
        showSeat(m_player2Name, m_player2Avatar, game.player1Name, game.player1Avatar0);
        m_playerL_ID = game.player2ID;
        m_playerR_ID = game.player1ID;
        m_ChooseSidesMethod = k_FixedSides;
        break;
    }
    Type(m_SidesLabel, sides);
    // Comes last because it reads the m_ChooseSidesMethod that was set above.
    UpdateSidesLabel();
}

void UI_OnlineJoinViewGame::UpdateSidesLabel()
{
    // With fixed sides the left seat is always the US and the right one the USSR, since the
    // players change seats and not the pictures. The two opposite pictures therefore stay hidden.
    ScreenParts::Show(m_player1Nodes.avatarUS, m_ChooseSidesMethod == k_FixedSides);
    ScreenParts::Show(m_player1Nodes.avatarUSSR, false);
    ScreenParts::Show(m_player2Nodes.avatarUS, false);
    ScreenParts::Show(m_player2Nodes.avatarUSSR, m_ChooseSidesMethod == k_FixedSides);
    for (const PlayerNodes* nodes : { &m_player1Nodes, &m_player2Nodes }) {
        ScreenParts::Show(nodes->avatarRandom, m_ChooseSidesMethod == k_RandomSides);
        ScreenParts::Show(nodes->avatarBid, m_ChooseSidesMethod == k_BidSides);
    }
}

void UI_OnlineJoinViewGame::OnAdditionalInfluenceChanged()
{
    ScreenParts::ShowInfluence(m_gameData.additionalInfluence, m_AdditionalInfluenceLabelUSA,
                               m_AdditionalInfluenceLabelUSSR, m_additionalInfluenceBaseUSA,
                               m_additionalInfluenceBaseUSSR);
}

void UI_OnlineJoinViewGame::OnJoinGameButtonPressed()
{
    const auto gameID = static_cast<uint32_t>(m_gameData.gameID);
    // Keep these tests in step with the caption in OnEnterMenu, or the button would do something
    // other than what it says.
    if (m_bIsPlayerOwner) {
        ScreenParts::SetText(m_confirmPopupText, k_DeleteQuestion);
        ScreenParts::Show(m_confirmPopup, true);
    } else if (m_bIsPlayerInvited) {
        engine::KelvorLib::NetworkAcceptGameInvite(gameID);
        // The lobby opens without waiting for the server's reply.
        GoToLobby("GameDetails_AcceptInvite");
    } else if (m_gameData.player2ID <= 0) {
        engine::KelvorLib::NetworkJoinGame(m_gameData.gameID);
        GoToLobby("GameDetails_JoinGame");
    } else {
        ScreenParts::SetText(m_confirmPopupText, k_WithdrawQuestion);
        ScreenParts::Show(m_confirmPopup, true);
    }
}

void UI_OnlineJoinViewGame::OnConfirmPopupConfirmPressed()
{
    ScreenParts::Show(m_confirmPopup, false);
    const auto gameID = static_cast<uint32_t>(m_gameData.gameID);
    // The popup is opened for the owner or for a player who leaves, so anyone but the owner is
    // withdrawing here.
    if (m_bIsPlayerOwner) {
        engine::KelvorLib::NetworkDeleteGame(gameID);
        GoToLobby("GameDetails_DeleteGame");
    } else {
        engine::KelvorLib::NetworkWithdrawFromGame(gameID);
        GoToLobby("GameDetails_WithdrawGame");
    }
}

void UI_OnlineJoinViewGame::OnConfirmPopupCancelPressed()
{
    ScreenParts::Show(m_confirmPopup, false);
}

void UI_OnlineJoinViewGame::OnPlayerPressed(bool bIsRightPlayer)
{
    const int32_t id = bIsRightPlayer ? m_playerR_ID : m_playerL_ID;
    platform::log::Message("ID Selected: {}", id);
    UIP_ProfilePopup* popup = m_profilePopup.Get();
    // An open seat has an ID of 0 or less and no profile to show.
    if (id <= 0 || popup == nullptr)
        return;
    popup->GetObject()->SetActive(true);
    popup->DisplayPlayerProfile(static_cast<uint32_t>(id));
}

}

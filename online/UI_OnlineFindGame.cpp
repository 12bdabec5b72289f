/*
 * Lists the open games once two things have happened: the server's refresh has arrived and the
 * waiting dialog has been up for its minimum time. Whichever comes second builds the list, and
 * m_bBuildAvailableGameList carries an early answer over to OnMinimumTimeReached. Entries are
 * stored with their headers in m_gameSlots, and a click is matched to its header by the entry's
 * address. Joining goes through the details screen if there is one, otherwise through the confirm
 * popup and the same dialog, with m_joinGameSelectSlot marking the chosen game.
 */
#include "online/UI_OnlineFindGame.h"

#include "engine/KelvorLib.h"
#include "online/ScreenParts.h"
#include "online/UI_OnlineJoinViewGame.h"
#include "platform/audio/AudioSource.h"
#include "shell/ScreenManager.h"

#include <string>

namespace online {

using SceneNameRefs = game::IScreenManager::SceneNameRefs;

void UI_OnlineFindGame::Start()
{
    ScreenParts::Show(m_confirmJoinPopup, false);
    m_messagePopup.Hide();
}

void UI_OnlineFindGame::OnEnterMenu()
{
    ScreenParts::Show(m_confirmJoinPopup, false);
    m_messagePopup.Hide();
    m_messagePopup.Stop(*this);
    // Must be empty before the refresh starts: NetworkEventCallback passes a refresh to the dialog
    // as its answer only while no entry is selected.
    m_joinGameSelectSlot = {};
    // A flag left over from an earlier visit would let OnMinimumTimeReached build the list before
    // the new answer is in.
    m_bBuildAvailableGameList = false;
    RequestAvailableGameList();
    ScreenParts::SetOutsideText(m_userNameLabel, m_localPlayerProfile.displayName);
    ScreenParts::SetText(m_userRatingLabel, std::to_string(m_localPlayerProfile.userGameTypeStats_std.userRating));
}

void UI_OnlineFindGame::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    ClearAvailableGameList();
    m_messagePopup.Stop(*this);
}

void UI_OnlineFindGame::RequestAvailableGameList()
{
    // Until the answer arrives nobody knows whether there are games, so the message from the last
    // refresh has to go.
    DisplayNoGamesMessage(false);
    // The dialog opens before the request is sent, so it is ready even for a quick answer. Its
    // callbacks capture this, and OnExitMenu stops the dialog when the screen is left.
    m_messagePopup.Open(
        *this, RequestWaitDialog::k_WaitTitle, k_UpdatingText, [this](int32_t code) { ProcessJoinGameReply(code); },
        [this] { OnMinimumTimeReached(); });
    Network::RefreshAvailableGames();
}

void UI_OnlineFindGame::OnMinimumTimeReached()
{
    // If the flag is not set, the server has not answered yet, and the refresh event will build
    // the list itself.
    if (m_bBuildAvailableGameList)
        BuildAvailableGameList();
}

void UI_OnlineFindGame::BuildAvailableGameList()
{
    // On the delayed path the dialog is still showing, so it is hidden here. The event path hides
    // it before calling.
    if (m_bBuildAvailableGameList) {
        m_messagePopup.Hide();
        m_bBuildAvailableGameList = false;
    }
    // The old entries go first, otherwise a second refresh would list the same games twice.
    ClearAvailableGameList();
    platform::scene::SceneObject* content = m_contentContainer.Get();
    // With no template or no container the list stays empty, and the message for no games appears.
    if (m_gameSlotTemplate && content != nullptr) {
        for (const engine::records::ShortSaveStruct& header : Network::GetAvailableGameList()) {
            shell::UIP_GameSlot* slot = m_gameSlotTemplate(*content);
            if (slot == nullptr)
                continue;
            slot->SetData(header, shell::UIP_GameSlot::ESlotType::Available);
            slot->SetDeleteButtonVisible(false);
            // The listener holds a handle instead of a bare this, so a click that arrives after
            // the screen is gone does nothing.
            slot->SetClickListener(
                [self = Handle<UI_OnlineFindGame>(this)](shell::UIP_GameSlot& entry, ClickEventType event) {
                    if (UI_OnlineFindGame* alive = self.Get())
                        alive->HandleClickOnSlot(entry, event);
                });
            platform::scene::SceneObject* object = slot->GetObject();
            // Named by game like the lobby's entries, so each entry has a path of its own.
            object->SetName("Game" + std::to_string(header.gameID));
            if (object->GetParent() != content)
                object->SetParent(content, false);
            // Keeps x and y but flattens the depth: a local position of (10, -40, 7) becomes (10,
            // -40, 0).
            const platform::scene::Vector3 position = object->LocalTransform().localPosition;
            object->SetLocalPosition({ position.x, position.y, 0 });
            object->SetLocalScale({ 1, 1, 1 });
            m_gameSlots.push_back({ slot, header });
        }
    }
    DisplayNoGamesMessage(m_gameSlots.empty());
}

void UI_OnlineFindGame::ClearAvailableGameList()
{
    // The vector holds handles and not the objects, so the objects are destroyed before it is
    // cleared. Entries that are already gone give null and are skipped.
    for (const ListedGame& listed : m_gameSlots)
        if (shell::UIP_GameSlot* slot = listed.slot.Get())
            slot->GetObject()->Destroy();
    m_gameSlots.clear();
}

const UI_OnlineFindGame::ListedGame* UI_OnlineFindGame::Listed(const shell::UIP_GameSlot& slot) const
{
    // Compares addresses, so an entry that has left the list gives null. The returned pointer
    // leads into m_gameSlots and is valid only until the list is next cleared or built.
    for (const ListedGame& listed : m_gameSlots)
        if (listed.slot.Get() == &slot)
            return &listed;
    return nullptr;
}

void UI_OnlineFindGame::HandleClickOnSlot(shell::UIP_GameSlot& slot, ClickEventType event)
{
    const ListedGame* listed = Listed(slot);
    if (event != ClickEventType::Evt_Click_NetworkJoinGame || listed == nullptr)
        return;
    if (platform::audio::AudioSource* audio = m_slotSelectedAudio.Get())
        audio->Play();
    if (UI_OnlineJoinViewGame* details = m_joinGameScreen.Get()) {
        // The false says that the player was not invited. The header is handed over before the
        // push, because the details screen reads it on entry.
        details->SetGameData(listed->header, false);
        if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
            screens->PushScene(SceneNameRefs::ViewAndJoinGame, k_DetailsNavigation);
        return;
    }
    m_joinGameSelectSlot = &slot;
    slot.TurnOnSelectedMode(true);
    DisplayConfirmJoinPopup();
}

void UI_OnlineFindGame::DisplayConfirmJoinPopup()
{
    ScreenParts::Show(m_confirmJoinPopup, true);
}

void UI_OnlineFindGame::DisplayNoGamesMessage(bool bShow)
{
    ScreenParts::Show(m_noGamesMessage, bShow);
}

void UI_OnlineFindGame::HandleJoinConfirmed()
{
    const shell::UIP_GameSlot* slot = m_joinGameSelectSlot.Get();
    // The list may have been rebuilt while the popup was open. The chosen entry is then no longer
    // listed, and no join is sent.
    const ListedGame* listed = slot != nullptr ? Listed(*slot) : nullptr;
    if (listed == nullptr)
        return;
    ScreenParts::Show(m_confirmJoinPopup, false);
    m_messagePopup.Open(
        *this, RequestWaitDialog::k_WaitTitle, k_JoiningText, [this](int32_t code) { ProcessJoinGameReply(code); },
        [this] { OnMinimumTimeReached(); });
    engine::KelvorLib::NetworkJoinGame(listed->header.gameID);
}

void UI_OnlineFindGame::HandleJoinCanceled()
{
    m_messagePopup.Stop(*this);
    if (shell::UIP_GameSlot* slot = m_joinGameSelectSlot.Get())
        slot->TurnOnSelectedMode(false);
    m_joinGameSelectSlot = {};
}

void UI_OnlineFindGame::NetworkEventCallback(EventType eventType, int32_t eventData)
{
    UI_NetworkBase::NetworkEventCallback(eventType, eventData);
    switch (eventType) {
    case EventType::Event_AvailableGamesRefreshed:
        // While an entry is selected the dialog may be waiting for a join reply, and a list
        // refresh must not count as that answer.
        if (!m_joinGameSelectSlot.Get())
            m_messagePopup.Answered();
        if (m_messagePopup.m_bMinDialogDisplayTimeReached) {
            m_messagePopup.Hide();
            BuildAvailableGameList();
        } else {
            m_bBuildAvailableGameList = true;
        }
        break;
    case EventType::Event_JoinGameReply:
        // Without a selection the join was not started from this popup, so the reply is ignored
        // here.
        if (!m_joinGameSelectSlot.Get())
            break;
        m_messagePopup.Reply(eventData);
        break;
    default:
        break;
    }
}

void UI_OnlineFindGame::ProcessJoinGameReply(int32_t code)
{
    // ShowReply gets just the code and this table, so the order of the texts matters. Do not
    // rearrange them without checking how it picks one.
    static constexpr const char* k_Failures[] = { k_MissingText, k_FullText, k_LostText };
    if (m_messagePopup.ShowReply(code, k_JoiningText, k_Failures) != RequestWaitDialog::EReply::Success)
        return;
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->PopScene(k_JoinSuccessNavigation);
}

}

/*
 * Lets the player set up an online game, optionally invite a friend into the second seat, and send
 * the result to the server. Entering restores the last settings from the preferences and empties
 * the invited seat; leaving stores the settings again. The widgets hold most of the choices, and
 * BuildParameters reads them only when the game is created. The timer index, sides method, invite
 * and seat order are kept in members, and the display methods redraw from these. The waiting popup
 * opens before the request is sent, and the network event feeds the reply back to it.
 */
#include "online/UI_OnlineCreateGame.h"

#include "online/PlayerTimers.h"
#include "online/ScreenParts.h"
#include "online/UIC_FriendsList.h"
#include "online/UIP_FriendSlot.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "shell/Avatar_UI.h"
#include "shell/ScreenManager.h"
#include "shell/UI_DragSource.h"

#include <array>
#include <cmath>
#include <utility>

namespace online {

using engine::records::EAdditionalCardFlags;
using engine::records::EChooseSidesMethod;
using engine::records::EScenario;

namespace {

// Used when no timer is stored. It is a timer value, not an index, and RetrieveSettings matches it
// to the closest option.
constexpr int32_t k_DefaultTimer = 10800;

// The toggles stored under their keys, with the value a first visit starts from.
struct StoredToggle
{
    const char* key;
    // A pointer to member, so one constant table serves any instance; it is applied with this->*.
    platform::scene::Handle<platform::ui::Toggle> UI_OnlineCreateGame::*toggle;
    int defaultValue;
};

// The keys name saved preferences, so renaming one makes players lose that setting and fall back
// to the default.
constexpr std::array<StoredToggle, 8> k_StoredToggles { {
    { "OnlineCreateGame_OptCards", &UI_OnlineCreateGame::m_optionalCards, 0 },
    { "OnlineCreateGame_PromoPackOne", &UI_OnlineCreateGame::m_promoPackOne, 0 },
    { "OnlineCreateGame_PromoPackTwo", &UI_OnlineCreateGame::m_promoPackTwo, 0 },
    { "OnlineCreateGame_AlternateSpaceRace", &UI_OnlineCreateGame::m_alternateSpaceRace, 0 },
    { "OnlineCreateGame_Standard", &UI_OnlineCreateGame::m_StandardGame, 1 },
    { "OnlineCreateGame_ChineseCivilWar", &UI_OnlineCreateGame::m_chineseCivilWar, 0 },
    { "OnlineCreateGame_DebugLateWar", &UI_OnlineCreateGame::m_debugLateWar, 0 },
    { "OnlineCreateGame_Ostrel", &UI_OnlineCreateGame::m_ostrel, 0 },
} };

// Kept apart from the other toggles because RetrieveSettings applies these after the game type has
// been refreshed, and then updates the sides display.
constexpr std::array<StoredToggle, 3> k_SideToggles { {
    { "OnlineCreateGame_SidesStandard", &UI_OnlineCreateGame::m_sidesStandard, 1 },
    { "OnlineCreateGame_SidesRandom", &UI_OnlineCreateGame::m_sidesRandom, 0 },
    { "OnlineCreateGame_SidesBid", &UI_OnlineCreateGame::m_sidesBid, 0 },
} };

constexpr const char* k_TimerKey = "OnlineCreateGame_Timer";
constexpr const char* k_InfluenceKey = "OnlineCreateGame_AdditionalInfluence";

constexpr int k_CreatorChooses = 0;
constexpr int k_RandomSides = 1;
constexpr int k_BidSides = 2;

void SetAvatar(const platform::scene::Handle<shell::Avatar_UI>& avatar, int32_t index)
{
    if (shell::Avatar_UI* view = avatar.Get())
        view->SetAvatar(index);
}

}

void UI_OnlineCreateGame::OnEnterMenu()
{
    RetrieveSettings();
    ScreenParts::SetText(m_timerValueText, PlayerTimers::s_playerTimerText[static_cast<std::size_t>(m_gameTimeIndex)]);
    OnChooseSideButtonPressed();
    m_bFriendListInit = false;
    // Has to be reset before ShowOpenSeat below, which uses it to pick the seat to fill. The local
    // player starts in the first slot.
    m_bPlayerSlotsSwapped = false;
    ScreenParts::SetOutsideText(m_player1Name, m_localPlayerProfile.displayName);
    SetAvatar(m_player1Avatar, m_localPlayerProfile.userAvatar1);
    m_messagePopup.Stop(*this);
    m_inviteID = 0;
    m_inviteAvatarIndex0 = m_inviteAvatarIndex1 = 0;
    m_inviteName.clear();
    ShowOpenSeat();
    ScreenParts::Show(m_gameTypePopup, false);
    ScreenParts::SetOutsideText(m_userNameLabel, m_localPlayerProfile.displayName);
    ScreenParts::SetText(m_userRatingLabel, std::to_string(m_localPlayerProfile.userGameTypeStats_std.userRating));
}

void UI_OnlineCreateGame::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    // The list exists only if InitFriendList built it during this visit. Clearing the flag lets
    // the next visit build it again.
    if (m_bFriendListInit) {
        m_bFriendListInit = false;
        if (UIC_FriendsList* list = m_friendsList.Get())
            list->Destroy();
    }
    StoreSettings();
    m_messagePopup.Stop(*this);
}

void UI_OnlineCreateGame::RetrieveSettings()
{
    const int32_t storedTimer = m_Preferences ? m_Preferences->GetInt(k_TimerKey, k_DefaultTimer) : k_DefaultTimer;
    for (const StoredToggle& stored : k_StoredToggles)
        ScreenParts::SetOn(
            this->*stored.toggle,
            (m_Preferences ? m_Preferences->GetInt(stored.key, stored.defaultValue) : stored.defaultValue) != 0);
    OnGameTypeChanged();
    // The index is used unchecked on the option and text tables, so a negative result from the
    // search is turned into the first option.
    m_gameTimeIndex = std::max(0, PlayerTimers::GetClosestValue(storedTimer, PlayerTimers::s_playerTimerOptions));
    for (const StoredToggle& stored : k_SideToggles) {
        const int value = m_Preferences ? m_Preferences->GetInt(stored.key, stored.defaultValue) : stored.defaultValue;
        platform::log::Message("Value from {} = {}", stored.key, value);
        ScreenParts::SetOn(this->*stored.toggle, value != 0);
    }
    OnChooseSideButtonPressed();
    const int influence = m_Preferences ? m_Preferences->GetInt(k_InfluenceKey, 0) : 0;
    platform::log::Message("Value from {} = {}", k_InfluenceKey, influence);
    // The slider is set without a notification, so the influence labels are refreshed by the
    // explicit call below.
    if (platform::ui::Slider* slider = m_AdditionalInfluence.Get())
        slider->SetValueWithoutNotify(static_cast<float>(influence));
    OnAdditionalInfluenceChanged();
}

void UI_OnlineCreateGame::StoreSettings() const
{
    if (m_Preferences == nullptr)
        return;
    for (const StoredToggle& stored : k_StoredToggles)
        m_Preferences->SetInt(stored.key, ScreenParts::IsOn(this->*stored.toggle) ? 1 : 0);
    for (const StoredToggle& stored : k_SideToggles)
        m_Preferences->SetInt(stored.key, ScreenParts::IsOn(this->*stored.toggle) ? 1 : 0);
    // The timer's value is stored instead of its index, so a saved choice can still be matched if
    // the option table changes.
    m_Preferences->SetInt(k_TimerKey, PlayerTimers::s_playerTimerOptions[static_cast<std::size_t>(m_gameTimeIndex)]);
    m_Preferences->SetInt(k_InfluenceKey, SliderValue());
}

void UI_OnlineCreateGame::OnGameTypeChanged()
{
    const Handle<Toggle>* const toggles[] = { &m_StandardGame, &m_chineseCivilWar, &m_debugLateWar, &m_ostrel };
    ScreenParts::ShowGameType(toggles, ScreenParts::k_GameTypeTexts, m_GameTypeText, m_GameTypePopupText,
                              m_gameTypePopup);
}

// Turns the three side toggles into one method and redraws all that depends on it. If several are
// on, the last in the table wins; if none is, the earlier method and label stay. With Standard and
// Bid both on, the method becomes k_BidSides and the count is 2, so the popup stays open.
void UI_OnlineCreateGame::OnChooseSideButtonPressed()
{
    const std::tuple<const Handle<Toggle>*, const char*, int> sides[] = {
        { &m_sidesStandard, "Choose Sides", k_CreatorChooses },
        { &m_sidesRandom, "Random Sides", k_RandomSides },
        { &m_sidesBid, "Bid for Sides", k_BidSides },
    };
    int on = 0;
    for (const auto& [toggle, text, method] : sides)
        if (ScreenParts::IsOn(*toggle)) {
            ScreenParts::SetText(m_SidesLabel, text);
            m_ChooseSidesMethod = method;
            ++on;
        }
    if (const platform::ui::Text* label = m_SidesLabel.Get())
        ScreenParts::SetText(m_SidesLabelPopup, label->GetText());
    if (on == 1)
        ScreenParts::Show(m_sidesPopup, false);
    // When the creator chooses, the first slot is always the US seat and the second the USSR seat.
    // Swapping moves the players between the slots and leaves these markers alone.
    ScreenParts::Show(m_player1Nodes.avatarUS, m_ChooseSidesMethod == k_CreatorChooses);
    ScreenParts::Show(m_player1Nodes.avatarUSSR, false);
    ScreenParts::Show(m_player2Nodes.avatarUS, false);
    ScreenParts::Show(m_player2Nodes.avatarUSSR, m_ChooseSidesMethod == k_CreatorChooses);
    for (const PlayerNodes* nodes : { &m_player1Nodes, &m_player2Nodes }) {
        ScreenParts::Show(nodes->avatarRandom, m_ChooseSidesMethod == k_RandomSides);
        ScreenParts::Show(nodes->avatarBid, m_ChooseSidesMethod == k_BidSides);
    }
    // Bidding hides the slider but does not reset it: its value is still stored on exit and
    // returns when another method is picked.
    ScreenParts::Show(m_additionalInfluenceSliderBase, m_ChooseSidesMethod != k_BidSides);
    OnAdditionalInfluenceChanged();
}

int32_t UI_OnlineCreateGame::SliderValue() const
{
    const platform::ui::Slider* slider = m_AdditionalInfluence.Get();
    // Rounds to the nearest whole number, so 2.6 gives 3 where a plain cast would give 2. A
    // missing slider counts as 0.
    return slider != nullptr ? static_cast<int32_t>(std::lround(slider->GetValue())) : 0;
}

void UI_OnlineCreateGame::OnAdditionalInfluenceChanged()
{
    ScreenParts::ShowInfluence(m_ChooseSidesMethod == k_BidSides ? 0 : SliderValue(), m_AdditionalInfluenceLabelUSA,
                               m_AdditionalInfluenceLabelUSSR, m_additionalInfluenceBaseUSA,
                               m_additionalInfluenceBaseUSSR);
}

void UI_OnlineCreateGame::OnTimerButtonPressed()
{
    // Steps through the options and wraps: with four options, index 3 goes back to 0.
    m_gameTimeIndex = (m_gameTimeIndex + 1) % static_cast<int32_t>(PlayerTimers::s_playerTimerOptions.size());
    ScreenParts::SetText(m_timerValueText, PlayerTimers::s_playerTimerText[static_cast<std::size_t>(m_gameTimeIndex)]);
}

// Builds the list at most once per visit. When the list object is missing the flag stays false, so
// a later call tries again.
void UI_OnlineCreateGame::InitFriendList()
{
    if (m_bFriendListInit)
        return;
    UIC_FriendsList* list = m_friendsList.Get();
    if (list == nullptr)
        return;
    list->Initialize(
        Network::Instance(),
        [self = Handle<UI_OnlineCreateGame>(this)](UIP_FriendSlot& slot, UIP_FriendSlot::ClickEventType event) {
            if (UI_OnlineCreateGame* alive = self.Get())
                alive->HandleClickOnSlot(slot, static_cast<int32_t>(event));
        },
        this);
    m_bFriendListInit = true;
}

void UI_OnlineCreateGame::ShowOpenSeat()
{
    // The open seat is the one the local player does not occupy: the second slot normally, the
    // first after a swap.
    const Handle<platform::ui::Text>& name = m_bPlayerSlotsSwapped ? m_player1Name : m_player2Name;
    const Handle<shell::Avatar_UI>& avatar = m_bPlayerSlotsSwapped ? m_player1Avatar : m_player2Avatar;
    if (m_inviteID == 0) {
        ScreenParts::SetText(name, k_OpenSeatText);
        SetAvatar(avatar, 0);
    } else {
        ScreenParts::SetOutsideText(name, m_inviteName);
        // The first slot shows a player's avatar 1 and the second avatar 0, the same pairing the
        // local player's picture follows.
        SetAvatar(avatar, m_bPlayerSlotsSwapped ? m_inviteAvatarIndex1 : m_inviteAvatarIndex0);
    }
    ScreenParts::Show(m_inviteButton, m_inviteID == 0);
    ScreenParts::Show(m_clearInviteButton, m_inviteID != 0);
}

void UI_OnlineCreateGame::FriendInviteDropped(shell::UI_DragSource* source, shell::UI_DropTarget* target)
{
    (void)target;
    const UIP_FriendSlot* slot = source != nullptr ? source->GetObject()->GetComponent<UIP_FriendSlot>() : nullptr;
    // Id 0 stands for an open seat throughout this screen, so a slot without a user id cannot
    // become an invite.
    if (slot == nullptr || slot->GetUserID() == 0)
        return;
    m_inviteID = slot->GetUserID();
    m_inviteName = slot->GetDisplayName();
    m_inviteAvatarIndex0 = slot->GetFriendInfo().userAvatar0;
    m_inviteAvatarIndex1 = slot->GetFriendInfo().userAvatar1;
    ShowOpenSeat();
    // Set only once the invite has been taken, so a rejected drop is not reported to the list as
    // successful.
    if (UIC_FriendsList* list = m_friendsList.Get())
        list->m_bWasDragSuccessful = true;
}

void UI_OnlineCreateGame::OnClearInviteButtonPressed()
{
    m_inviteID = 0;
    m_inviteName.clear();
    m_inviteAvatarIndex0 = m_inviteAvatarIndex1 = 0;
    ShowOpenSeat();
}

// Moves the local player to the other slot and redraws both. The new flag must be stored before
// ShowOpenSeat, which then overwrites the slot just left with the invited friend or the open-seat
// text.
void UI_OnlineCreateGame::SetPlayerSlotsSwapped(bool bSwapped)
{
    if (bSwapped == m_bPlayerSlotsSwapped)
        return;
    m_bPlayerSlotsSwapped = bSwapped;
    const Handle<platform::ui::Text>& local = bSwapped ? m_player2Name : m_player1Name;
    ScreenParts::SetOutsideText(local, m_localPlayerProfile.displayName);
    SetAvatar(bSwapped ? m_player2Avatar : m_player1Avatar,
              bSwapped ? m_localPlayerProfile.userAvatar0 : m_localPlayerProfile.userAvatar1);
    ShowOpenSeat();
}

engine::records::GameParameters UI_OnlineCreateGame::BuildParameters() const
{
    engine::records::GameParameters parameters;
    parameters.additionalCardFlags = static_cast<EAdditionalCardFlags>(
        ScreenParts::CardSetFlags(m_optionalCards, m_promoPackOne, m_promoPackTwo, m_alternateSpaceRace));
    // The first scenario toggle found on wins, in this order. The standard toggle is not
    // consulted: standard is simply what remains when the other three are off.
    parameters.scenario = ScreenParts::IsOn(m_chineseCivilWar) ? EScenario::CCW
        : ScreenParts::IsOn(m_debugLateWar)                    ? EScenario::LATEWAR
        : ScreenParts::IsOn(m_ostrel)                          ? EScenario::OSTREL
                                                               : EScenario::STANDARD;
    switch (m_ChooseSidesMethod) {
    case k_RandomSides:
        parameters.chooseSidesMethod = EChooseSidesMethod::RANDOM;
        parameters.additionalInfluence = SliderValue();
        break;
    case k_BidSides:
        parameters.chooseSidesMethod = EChooseSidesMethod::BID;
        // Matches the display, which shows 0 for bids whatever the hidden slider holds.
        parameters.additionalInfluence = 0;
        break;
    default:
        // The second slot is the USSR seat, so a creator who has swapped into it plays the USSR.
        parameters.chooseSidesMethod
            = m_bPlayerSlotsSwapped ? EChooseSidesMethod::CREATORUSSR : EChooseSidesMethod::CREATORUS;
        parameters.additionalInfluence = SliderValue();
        break;
    }
    return parameters;
}

void UI_OnlineCreateGame::OnCreateGameButtonPressed()
{
    // Opened before the request goes out, so the reply handler is in place whenever the answer
    // comes.
    m_messagePopup.Open(*this, RequestWaitDialog::k_WaitTitle, k_CreatingText,
                        [this](int32_t code) { ProcessCreateGameReply(code); });
    // The friend's id goes first and the second entry stays 0. Inviting user 57 sends 57 and 0;
    // with no invite both are 0.
    const std::array<uint32_t, 2> invites { m_inviteID, 0 };
    Network::CreateGame(
        2, invites,
        static_cast<uint32_t>(PlayerTimers::s_playerTimerOptions[static_cast<std::size_t>(m_gameTimeIndex)]),
        BuildParameters());
}

void UI_OnlineCreateGame::HandleCreateCanceled()
{
    m_messagePopup.Stop(*this);
}

void UI_OnlineCreateGame::NetworkEventCallback(EventType eventType, int32_t eventData)
{
    // The base class must see each event first: it handles login, profile updates and a lost
    // connection for this screen too.
    UI_NetworkBase::NetworkEventCallback(eventType, eventData);
    if (eventType != EventType::Event_CreateGameReply)
        return;
    m_messagePopup.Reply(eventData);
}

void UI_OnlineCreateGame::ProcessCreateGameReply(int32_t code)
{
    static constexpr const char* k_Failures[] = { k_FailedText, k_TooManyText };
    // Anything but success keeps the screen and its settings as they are, so the player can try
    // again. Success pops the screen with its own navigation name.
    if (m_messagePopup.ShowReply(code, k_CreatingText, k_Failures) != RequestWaitDialog::EReply::Success)
        return;
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->PopScene(k_SuccessNavigation);
}

}

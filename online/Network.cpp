/*
 * Connects the game to the library's network calls through one object that survives scene loads.
 * Awake claims the shared slot, and a second instance destroys itself. FixedUpdate then fetches
 * the library's events, updates the connection flags from each and passes it on to the listeners.
 * The login last used is kept in static strings, so that a reconnect can send it again until it is
 * forgotten. List and profile queries have the library fill a native buffer, which is then decoded
 * into records.
 */
#include "online/Network.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "platform/device/PushNotifications.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace online {

using engine::KelvorLib;
using engine::RecordBuffer;
using engine::records::FriendInfo;
using engine::records::GamePlayerTimer;
using engine::records::NetworkPlayerProfileInfo;
using engine::records::ShortSaveStruct;
using platform::scene::Handle;

// The pair that RetryLogin sends. Disconnect, a login error and Awake clear it, while
// PrepareForReconnect leaves it in place.
std::string Network::m_loginName;
std::string Network::m_loginPassword;

namespace {

// Sizes the buffer for capacity records and lets the callback fill it and return the count. The
// clamp keeps decoding inside the buffer: with a capacity of 10, a count of -1 yields an empty
// list and 12 yields ten records.
template <typename Record, typename Read>
std::vector<Record> ReadList(int capacity, Read read)
{
    RecordBuffer buffer(Record::k_Size * static_cast<std::size_t>(capacity));
    const int32_t count = read(buffer.Data());
    return buffer.ReadList<Record>(std::clamp(count, 0, capacity));
}

// Serves the library getters that take just a buffer and a capacity. The player timers also need a
// game ID, so they go to ReadList with their own callback.
template <typename Record>
std::vector<Record> ReadCountedList(int capacity, int32_t (*read)(void*, int32_t))
{
    return ReadList<Record>(capacity, [&](void* data) { return read(data, capacity); });
}

// A record as the native block a request takes.
template <typename Record>
RecordBuffer Encoded(const Record& record)
{
    RecordBuffer buffer(Record::k_Size);
    record.Write({ static_cast<std::byte*>(buffer.Data()), Record::k_Size });
    return buffer;
}

// A profile is one record of fixed size rather than a list, so there is no count to clamp.
NetworkPlayerProfileInfo ReadProfile(const std::function<void(void*)>& read)
{
    RecordBuffer buffer(NetworkPlayerProfileInfo::k_Size);
    read(buffer.Data());
    return buffer.Read<NetworkPlayerProfileInfo>();
}

}

// Null when the slot is empty or holds another kind of INetwork; callers that can run without a
// network test for this.
Network* Network::Instance()
{
    return dynamic_cast<Network*>(game::INetwork::m_Network.Get());
}

// Looks up the object and logs the operation's name if there is none. The caller must still test
// the result and leave the library alone when it is null.
Network* Network::Guard(std::string_view operation)
{
    Network* network = Instance();
    if (network == nullptr)
        platform::log::Error("Error! -- Network.{}(): NO NETWORK OBJECT EXISTS", operation);
    return network;
}

void Network::Remember(const std::string& name, const std::string& password)
{
    m_loginName = name;
    m_loginPassword = password;
}

void Network::Forget()
{
    Remember("", "");
}

void Network::Awake()
{
    // A duplicate leaves before m_bSurvivor is set, which is what makes its Start and OnDestroy do
    // nothing to the object already in the slot.
    if (Instance() != nullptr) {
        GetObject()->Destroy();
        return;
    }
    m_bSurvivor = true;
    if (platform::scene::World* world = GetWorld()) {
        // Scene loads would otherwise destroy this object and, through OnDestroy, end the
        // connection.
        world->KeepAcrossLoads(*GetObject());
        // The listener holds a handle instead of a bare this, so a call that comes after the
        // component is gone does nothing.
        m_SceneListener
            = world->GetSceneManager().AddActivationListener([self = Handle<Network>(this)](platform::scene::Scene&) {
                  if (Network* network = self.Get())
                      network->FollowEventSystem();
              });
    }
    // The slot must be filled before Create below, because Guard finds the object through it and
    // would otherwise log an error and skip the library call.
    game::INetwork::m_Network = this;
    m_bConnectedToServer = false;
    m_bLoggedInToServer = m_bServerConnectionLost = m_bServerDisconnected = m_bCreateAccount = false;
    m_bNewAvailableGames = m_bRequestRefreshAvailableGames = false;
    Forget();
    Create();
}

void Network::Start()
{
    if (!m_bSurvivor)
        return;
    platform::log::Message("Registering for Android Notifications...");
    // The registration ID comes back through a callback, possibly after this object has gone,
    // hence the handle again.
    platform::device::PushNotifications::Initialize(
        { .bHandleReceived = false, .firstNotificationId = 0, .bIncrementIds = false },
        [self = Handle<Network>(this)](std::string_view provider, std::string_view registrationId) {
            if (Network* network = self.Get())
                network->OnRegistrationId(provider, registrationId);
        });
}

void Network::OnRegistrationId(std::string_view provider, std::string_view registrationId)
{
    platform::log::Message("OnSendRegistrationId {}", provider);
    // Only Firebase Cloud Messaging IDs are handed to the library; those of another provider are
    // dropped after the log line.
    if (provider != "FCM")
        return;
    // The length is passed along because a string_view need not end in a null character.
    KelvorLib::NetworkSetNotifyDeviceId(registrationId.data(), static_cast<int32_t>(registrationId.size()));
}

void Network::OnDestroy()
{
    // A duplicate being destroyed must not disconnect the survivor or empty its slot.
    if (!m_bSurvivor || Instance() != this)
        return;
    if (platform::scene::World* world = GetWorld())
        world->GetSceneManager().RemoveActivationListener(m_SceneListener);
    Disconnect();
    UpdateApplicationIconBadge();
    // Emptied last, so Instance still finds this object while the steps above run.
    game::INetwork::m_Network.Reset();
}

// Each loaded scene brings its own event system; its background and quit reports are followed from
// the load on, once.
void Network::FollowEventSystem()
{
    platform::ui::EventSystem* events = platform::ui::EventSystem::Current();
    // A scene load that keeps the same event system must not add the handlers a second time, or
    // each pause would update the badge twice.
    if (events == nullptr || m_Events.Get() == events)
        return;
    m_Events = events;
    const Handle<Network> self(this);
    // Only going to the background updates the badge; the same event with false, on return, is
    // ignored.
    events->OnApplicationPause.Add([self](bool bPaused) {
        if (Network* network = self.Get(); network != nullptr && bPaused)
            network->UpdateApplicationIconBadge();
    });
    events->OnQuitRequested.Add([self] {
        if (Network* network = self.Get())
            network->UpdateApplicationIconBadge();
    });
}

// Puts the number of waiting games on the application icon.
void Network::UpdateApplicationIconBadge()
{
    platform::device::PushNotifications::SetApplicationIconBadgeNumber(KelvorLib::NetworkGetGameWaitingCount());
}

void Network::Create()
{
    if (Guard("Create") != nullptr)
        KelvorLib::NetworkCreate();
}

void Network::Destroy()
{
    if (Guard("Destroy") != nullptr)
        KelvorLib::NetworkDestroy();
}

// Hands the library a login without opening a connection, and resets the flags left by an earlier
// attempt. Unlike Login, it does not look at whether a connection exists.
void Network::SetLogin(const std::string& user, const std::string& password)
{
    Network* network = Guard("SetLogin");
    if (network == nullptr)
        return;
    network->m_bServerConnectionLost = network->m_bServerDisconnected = network->m_bCreateAccount = false;
    KelvorLib::NetworkSetLoginPassword(user.c_str(), password.c_str());
    Remember(user, password);
}

// Sends the remembered pair again and leaves the flags as they are. It is useful only before
// something calls Forget.
void Network::RetryLogin()
{
    if (Guard("RetryLogin") != nullptr)
        KelvorLib::NetworkSetLoginPassword(m_loginName.c_str(), m_loginPassword.c_str());
}

void Network::Login(const std::string& user, const std::string& password)
{
    Network* network = Guard("Login");
    if (network == nullptr)
        return;
    // When already connected, no login is sent and the flags stay, yet the new pair is still
    // remembered below and is what a later RetryLogin sends.
    if (network->m_bConnectedToServer) {
        platform::log::Warning("Network.Login() called when already connected!");
    } else {
        network->m_bServerConnectionLost = network->m_bServerDisconnected = network->m_bCreateAccount = false;
        KelvorLib::NetworkLogin(user.c_str(), password.c_str(), "");
    }
    Remember(user, password);
}

// The e-mail is what a later login sends as the user, so it is what a reconnect after creating an
// account must re-send (the user name would be refused as an e-mail).
void Network::SetCreateAccount(const std::string& email, const std::string& password, const std::string& username)
{
    Network* network = Guard("SetCreateAccount");
    if (network == nullptr)
        return;
    // The mark stays until a login is set or started or the connection is ended on purpose;
    // IsCreateAccount reports it meanwhile.
    network->m_bCreateAccount = true;
    KelvorLib::NetworkSetCreateAccount(email.c_str(), password.c_str(), username.c_str());
    Remember(email, password);
}

void Network::CreateAccount(const std::string& email, const std::string& password, const std::string& username)
{
    Network* network = Guard("CreateAccount");
    if (network == nullptr)
        return;
    // When already connected, nothing is sent and the account creation mark is not set, but the
    // e-mail and password still replace the remembered pair.
    if (network->m_bConnectedToServer) {
        platform::log::Warning("Network.CreateAccount() called when already connected!");
    } else {
        network->m_bServerConnectionLost = network->m_bServerDisconnected = false;
        network->m_bCreateAccount = true;
        KelvorLib::NetworkCreateAccount(email.c_str(), password.c_str(), username.c_str(), "");
    }
    Remember(email, password);
}

// Opens a connection without passing on any login. The account creation mark is kept, so a
// creation prepared with SetCreateAccount is still reported as one.
void Network::Connect()
{
    Network* network = Guard("Connect");
    if (network == nullptr)
        return;
    if (network->m_bConnectedToServer) {
        platform::log::Warning("Network.Connect() called when already connected!");
        return;
    }
    network->m_bServerConnectionLost = network->m_bServerDisconnected = false;
    KelvorLib::NetworkConnect("");
}

void Network::Disconnect()
{
    KelvorLib::NetworkDisconnect();
    m_bConnectedToServer = m_bLoggedInToServer = m_bServerConnectionLost = m_bCreateAccount = false;
    // Marks the end as intended, so a connection lost event that follows is not recorded as an
    // unexpected loss.
    m_bServerDisconnected = true;
    Forget();
}

// Drops the connection but, unlike Disconnect, keeps the remembered login for RetryLogin and does
// not mark the end as intended.
void Network::PrepareForReconnect()
{
    KelvorLib::NetworkDisconnect();
    m_bConnectedToServer = m_bCreateAccount = false;
}

bool Network::IsCreateAccount()
{
    const Network* network = Instance();
    return network != nullptr && network->m_bCreateAccount;
}

void Network::RefreshAvailableGames()
{
    // Set before the request goes out, so that the answer is recognised as one that was asked for.
    // The network object must exist.
    Instance()->m_bRequestRefreshAvailableGames = true;
    KelvorLib::NetworkRefreshAvailableGames();
}

bool Network::NewAvailableGames()
{
    return Instance()->m_bNewAvailableGames;
}

std::vector<ShortSaveStruct> Network::GetActiveGameList()
{
    return ReadCountedList<ShortSaveStruct>(k_maxActiveGames, &KelvorLib::NetworkGetActiveGames);
}

std::vector<ShortSaveStruct> Network::GetCompletedGameList()
{
    return ReadCountedList<ShortSaveStruct>(k_maxActiveGames, &KelvorLib::NetworkGetCompletedGames);
}

std::vector<ShortSaveStruct> Network::GetMatchmakingList()
{
    return ReadCountedList<ShortSaveStruct>(k_maxMatchmakingGames, &KelvorLib::NetworkGetMatchmakingGames);
}

std::vector<ShortSaveStruct> Network::GetAvailableGameList()
{
    // Reading the list uses up the news: NewAvailableGames stays false from here until the next
    // refresh event.
    Instance()->m_bNewAvailableGames = false;
    return ReadCountedList<ShortSaveStruct>(k_maxAvailableGames, &KelvorLib::NetworkGetAvailableGames);
}

std::vector<GamePlayerTimer> Network::GetGamePlayerTimers(uint32_t gameID)
{
    return ReadList<GamePlayerTimer>(k_maxGamePlayers,
                                     [&](void* data) { return KelvorLib::NetworkGetGamePlayerTimers(gameID, data); });
}

std::vector<FriendInfo> Network::GetFriendsList()
{
    return ReadCountedList<FriendInfo>(k_maxFriendListSize, &KelvorLib::NetworkGetFriendsList);
}

void Network::CreateGame(uint32_t maxPlayerCount, std::span<const uint32_t> inviteIDs, uint32_t startPlayerTimer,
                         const engine::records::GameParameters& parameters)
{
    // The block is held in a local because the library gets a bare pointer into it, which has to
    // stay valid for the whole call. The two requests below do the same.
    RecordBuffer record = Encoded(parameters);
    KelvorLib::NetworkCreateGame(maxPlayerCount, inviteIDs.data(), startPlayerTimer, record.Data(), record.Size());
}

void Network::RequestMatchmaking(uint32_t startPlayerTimer, uint32_t maxRatingRange, uint32_t maxWaitTime,
                                 const engine::records::GameParameters& parameters)
{
    RecordBuffer record = Encoded(parameters);
    KelvorLib::NetworkRequestMatchmaking(startPlayerTimer, maxRatingRange, maxWaitTime, record.Data(),
                                         static_cast<uint32_t>(record.Size()));
}

void Network::SendPlayerParameters(const engine::records::GamePlayerParameters& parameters)
{
    RecordBuffer record = Encoded(parameters);
    KelvorLib::NetworkSendPlayerParameters(record.Data(), static_cast<uint32_t>(record.Size()));
}

int32_t Network::GetUserOnlineStatus(uint32_t userID)
{
    return KelvorLib::NetworkGetUserOnlineStatus(userID);
}

void Network::RequestUsersOnlineStatus(const uint32_t* userIDs, int32_t count)
{
    KelvorLib::NetworkRequestUsersOnlineStatus(userIDs, count);
}

void Network::SetMonitorGame(uint32_t gameID)
{
    KelvorLib::NetworkSetMonitorGame(gameID);
}

void Network::ClearMonitorGame()
{
    KelvorLib::NetworkClearMonitorGame();
}

int32_t Network::AddFriendFromUsername(const std::string& username)
{
    return KelvorLib::NetworkAddFriendFromUsername(username.c_str());
}

bool Network::RemoveFriendWithUserId(uint32_t userID)
{
    // The library answers with an integer; anything but zero counts as removed.
    return KelvorLib::NetworkRemoveFriendWithUserId(userID) != 0;
}

void Network::RequestNetworkPlayerProfile(uint32_t userID)
{
    KelvorLib::NetworkRequestPlayerProfile(userID);
}

uint32_t Network::NetworkGetLocalID()
{
    return KelvorLib::NetworkGetLocalID();
}

NetworkPlayerProfileInfo Network::GetRemotePlayerProfileInfo(int32_t userID)
{
    return ReadProfile([&](void* data) { KelvorLib::NetworkRemotePlayerProfile(userID, data); });
}

NetworkPlayerProfileInfo Network::GetLocalPlayerProfileInfo()
{
    return ReadProfile([](void* data) { KelvorLib::NetworkLocalPlayerProfile(data); });
}

void Network::SendLocalAvatarIndex(uint32_t ussrAvatar, uint32_t usaAvatar)
{
    KelvorLib::NetworkSendLocalAvatarIndex(ussrAvatar, usaAvatar);
}

void Network::AddNetworkEventHandler(NetworkEventDelegate listener)
{
    m_NetworkEventListeners.push_back(std::move(listener));
}

void Network::RemoveNetworkEventHandler(const NetworkEventDelegate& listener)
{
    // Searches from the back, so a listener added twice loses its newest entry first and needs two
    // removals. One that was never added changes nothing.
    const auto last = std::find(m_NetworkEventListeners.rbegin(), m_NetworkEventListeners.rend(), listener);
    if (last != m_NetworkEventListeners.rend())
        m_NetworkEventListeners.erase(std::next(last).base());
}

void Network::ClearNetworkEventHandlerList()
{
    m_NetworkEventListeners.clear();
}

// Each event goes to the listeners registered when it is delivered: one added or removed by a
// handler takes part from the next event on.
void Network::RaiseNetworkEvent(EventType type, int32_t data)
{
    // The loop runs over a copy because a handler may add or remove listeners, and changing the
    // vector during the loop would invalidate its iterators.
    const std::vector<NetworkEventDelegate> snapshot = m_NetworkEventListeners;
    for (const NetworkEventDelegate& listener : snapshot)
        listener(type, data);
}

void Network::FixedUpdate()
{
    PumpEvents();
}

void Network::PumpEvents()
{
    // The library writes at most k_maxEvents events into the reused buffer and returns their
    // number, which is clamped before decoding as in ReadList.
    const int32_t count = KelvorLib::NetworkUpdate(m_networkEvents.Data(), k_maxEvents);
    for (const NetworkEvent& event : m_networkEvents.ReadList<NetworkEvent>(std::clamp(count, 0, k_maxEvents))) {
        // The flags change before the listeners hear of the event, so a handler that reads
        // m_bConnectedToServer sees the new state.
        HandleOwnAction(event.type);
        RaiseNetworkEvent(event.type, event.data);
    }
}

void Network::HandleOwnAction(EventType type)
{
    switch (type) {
    case EventType::Event_LoginComplete:
        // Set only here: Login and Connect merely start an attempt, so their checks for an
        // existing connection pass until a login has completed.
        m_bConnectedToServer = true;
        break;
    case EventType::Event_LoginError:
        // A refused login is dropped so that it is not sent again.
        Forget();
        break;
    case EventType::Event_AvailableGamesRefreshed:
        // An answer nobody asked for is logged but still counts as new games.
        if (!m_bRequestRefreshAvailableGames)
            platform::log::Error("ERROR! Received new available games when none were requested.");
        m_bNewAvailableGames = true;
        m_bRequestRefreshAvailableGames = false;
        break;
    case EventType::Event_ConnectionLost:
        // After an intended disconnect the login is forgotten. Otherwise it is kept for a retry,
        // and the loss is recorded only if the player was logged in.
        if (m_bServerDisconnected)
            Forget();
        else
            m_bServerConnectionLost = m_bLoggedInToServer;
        // Must follow the branch above, which still reads the old logged-in flag.
        m_bConnectedToServer = m_bLoggedInToServer = false;
        break;
    default:
        break;
    }
}

}

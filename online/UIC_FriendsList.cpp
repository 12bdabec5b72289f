/*
 * Fills a scroll view with one slot per friend or offline profile and forwards each slot's clicks
 * and drags to the owning screen. Initialize picks the source: with a login it subscribes to
 * network events and builds from the friends list, otherwise it builds from the profile manager.
 * Scroll changes bump a counter that a routine on the owner watches; once it holds still, unknown
 * statuses are requested in one batch, and NetworkEventCallback writes the reported ones into the
 * slots. Destroy must follow Initialize to undo the subscriptions.
 */
#include "online/UIC_FriendsList.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "shell/ProfileManager.h"
#include "shell/UI_DragSource.h"

#include <algorithm>
#include <cctype>

namespace online {

namespace {

// Letters compared without their case first, so names sort as a reader expects; names that differ
// only in case keep a fixed order.
int CompareNames(const std::string& a, const std::string& b)
{
    // Only the common length is compared here; a difference in length is settled after the loop.
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        const int left = std::tolower(static_cast<unsigned char>(a[i]));
        const int right = std::tolower(static_cast<unsigned char>(b[i]));
        if (left != right)
            return left < right ? -1 : 1;
    }
    // A name that is the beginning of the other comes first: "Ann" sorts before "anna".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Reached only when the names differ at most in case. The byte order then decides, so "Bob" (B
    // is 66) precedes "bob" (b is 98), and 0 means identical names.
    return a.compare(b);
}

}

// Both comparisons are strict, as std::stable_sort requires: two friends with equal rating and
// identical name are never before each other and keep the order they arrived in. A rating of 1500
// precedes 1200 whatever the names are.
bool UIC_FriendsList::ListsBefore(const engine::records::FriendInfo& a, const engine::records::FriendInfo& b)
{
    if (a.userRating != b.userRating)
        return a.userRating > b.userRating;
    return CompareNames(a.displayName, b.displayName) < 0;
}

// Evaluated on each call rather than remembered from Initialize. Remove and
// GetFriendSlotByDisplayName use it to decide how to read their argument.
bool UIC_FriendsList::Connected() const
{
    return m_network != nullptr && m_network->m_bLoggedInToServer;
}

void UIC_FriendsList::Initialize(Network* network, ClickCallback callback, platform::scene::Component* owner)
{
    if (!m_offlineProfileManager.Get())
        m_offlineProfileManager = shell::ProfileManager::Find();
    m_network = network;
    m_clickCallback = std::move(callback);
    m_ownerInstance = owner;
    m_friendSlots.clear();
    // RefreshOnlineStatus writes into this buffer by index, so it needs its full 12 entries before
    // the first check can finish.
    m_requestOnlineStatusArray.assign(m_maxOnlineStatusRequest, 0);
    m_bCheckingForEndScroll = false;
    m_bInit = true;
    // The listener holds a weak handle, so an event arriving after this component is gone does
    // nothing. It is added with or without a connection.
    if (platform::ui::ScrollView* view = m_scrollView.Get())
        m_scrollListener = view->OnValueChanged.Add([self = Handle<UIC_FriendsList>(this)](platform::scene::Vector2) {
            if (UIC_FriendsList* alive = self.Get())
                alive->ScrollRectChanged();
        });
    if (!Connected()) {
        RebuildOfflineList();
        return;
    }
    // Destroy has to pass the same object and method pair to take this handler off again, and
    // m_bListening records that there is one to take off.
    m_network->AddNetworkEventHandler({ this, &UIC_FriendsList::NetworkEventCallback });
    m_bListening = true;
    BuildFriendList();
    BeginCheckingForOnlineStatusRefresh();
}

// The m_bInit test makes a second call, or one without Initialize, do nothing.
void UIC_FriendsList::Destroy()
{
    if (!m_bInit)
        return;
    // m_network is a raw pointer, so it is compared with the current instance before use; a
    // network object that has been replaced is not touched.
    if (m_bListening && Network::Instance() == m_network && m_network != nullptr)
        m_network->RemoveNetworkEventHandler({ this, &UIC_FriendsList::NetworkEventCallback });
    m_bListening = false;
    if (platform::ui::ScrollView* view = m_scrollView.Get())
        view->OnValueChanged.Remove(m_scrollListener);
    ClearFriendList();
    m_clickCallback = {};
    // The routine was started on the owner, so it has to be stopped there too.
    if (platform::scene::Component* owner = m_ownerInstance.Get())
        owner->StopRoutine(m_scrollRectRoutine);
    m_scrollRectRoutine = {};
    // A stopped routine never reaches its own line that clears this flag, and while it is set no
    // new check can start.
    m_bCheckingForEndScroll = false;
    // With the buffer empty, RefreshOnlineStatus returns at its size test.
    m_requestOnlineStatusArray.clear();
    m_bInit = false;
}

// Destroys the scene objects as well as forgetting the handles; slots that have already gone are
// skipped.
void UIC_FriendsList::ClearFriendList()
{
    for (const Handle<UIP_FriendSlot>& slot : m_friendSlots)
        if (UIP_FriendSlot* alive = slot.Get())
            alive->GetObject()->Destroy();
    m_friendSlots.clear();
}

// Shared last step of both list builders: connects the slot to this list, places it under the
// content object and records it. The order of these calls is the order of m_friendSlots.
void UIC_FriendsList::AddSlot(UIP_FriendSlot& slot)
{
    slot.SetClickListener(
        [self = Handle<UIC_FriendsList>(this)](UIP_FriendSlot& entry, UIP_FriendSlot::ClickEventType event) {
            if (UIC_FriendsList* alive = self.Get())
                alive->HandleClickOnSlot(entry, event);
        });
    if (shell::UI_DragSource* drag = slot.m_dragSource.Get()) {
        drag->SetEnabled(m_allowDragDrop);
        // The flag is read once per slot, when it is added. Changing m_allowDragDrop later affects
        // only slots built after that.
        if (m_allowDragDrop) {
            const Handle<UIC_FriendsList> self(this);
            drag->m_DragStart.Add([self](shell::UI_DragSource& source, platform::ui::PointerEventData& data) {
                if (UIC_FriendsList* alive = self.Get())
                    alive->HandleSlotOnBeginDrag(source, data);
            });
            drag->m_DragContinue.Add([self](shell::UI_DragSource& source, platform::ui::PointerEventData& data) {
                if (UIC_FriendsList* alive = self.Get())
                    alive->HandleSlotOnDragging(source, data);
            });
            drag->m_DragEnd.Add([self](shell::UI_DragSource& source, platform::ui::PointerEventData& data) {
                if (UIC_FriendsList* alive = self.Get())
                    alive->HandleSlotOnEndDrag(source, data);
            });
        }
    }
    platform::scene::SceneObject* object = slot.GetObject();
    if (platform::scene::SceneObject* content = m_contentContainer.Get(); content && object->GetParent() != content)
        object->SetParent(content, false);
    // The x and y position is kept, while depth and scale are set to fixed values whatever the
    // template left in them.
    const platform::scene::Vector3 position = object->LocalTransform().localPosition;
    object->SetLocalPosition({ position.x, position.y, 0 });
    object->SetLocalScale({ 1, 1, 1 });
    m_friendSlots.emplace_back(&slot);
}

// The old slots go first, so the list ends up empty when the template or the content object is
// absent. Slot pointers taken earlier must not be used after a rebuild.
void UIC_FriendsList::BuildFriendList()
{
    ClearFriendList();
    std::vector<engine::records::FriendInfo> friends = Network::GetFriendsList();
    std::stable_sort(friends.begin(), friends.end(), &ListsBefore);
    platform::scene::SceneObject* content = m_contentContainer.Get();
    if (!m_friendSlotTemplate || content == nullptr)
        return;
    for (const engine::records::FriendInfo& info : friends) {
        UIP_FriendSlot* slot = m_friendSlotTemplate(*content);
        if (slot == nullptr)
            continue;
        slot->SetFriendData(info);
        // STATUS_UNKNOWN is what makes RefreshOnlineStatus consider the slot for a request.
        slot->SetOnlineStatus(static_cast<int32_t>(engine::records::PlayerOnlineStatus::STATUS_UNKNOWN));
        AddSlot(*slot);
    }
}

// Slots follow the profile manager's own order, without sorting, and each is told its profile
// index.
void UIC_FriendsList::RebuildOfflineList()
{
    ClearFriendList();
    const shell::ProfileManager* profiles = m_offlineProfileManager.Get();
    platform::scene::SceneObject* content = m_contentContainer.Get();
    if (profiles == nullptr || !m_friendSlotTemplate || content == nullptr)
        return;
    for (int i = 0; i < profiles->Count(); ++i) {
        UIP_FriendSlot* slot = m_friendSlotTemplate(*content);
        if (slot == nullptr)
            continue;
        slot->SetOfflineData(profiles->Get(i), i);
        AddSlot(*slot);
    }
}

// Compares exactly, including case, and returns the first match in list order, or null. Connected
// slots are matched by display name, offline ones by the name of their profile.
UIP_FriendSlot* UIC_FriendsList::GetFriendSlotByDisplayName(const std::string& name) const
{
    const bool bConnected = Connected();
    for (const Handle<UIP_FriendSlot>& handle : m_friendSlots) {
        UIP_FriendSlot* slot = handle.Get();
        if (slot == nullptr)
            continue;
        if (bConnected && slot->GetDisplayName() == name)
            return slot;
        if (!bConnected && slot->GetOfflineProfile() != nullptr && slot->GetOfflineProfile()->name == name)
            return slot;
    }
    return nullptr;
}

// The result is a position in m_friendSlots and holds only until the next removal or rebuild; -1
// means no living slot has this user.
int32_t UIC_FriendsList::GetFriendsListItemIndex(uint32_t userID) const
{
    for (std::size_t i = 0; i < m_friendSlots.size(); ++i)
        if (const UIP_FriendSlot* slot = m_friendSlots[i].Get(); slot && slot->GetUserID() == userID)
            return static_cast<int32_t>(i);
    return -1;
}

// The argument is a user ID while connected and a list position otherwise.
void UIC_FriendsList::Remove(uint32_t value)
{
    const int32_t index = Connected() ? GetFriendsListItemIndex(value) : static_cast<int32_t>(value);
    // Also rejects offline values too large for int32_t: 4294967295 turns into -1 in the cast.
    if (index < 0 || static_cast<std::size_t>(index) >= m_friendSlots.size())
        return;
    if (UIP_FriendSlot* slot = m_friendSlots[static_cast<std::size_t>(index)].Get())
        slot->GetObject()->Destroy();
    // The entry is erased even if its slot had already gone, and later entries move down by one
    // position.
    m_friendSlots.erase(m_friendSlots.begin() + index);
}

void UIC_FriendsList::HandleClickOnSlot(UIP_FriendSlot& slot, UIP_FriendSlot::ClickEventType event)
{
    if (m_clickCallback)
        m_clickCallback(slot, event);
}

// The scroll view gets the drag as well, so dragging an entry can still scroll the list. Without a
// view the drag is not announced to listeners either.
void UIC_FriendsList::HandleSlotOnBeginDrag(shell::UI_DragSource& source, platform::ui::PointerEventData& data)
{
    platform::ui::ScrollView* view = m_scrollView.Get();
    if (view == nullptr)
        return;
    view->ForwardBeginDrag(data);
    m_OnBeginDragEvent.Invoke(source);
    // Cleared after the listeners have run, so only a success reported later in this drag counts
    // at its end.
    m_bWasDragSuccessful = false;
}

void UIC_FriendsList::HandleSlotOnDragging(shell::UI_DragSource& source, platform::ui::PointerEventData& data)
{
    (void)source;
    if (platform::ui::ScrollView* view = m_scrollView.Get())
        view->ForwardDrag(data);
}

void UIC_FriendsList::HandleSlotOnEndDrag(shell::UI_DragSource& source, platform::ui::PointerEventData& data)
{
    platform::ui::ScrollView* view = m_scrollView.Get();
    if (view == nullptr)
        return;
    view->ForwardEndDrag(data);
    // Listeners run before the flag is read, so one of them may still mark the drag as successful
    // here. Success then hides the list's base object.
    m_OnEndDragEvent.Invoke(source);
    if (m_bWasDragSuccessful) {
        m_bWasDragSuccessful = false;
        if (platform::scene::SceneObject* base = m_friendListBase.Get())
            base->SetActive(false);
    }
}

void UIC_FriendsList::NetworkEventCallback(EventType eventType, int32_t eventData)
{
    switch (eventType) {
    case EventType::Event_UpdatedOnlineStatus: {
        // For this event the signed data carries the user ID, so it is cast back before the
        // search. Users not in the list are ignored.
        const uint32_t userID = static_cast<uint32_t>(eventData);
        const int32_t index = GetFriendsListItemIndex(userID);
        if (index >= 0)
            if (UIP_FriendSlot* slot = m_friendSlots[static_cast<std::size_t>(index)].Get())
                slot->SetOnlineStatus(Network::GetUserOnlineStatus(userID));
        break;
    }
    case EventType::Event_UpdatedFriendsList:
        BuildFriendList();
        break;
    default:
        break;
    }
}

// Raising the counter restarts the countdown of a check already running; otherwise the call below
// starts one.
void UIC_FriendsList::ScrollRectChanged()
{
    ++m_scrollChangeCounter;
    BeginCheckingForOnlineStatusRefresh();
}

void UIC_FriendsList::BeginCheckingForOnlineStatusRefresh()
{
    platform::scene::Component* owner = m_ownerInstance.Get();
    if (m_bCheckingForEndScroll || owner == nullptr)
        return;
    owner->StopRoutine(m_scrollRectRoutine);
    m_scrollRectRoutine = owner->StartRoutine(CheckForEndScroll());
}

platform::scene::Routine UIC_FriendsList::CheckForEndScroll()
{
    m_bCheckingForEndScroll = true;
    // Starting one behind makes the first pass count as a change, and unsigned wrap-around keeps
    // that true at counter 0. Without scrolling, the countdown is then 3, 2, 1, 0 on passes one to
    // four, and the fifth pass sends the request.
    uint32_t lastSeen = m_scrollChangeCounter - 1;
    int countdown = k_SettleFrames;
    for (;;) {
        if (countdown <= 0) {
            RefreshOnlineStatus();
            m_bCheckingForEndScroll = false;
            co_return;
        }
        if (m_scrollChangeCounter == lastSeen) {
            --countdown;
        } else {
            lastSeen = m_scrollChangeCounter;
            countdown = k_SettleFrames;
        }
        co_await platform::scene::EndOfFrame {};
    }
}

void UIC_FriendsList::RefreshOnlineStatus()
{
    // True after Destroy has emptied the buffer; writing by index would then run past its end.
    if (m_requestOnlineStatusArray.size() < static_cast<std::size_t>(m_maxOnlineStatusRequest))
        return;
    int32_t count = 0;
    for (const Handle<UIP_FriendSlot>& handle : m_friendSlots) {
        if (count >= m_maxOnlineStatusRequest)
            break;
        const UIP_FriendSlot* slot = handle.Get();
        // Picks visible slots whose status is still unknown and whose rating is not 0, up to 12 in
        // list order. Those left over wait for a later check.
        if (slot == nullptr || !slot->IsVisible()
            || slot->GetOnlineStatus() != static_cast<int32_t>(engine::records::PlayerOnlineStatus::STATUS_UNKNOWN)
            || slot->GetFriendInfo().userRating == 0)
            continue;
        m_requestOnlineStatusArray[static_cast<std::size_t>(count++)] = slot->GetUserID();
    }
    if (count > 0)
        Network::RequestUsersOnlineStatus(m_requestOnlineStatusArray.data(), count);
}

}

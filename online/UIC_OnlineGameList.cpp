/*
 * Keeps a scroll view filled with entries for online games and requests, and passes their clicks
 * to the owner's callback. Initialize builds the list and then subscribes to network and scroll
 * events; a changed game or request list leads to a complete rebuild through RefreshGameList.
 * Scrolling raises a counter, and a routine on the owner waits until it stays still before
 * RefreshOnlineStatus asks about the opponents in view. Entries are held by weak handles, so each
 * use checks that the entry still exists. Destroy undoes the subscriptions and also runs from the
 * destructor.
 */
#include "online/UIC_OnlineGameList.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "shell/SceneReferences.h"

#include <fmt/format.h>

#include <algorithm>

namespace online {

using engine::records::ShortSaveStruct;
using platform::scene::EndOfFrame;
using platform::scene::Routine;
using ESlotType = UIP_OnlineGameSlot::ESlotType;

void UIC_OnlineGameList::Initialize(Network* network, ClickCallback callback, platform::scene::Component& owner)
{
    m_clickCallback = std::move(callback);
    // Set before the list is built, because AddEntries hands the network to every entry.
    m_network = network;
    m_owner = &owner;
    m_bCheckingForEndScroll = false;
    m_bGameListEnabled = true;
    RefreshGameList();
    ScrollToTop();
    owner.StartRoutine(ScrollToTopAfterLayout());
    // Without a network the list is still built and scrolled to the top, but there are no
    // subscriptions and no status requests from here.
    if (network == nullptr)
        return;
    network->AddNetworkEventHandler({ this, &UIC_OnlineGameList::NetworkEventCallback });
    if (platform::ui::ScrollView* view = m_scrollView.Get()) {
        // The view subscribed to is remembered separately, so Destroy removes the listener from
        // that one even if m_scrollView has been set to another since.
        m_subscribedView = view;
        m_scrollSubscription = view->OnValueChanged.Add(
            [self = platform::scene::Handle<UIC_OnlineGameList>(this)](platform::scene::Vector2 position) {
                if (UIC_OnlineGameList* list = self.Get())
                    list->ScrollRectChanged(position);
            });
    }
    // One request goes out at once for the entries already in view; the check repeats it after the
    // list has settled, when layout may have changed what is visible.
    BeginCheckingForOnlineStatusRefresh();
    RefreshOnlineStatus();
}

void UIC_OnlineGameList::ScrollToTop()
{
    if (platform::ui::ScrollView* view = m_scrollView.Get())
        view->SetVerticalNormalizedPosition(1);
}

// The new entries are laid out by the next frame; the top is set again then.
Routine UIC_OnlineGameList::ScrollToTopAfterLayout()
{
    co_await EndOfFrame {};
    ScrollToTop();
}

// Appends one entry per header in the given order, without clearing what is there, so
// RefreshGameList can call it twice. Without a content object or template it adds nothing.
void UIC_OnlineGameList::AddEntries(const std::vector<ShortSaveStruct>& headers, ESlotType type, bool bDeleteVisible,
                                    bool bResetDepth)
{
    platform::scene::SceneObject* content = m_contentContainer.Get();
    if (content == nullptr || !m_gameSlotTemplate)
        return;
    for (const ShortSaveStruct& header : headers) {
        UIP_OnlineGameSlot* entry = m_gameSlotTemplate(*content);
        if (entry == nullptr)
            continue;
        entry->InitializeNetwork(m_network.Get());
        entry->SetData(header, type);
        entry->SetClickListener([self = platform::scene::Handle<UIC_OnlineGameList>(this)](
                                    shell::UIP_GameSlot& slot, shell::UIP_GameSlot::ClickEventType event) {
            // The downcast holds because this listener is set only on entries that the template
            // returned as UIP_OnlineGameSlot.
            if (UIC_OnlineGameList* list = self.Get())
                list->HandleClickOnSlot(static_cast<UIP_OnlineGameSlot&>(slot), event);
        });
        entry->SetDeleteButtonVisible(bDeleteVisible);
        // A header with game ID 42 gives "Request42" for a matchmaking entry and "Game42" for the
        // other types.
        platform::scene::SceneObject* object = entry->GetObject();
        // Named by its game, so that each entry has a path of its own.
        object->SetName(fmt::format("{}{}", type == ESlotType::Matchmaking ? "Request" : "Game",
                                    static_cast<uint32_t>(header.gameID)));
        object->SetLocalScale({ 1, 1, 1 });
        if (bResetDepth) {
            platform::scene::Vector3 position = object->LocalTransform().localPosition;
            position.z = 0;
            object->SetLocalPosition(position);
        }
        m_gameSlots.emplace_back(entry);
    }
}

// Completed games use the Active_Online type too, but without a delete button. Active games come
// first, then the matchmaking requests, both with the button.
void UIC_OnlineGameList::RefreshGameList()
{
    ClearGameList();
    AddEntries(m_bShowCompletedGames ? Network::GetCompletedGameList() : Network::GetActiveGameList(),
               ESlotType::Active_Online, !m_bShowCompletedGames, true);
    if (!m_bShowCompletedGames)
        AddEntries(Network::GetMatchmakingList(), ESlotType::Matchmaking, true, false);
    // ClearGameList has just updated the display for an empty list, so it must be worked out again
    // now that entries exist.
    UpdateNoGameDisplay();
}

// Objects are destroyed immediately, so no old entry remains beside the new ones that
// RefreshGameList adds next. Pointers to entries are invalid afterwards.
void UIC_OnlineGameList::ClearGameList()
{
    for (const auto& entry : m_gameSlots)
        if (UIP_OnlineGameSlot* alive = entry.Get())
            alive->GetObject()->DestroyImmediate();
    m_gameSlots.clear();
    UpdateNoGameDisplay();
}

void UIC_OnlineGameList::UpdateNoGameDisplay()
{
    if (m_noGamesDisplay.Get() == nullptr)
        return;
    // Counts living entries rather than handles, so a list whose entries have all been destroyed
    // elsewhere still shows as empty.
    const bool bEmpty = std::none_of(m_gameSlots.begin(), m_gameSlots.end(),
                                     [](const auto& entry) { return entry.Get() != nullptr; });
    shell::ShowObject(m_noGamesDisplay, bEmpty);
    if (bEmpty)
        shell::SetLabel(m_noGamesText, m_bShowCompletedGames ? k_NoCompletedGamesText : k_NoActiveGamesText);
}

// Disabling empties the list and keeps the last choice between active and completed games;
// bShowCompletedGames is used only when enabling.
void UIC_OnlineGameList::EnableGameList(bool bEnable, bool bShowCompletedGames)
{
    m_bGameListEnabled = bEnable;
    if (!bEnable) {
        ClearGameList();
        return;
    }
    m_bShowCompletedGames = bShowCompletedGames;
    RefreshGameList();
    ScrollToTop();
    if (platform::scene::Component* owner = m_owner.Get())
        owner->StartRoutine(ScrollToTopAfterLayout());
}

// An entry that is not in this list is left alone. Otherwise its object is destroyed here, so the
// caller must not use the reference afterwards.
void UIC_OnlineGameList::RemoveGameSlotFromList(UIP_OnlineGameSlot& entry)
{
    const auto found = std::find(m_gameSlots.begin(), m_gameSlots.end(), &entry);
    if (found == m_gameSlots.end())
        return;
    // Taken out of the list first, so the display update below looks only at the remaining
    // entries.
    m_gameSlots.erase(found);
    entry.GetObject()->DestroyImmediate();
    UpdateNoGameDisplay();
}

void UIC_OnlineGameList::HandleClickOnSlot(UIP_OnlineGameSlot& entry, UIP_OnlineGameSlot::ClickEventType event)
{
    if (m_clickCallback)
        m_clickCallback(entry, event);
}

void UIC_OnlineGameList::NetworkEventCallback(Network::EventType type, int32_t data)
{
    (void)data;
    // While disabled, updates are ignored; a rebuild would refill the list that EnableGameList
    // emptied.
    if (m_bGameListEnabled
        && (type == Network::EventType::Event_UpdatedGameList
            || type == Network::EventType::Event_UpdatedMatchmakingList))
        RefreshGameList();
}

void UIC_OnlineGameList::ScrollRectChanged(platform::scene::Vector2 position)
{
    (void)position;
    ++m_scrollChangeCounter;
    BeginCheckingForOnlineStatusRefresh();
}

void UIC_OnlineGameList::BeginCheckingForOnlineStatusRefresh()
{
    platform::scene::Component* owner = m_owner.Get();
    if (m_bCheckingForEndScroll || owner == nullptr)
        return;
    // Set before the routine starts, so further scroll changes only raise the counter instead of
    // starting a second check.
    m_bCheckingForEndScroll = true;
    m_settleCheck = owner->StartRoutine(CheckForEndScroll());
}

// Three ends of frame in a row without a scroll change count as settled.
Routine UIC_OnlineGameList::CheckForEndScroll()
{
    // If the counter changes during the second frame, quiet goes 2, back to 3, then 2, 1, 0, and
    // the request follows the fifth end of frame.
    uint32_t seen = m_scrollChangeCounter;
    int quiet = 3;
    while (quiet > 0) {
        co_await EndOfFrame {};
        if (m_scrollChangeCounter == seen) {
            --quiet;
        } else {
            seen = m_scrollChangeCounter;
            quiet = 3;
        }
    }
    m_bCheckingForEndScroll = false;
    RefreshOnlineStatus();
}

void UIC_OnlineGameList::RefreshOnlineStatus()
{
    int32_t count = 0;
    for (const auto& handle : m_gameSlots) {
        const UIP_OnlineGameSlot* entry = handle.Get();
        if (entry == nullptr || !entry->NeedsOnlineStatusUpdate() || !entry->IsVisible())
            continue;
        const uint32_t id = entry->GetOnlineStatusUpdateUserId();
        // Marks the end of the IDs gathered in this call. Places beyond it may hold IDs from an
        // earlier request and must not count as duplicates.
        const auto taken = m_requestOnlineStatusArray.begin() + count;
        // Several games against one opponent use a single place: IDs 7, 9, 7 give 7, 9 and a count
        // of 2.
        if (std::find(m_requestOnlineStatusArray.begin(), taken, id) != taken)
            continue;
        m_requestOnlineStatusArray[static_cast<std::size_t>(count++)] = id;
        // Stops at 12 IDs, the size of the array, before another write could go past its end.
        if (count == m_maxOnlineStatusRequest)
            break;
    }
    if (count > 0)
        Network::RequestUsersOnlineStatus(m_requestOnlineStatusArray.data(), count);
}

// May run more than once, as when the owner calls it and the destructor follows. The network and
// view handles are reset after use, so their listeners are removed only once.
void UIC_OnlineGameList::Destroy()
{
    if (platform::scene::Component* owner = m_owner.Get())
        owner->StopRoutine(m_settleCheck);
    // The stopped routine can no longer clear this itself, and a set flag would block later
    // checks.
    m_bCheckingForEndScroll = false;
    if (Network* network = m_network.Get())
        network->RemoveNetworkEventHandler({ this, &UIC_OnlineGameList::NetworkEventCallback });
    if (platform::ui::ScrollView* view = m_subscribedView.Get())
        view->OnValueChanged.Remove(m_scrollSubscription);
    m_subscribedView.Reset();
    m_network.Reset();
    ClearGameList();
}

}

#pragma once

#include "online/Network.h"
#include "online/UIP_FriendSlot.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"
#include "platform/ui/Event.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class ScrollView;
struct PointerEventData;
}
namespace shell {
class ProfileManager;
class UI_DragSource;
}

namespace online {

// The scrolling list of friend entries inside a screen: while connected, the account's friends,
// best rating first, with the online status of the entries on screen asked for once scrolling has
// settled; without a connection, the offline profiles. Entries may be dragged out of the list (the
// creation screen invites a friend dropped on its open seat). It lives on the owning screen's
// object, between Initialize and Destroy.
class UIC_FriendsList : public platform::scene::Component
{
public:
    template <typename T>
    using Handle = platform::scene::Handle<T>;
    using OnDragEvent = platform::ui::Event<shell::UI_DragSource&>;
    using ClickCallback = std::function<void(UIP_FriendSlot&, UIP_FriendSlot::ClickEventType)>;
    using SlotTemplate = std::function<UIP_FriendSlot*(platform::scene::SceneObject& parent)>;
    using EventType = Network::EventType;

    static constexpr int m_maxOnlineStatusRequest = 12;
    static constexpr int k_SettleFrames = 3;

    SlotTemplate m_friendSlotTemplate;
    Handle<platform::scene::SceneObject> m_contentContainer;
    Handle<platform::ui::ScrollView> m_scrollView;
    Handle<platform::scene::SceneObject> m_friendListBase;
    bool m_allowDragDrop { false };
    OnDragEvent m_OnBeginDragEvent, m_OnEndDragEvent;
    bool m_bWasDragSuccessful { false };

    void Initialize(Network* network, ClickCallback callback, platform::scene::Component* owner);
    void Destroy();
    void BuildFriendList();
    void RebuildOfflineList();
    void ClearFriendList();
    UIP_FriendSlot* GetFriendSlotByDisplayName(const std::string& name) const;
    int32_t GetFriendsListItemIndex(uint32_t userID) const;
    void Remove(uint32_t value);
    void HandleClickOnSlot(UIP_FriendSlot& slot, UIP_FriendSlot::ClickEventType event);
    void HandleSlotOnBeginDrag(shell::UI_DragSource& source, platform::ui::PointerEventData& data);
    void HandleSlotOnDragging(shell::UI_DragSource& source, platform::ui::PointerEventData& data);
    void HandleSlotOnEndDrag(shell::UI_DragSource& source, platform::ui::PointerEventData& data);
    void NetworkEventCallback(EventType eventType, int32_t eventData);
    void ScrollRectChanged();
    void RefreshOnlineStatus();

    bool IsInitialized() const { return m_bInit; }
    const std::vector<Handle<UIP_FriendSlot>>& GetSlots() const { return m_friendSlots; }
    // Friends ordered for the list: higher rating first, then by name as a reader sorts them
    // (letters before case, so "alice" comes before "Bob").
    static bool ListsBefore(const engine::records::FriendInfo& a, const engine::records::FriendInfo& b);

private:
    bool Connected() const;
    void AddSlot(UIP_FriendSlot& slot);
    void BeginCheckingForOnlineStatusRefresh();
    platform::scene::Routine CheckForEndScroll();

    Handle<shell::ProfileManager> m_offlineProfileManager;
    Network* m_network { nullptr };
    ClickCallback m_clickCallback;
    Handle<platform::scene::Component> m_ownerInstance;
    std::vector<Handle<UIP_FriendSlot>> m_friendSlots;
    std::vector<uint32_t> m_requestOnlineStatusArray;
    platform::scene::RoutineHandle m_scrollRectRoutine;
    uint32_t m_scrollChangeCounter { 0 };
    bool m_bCheckingForEndScroll { false };
    bool m_bInit { false };
    bool m_bListening { false };
    platform::ui::Event<platform::scene::Vector2>::Id m_scrollListener { 0 };
};

}

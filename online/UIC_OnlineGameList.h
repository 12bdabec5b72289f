#pragma once

#include "online/Network.h"
#include "online/UIP_OnlineGameSlot.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"
#include "platform/ui/Event.h"

#include <array>
#include <functional>
#include <vector>

namespace platform::scene {
class Component;
class SceneObject;
}
namespace platform::ui {
class ScrollView;
class Text;
}

namespace online {

// The lobby's list of online games: one entry per header of the client's active games followed by
// the pending quick-match requests, or of its completed games. It rebuilds when the client reports
// a changed game or request list, and once scrolling has settled it asks for the online status of
// the opponents on screen. A plain controller (with a lifetime of its own, so that the facade and
// the scroll view hold it weakly): its owner runs its timed routines.
class UIC_OnlineGameList : public platform::scene::Lifetime
{
public:
    using ClickCallback = std::function<void(UIP_OnlineGameSlot&, UIP_OnlineGameSlot::ClickEventType)>;
    using SlotTemplate = std::function<UIP_OnlineGameSlot*(platform::scene::SceneObject& parent)>;
    static constexpr int m_maxOnlineStatusRequest = 12;
    static constexpr const char* k_NoActiveGamesText = "No Active Games";
    static constexpr const char* k_NoCompletedGamesText = "No Completed Games";

    SlotTemplate m_gameSlotTemplate;
    platform::scene::Handle<platform::scene::SceneObject> m_contentContainer;
    platform::scene::Handle<platform::ui::ScrollView> m_scrollView;
    platform::scene::Handle<platform::scene::SceneObject> m_noGamesDisplay;
    platform::scene::Handle<platform::ui::Text> m_noGamesText;

    UIC_OnlineGameList() = default;
    ~UIC_OnlineGameList() override { Destroy(); }

    void Initialize(Network* network, ClickCallback callback, platform::scene::Component& owner);
    void RefreshGameList();
    void ClearGameList();
    void UpdateNoGameDisplay();
    void EnableGameList(bool bEnable, bool bShowCompletedGames);
    void RemoveGameSlotFromList(UIP_OnlineGameSlot& entry);
    void HandleClickOnSlot(UIP_OnlineGameSlot& entry, UIP_OnlineGameSlot::ClickEventType event);
    void NetworkEventCallback(Network::EventType type, int32_t data);
    void ScrollRectChanged(platform::scene::Vector2 position);
    void BeginCheckingForOnlineStatusRefresh();
    void RefreshOnlineStatus();
    void Destroy();

    const std::vector<platform::scene::Handle<UIP_OnlineGameSlot>>& Entries() const { return m_gameSlots; }
    bool IsEnabled() const { return m_bGameListEnabled; }
    bool IsCheckingForEndScroll() const { return m_bCheckingForEndScroll; }

private:
    void ScrollToTop();
    platform::scene::Routine ScrollToTopAfterLayout();
    platform::scene::Routine CheckForEndScroll();
    void AddEntries(const std::vector<engine::records::ShortSaveStruct>& headers, UIP_OnlineGameSlot::ESlotType type,
                    bool bDeleteVisible, bool bResetDepth);

    std::vector<platform::scene::Handle<UIP_OnlineGameSlot>> m_gameSlots;
    ClickCallback m_clickCallback;
    platform::scene::Handle<Network> m_network;
    platform::scene::Handle<platform::scene::Component> m_owner;
    platform::scene::RoutineHandle m_settleCheck;
    std::array<uint32_t, m_maxOnlineStatusRequest> m_requestOnlineStatusArray {};
    platform::scene::Handle<platform::ui::ScrollView> m_subscribedView;
    platform::ui::Event<platform::scene::Vector2>::Id m_scrollSubscription {};
    uint32_t m_scrollChangeCounter { 0 };
    bool m_bCheckingForEndScroll { false };
    bool m_bGameListEnabled { false };
    bool m_bShowCompletedGames { false };
};

}

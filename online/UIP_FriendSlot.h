#pragma once

#include "engine/records/NetworkRecords.h"
#include "engine/records/PlayerOnlineStatus.h"
#include "game/IProfileManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class RectTransform;
class Text;
}
namespace shell {
class Avatar_UI;
class UI_DragSource;
}

namespace online {

// One entry of the friends list: a friend of the online account with rating, avatar and online
// status, or (without a connection) an offline profile. Presses go to the list's callback.
class UIP_FriendSlot : public platform::scene::Component
{
public:
    template <typename T>
    using Handle = platform::scene::Handle<T>;
    using PlayerOnlineStatus = engine::records::PlayerOnlineStatus;
    using OfflineProfileEntry = game::IProfileManager::OfflineProfileEntry;

    enum class ClickEventType : int32_t
    {
        Evt_Click_Slot = 0,
    };
    using ClickCallback = std::function<void(UIP_FriendSlot&, ClickEventType)>;

    Handle<platform::ui::Text> m_friendNameLabel, m_ratingLabel;
    Handle<shell::Avatar_UI> m_avatar;
    Handle<platform::scene::SceneObject> m_statusBase, m_statusUnknown, m_statusOnline, m_statusOffline;
    Handle<platform::ui::RectTransform> m_RectTransform;
    Handle<shell::UI_DragSource> m_dragSource;

    void SetFriendData(const engine::records::FriendInfo& info);
    void SetOfflineData(const OfflineProfileEntry* profile, int index);
    void SetOnlineStatus(int32_t status);
    void SetRating(uint16_t rating);
    void SetAvatar(uint16_t avatar);
    // The name as the player chose it; markup in it is shown, never applied.
    void SetFriendName(const std::string& name);
    // At least one corner of the entry lies on the screen.
    bool IsVisible() const;
    void OnSelect();
    void SetClickListener(ClickCallback callback) { m_Callback = std::move(callback); }

    uint32_t GetUserID() const { return m_FriendData.userID; }
    const std::string& GetDisplayName() const { return m_FriendData.displayName; }
    const engine::records::FriendInfo& GetFriendInfo() const { return m_FriendData; }
    const OfflineProfileEntry* GetOfflineProfile() const { return m_OfflineProfile; }
    int32_t GetOnlineStatus() const { return m_OnlineStatus; }

private:
    ClickCallback m_Callback;
    engine::records::FriendInfo m_FriendData;
    const OfflineProfileEntry* m_OfflineProfile { nullptr };
    int32_t m_OnlineStatus { static_cast<int32_t>(PlayerOnlineStatus::STATUS_UNKNOWN) };
};

}

/*
 * Fills one list entry from a friend record or from an offline profile, with both paths going
 * through the same name, rating and avatar setters. Online status comes separately through
 * SetOnlineStatus, so SetFriendData leaves the status markers as they were. The entry can also
 * test its corners against the screen, and it passes a press to the registered callback.
 */
#include "online/UIP_FriendSlot.h"

#include "online/ScreenParts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/Avatar_UI.h"

namespace online {

void UIP_FriendSlot::SetFriendData(const engine::records::FriendInfo& info)
{
    m_FriendData = info;
    SetFriendName(info.displayName);
    SetRating(info.userRating);
    SetAvatar(info.userAvatar0);
}

void UIP_FriendSlot::SetOfflineData(const OfflineProfileEntry* profile, int index)
{
    (void)index;
    // The pointer is kept, not a copy, so the profile must stay alive as long as GetOfflineProfile
    // is used. Null clears it and leaves the labels unchanged.
    m_OfflineProfile = profile;
    if (profile == nullptr)
        return;
    SetFriendName(profile->name);
    SetRating(0);
    SetAvatar(static_cast<uint16_t>(profile->avatarIndex_USSR));
    // A local profile has no online status, so the base is hidden along with the three markers;
    // SetOnlineStatus turns the base on again.
    for (const auto* marker : { &m_statusBase, &m_statusUnknown, &m_statusOnline, &m_statusOffline })
        ScreenParts::Show(*marker, false);
}

void UIP_FriendSlot::SetOnlineStatus(int32_t status)
{
    m_OnlineStatus = status;
    ScreenParts::Show(m_statusBase, true);
    switch (static_cast<PlayerOnlineStatus>(status)) {
    case PlayerOnlineStatus::STATUS_UNKNOWN:
        ScreenParts::Show(m_statusUnknown, true);
        ScreenParts::Show(m_statusOffline, false);
        ScreenParts::Show(m_statusOnline, false);
        break;
    case PlayerOnlineStatus::STATUS_OFFLINE:
        ScreenParts::Show(m_statusUnknown, false);
        ScreenParts::Show(m_statusOffline, true);
        ScreenParts::Show(m_statusOnline, false);
        break;
    case PlayerOnlineStatus::STATUS_AWAY:
    case PlayerOnlineStatus::STATUS_ONLINE:
        ScreenParts::Show(m_statusUnknown, false);
        ScreenParts::Show(m_statusOffline, false);
        ScreenParts::Show(m_statusOnline, true);
        break;
    default:
        break;
    }
}

void UIP_FriendSlot::SetRating(uint16_t rating)
{
    // Zero means no rating and empties the label, which SetOfflineData relies on; 1500 gives
    // "1500".
    ScreenParts::SetText(m_ratingLabel, rating == 0 ? std::string() : std::to_string(rating));
}

void UIP_FriendSlot::SetAvatar(uint16_t avatar)
{
    // An entry is filled before its list is shown; the view shows the index once it is enabled.
    if (shell::Avatar_UI* view = m_avatar.Get()) {
        view->m_startingAvatarIndex = avatar;
        view->SetAvatar(avatar);
    }
}

void UIP_FriendSlot::SetFriendName(const std::string& name)
{
    ScreenParts::SetOutsideText(m_friendNameLabel, name);
}

bool UIP_FriendSlot::IsVisible() const
{
    const platform::ui::RectTransform* rect = m_RectTransform.Get();
    if (rect == nullptr)
        return false;
    const platform::scene::Vector2 screen = platform::ui::Canvas::GetScreenSize();
    // The edges count as inside: on a 1920 by 1080 screen a corner at (1920, 0) is visible, one at
    // (1921, 0) is not.
    for (const platform::scene::Vector2& corner : rect->GetWorldCorners().corners)
        if (corner.x >= 0 && corner.y >= 0 && corner.x <= screen.x && corner.y <= screen.y)
            return true;
    return false;
}

void UIP_FriendSlot::OnSelect()
{
    if (m_Callback)
        m_Callback(*this, ClickEventType::Evt_Click_Slot);
}

}

/*
 * Keeps each view's hold on the avatar manager to one picture at a time. SetAvatar gives back the
 * old picture and takes the new one; hiding the view gives it back too and saves the index, from
 * which the next Init takes the picture again. AvatarButton adds the lock marks and passes clicks
 * on to its parent screen.
 */
#include "shell/Avatar_UI.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "shell/AvatarManager.h"
#include "shell/UI_AvatarSelect.h"

namespace shell {

void Avatar_UI::SetAvatar(int32_t index)
{
    // Init may show the starting avatar through a nested SetAvatar, or disable the view, so the
    // handles and the enabled state are read only afterwards.
    if (!m_image.Get() || !m_manager.Get())
        Init();
    AvatarManager* manager = m_manager.Get();
    platform::ui::Image* image = m_image.Get();
    // An index of -1 leaves the present picture alone. A view that is not active takes none, as
    // its hide has already passed and nothing would give it back.
    if (index == -1 || !IsActiveAndEnabled() || !manager || !image)
        return;
    // Any other index outside the table becomes 1: with 13 avatars, both 13 and -2 do.
    if (index < -1 || index >= manager->Count())
        index = 1;
    // Taking the same picture again would raise its count without a matching release.
    if (index == m_avatarIndex)
        return;
    if (m_avatarIndex != -1)
        manager->ReleaseAvatar(static_cast<uint32_t>(m_avatarIndex));
    m_avatarIndex = index;
    image->SetSprite(platform::ui::Sprite::Whole(manager->GetAvatar(static_cast<uint32_t>(index)),
                                                 manager->GetAvatarString(static_cast<uint32_t>(index))));
}

void AvatarButton::SetParent(UI_AvatarSelect& parent)
{
    m_parentScreen = &parent;
}

void Avatar_UI::Init()
{
    if (!m_image.Get())
        m_image = GetObject()->GetComponent<platform::ui::Image>();
    if (!m_manager.Get())
        m_manager = AvatarManager::Find();
    if (!m_manager.Get()) {
        platform::log::Error("Unable to find avatar manager");
        SetEnabled(false);
        return;
    }
    if (!m_image.Get()) {
        platform::log::Error("Unable to find image");
        SetEnabled(false);
        return;
    }
    // A repeated Init keeps the avatar already on show.
    if (m_avatarIndex == -1)
        SetAvatar(m_startingAvatarIndex);
}

void Avatar_UI::OnEnable()
{
    // The first showing waits for Start, when the scene's references are all set.
    if (HasStarted())
        Init();
}

void Avatar_UI::ReleaseAvatar()
{
    // A view holds at most one picture, so one release per shown index, however it is hidden.
    if (m_avatarIndex == -1)
        return;
    if (AvatarManager* manager = m_manager.Get())
        manager->ReleaseAvatar(static_cast<uint32_t>(m_avatarIndex));
    // Saved before the index is cleared, so that the next Init restores this avatar.
    m_startingAvatarIndex = m_avatarIndex;
    m_avatarIndex = -1;
}

void AvatarButton::Start()
{
    // An earlier SetAvatar may have put a picture on another image; releasing it resets the index,
    // so Init shows the same avatar on the portrait image.
    if (m_image.Get() && m_avatarImage.Get() && m_image.Get() != m_avatarImage.Get()) {
        ReleaseAvatar();
        m_image = m_avatarImage.Get();
    }
    Init();
}

void AvatarButton::SetupButton(bool bIsFactionUSA)
{
    platform::scene::SceneObject* lockUSSR = m_lockImageUSSR.Get();
    platform::scene::SceneObject* lockUSA = m_lockImageUSA.Get();
    AvatarManager* manager = m_manager.Get();
    if (!lockUSSR || !lockUSA || !manager)
        return;
    const bool bAvailable
        = m_avatarIndex >= 0 && manager->IsAvatarAvailable(static_cast<uint32_t>(m_avatarIndex), bIsFactionUSA);
    // The mark names the side that owns the avatar: a USSR_Only one shows the USSR lock while the
    // US side is edited.
    lockUSSR->SetActive(!bAvailable && bIsFactionUSA);
    lockUSA->SetActive(!bAvailable && !bIsFactionUSA);
    if (platform::ui::Toggle* toggle = m_avatarButton.Get())
        toggle->SetInteractable(bAvailable);
}

void AvatarButton::OnClick()
{
    platform::ui::Toggle* toggle = m_avatarButton.Get();
    UI_AvatarSelect* parent = m_parentScreen.Get();
    if (!toggle || !parent)
        return;
    // A press on the chosen avatar switches its toggle off; it stays chosen.
    if (toggle->IsOn() || parent->GetSelectedAvatar() == m_avatarIndex)
        parent->OnAvatarClicked(m_avatarIndex);
}

}

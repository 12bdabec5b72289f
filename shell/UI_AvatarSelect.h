#pragma once

#include "game/IProfileManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class InputField;
class Text;
}

namespace shell {

class AvatarButton;
class AvatarManager;
class ProfileManager;

// The avatar screen: the player picks the USSR and the US avatar of an offline profile and may
// rename it. The two large avatars are tabs, the side whose tab is on is the side being edited, and
// the table's avatars below choose for it (an avatar kept to one side is locked for the other).
// Nothing is stored until the screen is left through its back button.
class UI_AvatarSelect : public platform::scene::Component
{
public:
    using OfflineProfileEntry = game::IProfileManager::OfflineProfileEntry;
    // Makes one avatar button under the parent, as the scene's slot template.
    using SlotTemplate = std::function<AvatarButton*(platform::scene::SceneObject& parent)>;

    platform::scene::Handle<platform::scene::SceneObject> m_playerNamePopup;
    platform::scene::Handle<platform::ui::InputField> m_playerNameInput;
    platform::scene::Handle<platform::scene::SceneObject> m_playerNameButton;
    platform::scene::Handle<platform::scene::SceneObject> m_LoadingScreen;
    platform::scene::Handle<platform::ui::Text> m_playerName;
    platform::scene::Handle<AvatarButton> m_mainAvatarUSSR;
    platform::scene::Handle<AvatarButton> m_mainAvatarUSA;
    SlotTemplate m_slotTemplate;
    platform::scene::Handle<platform::scene::SceneObject> m_contentContainer;
    std::vector<platform::scene::Handle<platform::scene::SceneObject>> m_OnlineOnlyObjects;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void OnBack();
    void OnAvatarClicked(int32_t avatarIndex);
    void OnMainAvatarPressed();
    void SetAvatarButtons(bool bIsUSA);
    void OnChangeNameButtonPressed();
    void OnChangeNamePopupConfirm();
    void SetProfile(OfflineProfileEntry* profile);

    int32_t GetSelectedAvatar() const { return m_selectedAvatar; }
    bool IsSelectingUSA() const { return m_bIsSelectingUSA; }
    const std::vector<platform::scene::Handle<AvatarButton>>& GetButtons() const { return m_buttons; }

private:
    void CreateAvatarButtons();
    AvatarButton* ButtonOf(int32_t avatarIndex) const;
    AvatarButton* EditedTab() const;

    platform::scene::Handle<AvatarManager> m_manager;
    platform::scene::Handle<ProfileManager> m_offlineProfileManager;
    std::vector<platform::scene::Handle<AvatarButton>> m_buttons;
    int32_t m_selectedAvatar { 0 };
    bool m_bIsSelectingUSA { false };
    OfflineProfileEntry* m_currentProfile { nullptr };
};

}

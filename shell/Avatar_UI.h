#pragma once

#include "game/IAvatar_UI.h"
#include "platform/scene/Handle.h"

#include <cstdint>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Image;
class Toggle;
}

namespace shell {

class AvatarManager;
class UI_AvatarSelect;

// An image that shows an avatar by index. It takes its picture from the avatar manager when shown
// and gives it back when hidden, remembering the index, so it shows the same avatar when shown again.
class Avatar_UI : public game::IAvatar_UI
{
public:
    void SetAvatar(int32_t index) override;
    int32_t GetIndex() const { return m_avatarIndex; }
    void Init();
    void ReleaseAvatar();

    int32_t m_startingAvatarIndex { 0 };
    platform::scene::Handle<platform::ui::Image> m_image;
    platform::scene::Handle<AvatarManager> m_manager;

protected:
    void Start() override { Init(); }
    void OnEnable() override;
    void OnDisable() override { ReleaseAvatar(); }
    void OnDestroy() override { ReleaseAvatar(); }

    int32_t m_avatarIndex { -1 };
};

// One avatar of the avatar screen: its portrait, a toggle that chooses it, and the lock marks shown
// when the side being edited may not take it.
class AvatarButton : public Avatar_UI
{
public:
    platform::scene::Handle<platform::scene::SceneObject> m_lockImageUSSR;
    platform::scene::Handle<platform::scene::SceneObject> m_lockImageUSA;
    platform::scene::Handle<platform::ui::Image> m_avatarImage;
    platform::scene::Handle<platform::ui::Toggle> m_avatarButton;
    platform::scene::Handle<UI_AvatarSelect> m_parentScreen;

    void SetParent(UI_AvatarSelect& parent);
    void SetupButton(bool bIsFactionUSA);
    void OnClick();

protected:
    void Start() override;
};

}

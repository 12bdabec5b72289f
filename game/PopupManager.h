#pragma once

#include "game/EPopups.h"
#include "game/Popup_Base.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace game {

class KelvorDrovik;

// The game scene's popup registry: popups are addressed by EPopups id; at most one is active and at
// most one parked out of sight. It shows the backdrop and blur behind an open popup, tells its
// listeners of every change of the active popup, relays the shared buttons and the tutorial's flags to
// the active popup, and tells the frame loop whether a popup holds the game.
class PopupManager : public platform::scene::Component
{
public:
    using PopupChangedCallback = std::function<void(EPopups newPopup, EPopups oldPopup)>;
    using ListenerId = uint32_t;

    // Scene data: the popup registered at an id (none for NONE and ANNOUNCE_OSTREL).
    void SetPopupSlot(EPopups id, Popup_Base* popup);

    void SetPopup(EPopups popupType);
    Popup_Base* GetPopup(EPopups id) const;
    // The popup at id when it is of the class the caller expects.
    template <typename T>
    T* GetPopupAs(EPopups id) const
    {
        return dynamic_cast<T*>(GetPopup(id));
    }

    EPopups GetActivePopup() const { return m_ActivePopup; }
    EPopups GetHiddenPopup() const { return m_HiddenPopup; }
    bool HasActivePopup() const { return m_ActivePopup != EPopups::NONE; }
    bool HasHiddenPopup() const { return m_HiddenPopup != EPopups::NONE; }
    bool HasActiveOrHiddenPopup() const { return HasActivePopup() || HasHiddenPopup(); }

    bool BlockGameUpdate() const;
    bool HideActivePopup(const Popup_Base* popup);
    bool RestoreHiddenPopup(const Popup_Base* popup);
    void RebuildPopups();
    void HandleTutorialFlags(uint32_t tutorialFlags);

    void OnPopupActionButtonCancel();
    void OnPopupActionButtonCheck();
    void OnPopupActionButtonCommit();
    void OnPopupActionButtonRoll();
    void OnPopupActionButtonGeneric();

    ListenerId AddOnCurrentPopupChangedCallback(PopupChangedCallback callback);
    void RemoveOnCurrentPopupChangedCallback(ListenerId id);

    platform::scene::Handle<platform::scene::SceneObject> m_base;
    platform::scene::Handle<platform::scene::SceneObject> m_blurObjectMobile;
    platform::scene::Handle<platform::scene::SceneObject> m_blurObjectSteam;

protected:
    void Start() override;

private:
    struct Listener
    {
        ListenerId id { 0 };
        PopupChangedCallback callback;
    };

    KelvorDrovik* FindController();
    void SetBlur(bool bOn);
    // An id outside the registry, or one without a popup, reads as no popup.
    static bool IsRegistryId(EPopups id);

    std::array<platform::scene::Handle<Popup_Base>, static_cast<std::size_t>(EPopups::COUNT)> m_Popups {};
    std::vector<Listener> m_OnCurrentPopupChangedCallback;
    ListenerId m_NextListenerId { 1 };
    platform::scene::Handle<KelvorDrovik> m_KD;
    platform::scene::Handle<platform::scene::SceneObject> m_baseCamera;
    EPopups m_ActivePopup { EPopups::NONE };
    EPopups m_HiddenPopup { EPopups::NONE };
};

}

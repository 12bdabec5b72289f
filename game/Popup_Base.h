#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>

namespace game {

class PopupManager;

// The base of every in-game popup. A popup opens and closes only through its PopupManager, which calls
// ActivatePopup and DismissPopup; by default these switch the popup's object on and off and an open or
// parked popup holds the event pump. The button operations are the targets of the shared popup
// buttons, relayed by the manager to the active popup.
class Popup_Base : public platform::scene::Component
{
public:
    void SetPopupManager(PopupManager* manager);
    PopupManager* GetPopupManager() const { return m_PopupManager.Get(); }

    // Parkable popups answer whether they are parked; the framework never asks.
    virtual bool GetIsHidden() { return false; }
    virtual void ActivatePopup();
    virtual void DismissPopup();
    // A popup that mirrors library state rereads it.
    virtual void RebuildPopup() { }
    virtual bool BlockGameUpdate() { return true; }
    virtual void HandleTutorialFlags(uint32_t tutorialFlags) { (void)tutorialFlags; }
    virtual void OnActionButtonCancel() { }
    virtual void OnActionButtonCheck() { }
    virtual void OnActionButtonCommit() { }
    virtual void OnActionButtonRoll() { }
    virtual void OnActionButtonGeneric() { }
    // An announcement's closing animation calls it as it begins.
    virtual void EndAnnounce() { }
    // An announcement's opening animation calls it as it ends.
    virtual void StartTimer() { }

protected:
    platform::scene::Handle<PopupManager> m_PopupManager;
};

}

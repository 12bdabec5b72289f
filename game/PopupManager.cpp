/*
 * Moves popups between closed, active and parked and keeps the backdrop and blur in step with
 * them. Opening and closing go through SetPopup, which refuses unregistered ids, dismisses the old
 * popup, activates the new one and then calls the listeners. HideActivePopup and
 * RestoreHiddenPopup only move an id between m_ActivePopup and m_HiddenPopup. Start has to run
 * before a popup opens, since it hands out the manager pointer and picks the object SetBlur
 * switches.
 */
#include "game/PopupManager.h"

#include "game/KelvorDrovik.h"
#include "game/SoundEffects.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace game {

namespace {

// The cast is unchecked, so callers test IsRegistryId first.
std::size_t Slot(EPopups id)
{
    return static_cast<std::size_t>(id);
}

void SetObjectActive(const platform::scene::Handle<platform::scene::SceneObject>& object, bool bActive)
{
    if (auto* target = object.Get())
        target->SetActive(bActive);
}

}

// Zero, negative ids and COUNT itself fail, so an id that passes is a valid index into m_Popups.
bool PopupManager::IsRegistryId(EPopups id)
{
    return static_cast<int32_t>(id) > 0 && static_cast<int32_t>(id) < static_cast<int32_t>(EPopups::COUNT);
}

void PopupManager::SetPopupSlot(EPopups id, Popup_Base* popup)
{
    if (IsRegistryId(id))
        m_Popups[Slot(id)] = popup;
}

Popup_Base* PopupManager::GetPopup(EPopups id) const
{
    return IsRegistryId(id) ? m_Popups[Slot(id)].Get() : nullptr;
}

void PopupManager::Start()
{
    for (const auto& popup : m_Popups)
        if (Popup_Base* registered = popup.Get()) {
            registered->SetPopupManager(this);
            // Switches the object off directly, so no subclass's DismissPopup runs for a popup
            // that was not opened.
            if (auto* object = registered->GetObject())
                object->SetActive(false);
        }
    // SetBlur acts on m_baseCamera alone, so this assignment is what makes the mobile object the
    // blur.
    m_baseCamera = m_blurObjectMobile;
    SetObjectActive(m_blurObjectMobile, false);
    SetObjectActive(m_blurObjectSteam, false);
    SetObjectActive(m_base, false);
    SetObjectActive(m_baseCamera, false);
}

// Caches the controller once found; a failed lookup returns null and is tried again on the next
// call.
KelvorDrovik* PopupManager::FindController()
{
    if (!m_KD)
        if (auto* world = GetWorld())
            if (auto* object = world->Find(KelvorDrovik::k_ScenePath))
                m_KD = object->GetComponent<KelvorDrovik>();
    return m_KD.Get();
}

void PopupManager::SetBlur(bool bOn)
{
    SetObjectActive(m_baseCamera, bOn);
}

void PopupManager::SetPopup(EPopups popupType)
{
    // A parked popup comes back through RestoreHiddenPopup, not from here. NONE is exempt because
    // m_HiddenPopup is NONE when nothing is parked, and closing the active popup must still get
    // through.
    if (popupType == m_ActivePopup || (popupType == m_HiddenPopup && popupType != EPopups::NONE))
        return;
    // An id without a popup would leave the blur on over nothing and drop the active popup's
    // decision; it is refused.
    if (popupType != EPopups::NONE && GetPopup(popupType) == nullptr) {
        platform::log::Warning("SetPopup: no popup is registered at id {}", static_cast<int32_t>(popupType));
        return;
    }
    // Read before m_ActivePopup is overwritten, because the closing sound depends on which popup
    // is being left.
    const bool bAnnouncement = IsAnnouncement(popupType) || IsAnnouncement(m_ActivePopup);
    KelvorDrovik* controller = FindController();
    const bool bPaused = controller != nullptr && controller->GetIsPaused();
    // The backdrop outlasts the blur: closing the active popup while another is parked leaves
    // m_base on and the blur off.
    SetObjectActive(m_base, bPaused || popupType != EPopups::NONE || HasHiddenPopup());
    SetBlur(popupType != EPopups::NONE);

    const EPopups oldPopup = m_ActivePopup;
    if (Popup_Base* old = GetPopup(oldPopup))
        old->DismissPopup();
    // The old popup is dismissed while this field still names it, and the new one is activated
    // once the field names that one.
    m_ActivePopup = popupType;
    if (Popup_Base* popup = GetPopup(popupType))
        popup->ActivatePopup();

    if (m_ActivePopup == EPopups::NONE && !bAnnouncement && controller != nullptr)
        controller->PlaySoundEffect(SoundEffects::CloseMenu);

    // A listener may add or remove listeners while it is called.
    const std::vector<Listener> listeners = m_OnCurrentPopupChangedCallback;
    for (const Listener& listener : listeners)
        listener.callback(m_ActivePopup, oldPopup);
}

// A parked popup is asked too, so parking it does not by itself release the game.
bool PopupManager::BlockGameUpdate() const
{
    if (Popup_Base* active = GetPopup(m_ActivePopup); active != nullptr && active->BlockGameUpdate())
        return true;
    Popup_Base* hidden = GetPopup(m_HiddenPopup);
    return hidden != nullptr && hidden->BlockGameUpdate();
}

bool PopupManager::HideActivePopup(const Popup_Base* popup)
{
    // The null test matters: with nothing active GetPopup returns null, which a null argument
    // would match.
    if (popup == nullptr || popup != GetPopup(m_ActivePopup) || HasHiddenPopup())
        return false;
    m_HiddenPopup = m_ActivePopup;
    m_ActivePopup = EPopups::NONE;
    SetBlur(false);
    return true;
}

// Reverses HideActivePopup, also without activating the popup or calling listeners. It fails while
// another popup is active, and the popup then stays parked.
bool PopupManager::RestoreHiddenPopup(const Popup_Base* popup)
{
    if (popup == nullptr || popup != GetPopup(m_HiddenPopup) || HasActivePopup())
        return false;
    m_ActivePopup = m_HiddenPopup;
    m_HiddenPopup = EPopups::NONE;
    SetBlur(true);
    return true;
}

void PopupManager::RebuildPopups()
{
    // The parked popup is rebuilt as well, so it is not out of date when restored.
    if (Popup_Base* hidden = GetPopup(m_HiddenPopup))
        hidden->RebuildPopup();
    if (Popup_Base* active = GetPopup(m_ActivePopup))
        active->RebuildPopup();
}

void PopupManager::HandleTutorialFlags(uint32_t tutorialFlags)
{
    if (Popup_Base* active = GetPopup(m_ActivePopup))
        active->HandleTutorialFlags(tutorialFlags);
}

// Like the other button relays, this drops the press when no popup is active, even if one is
// parked.
void PopupManager::OnPopupActionButtonCancel()
{
    if (Popup_Base* active = GetPopup(m_ActivePopup))
        active->OnActionButtonCancel();
}

void PopupManager::OnPopupActionButtonCheck()
{
    if (Popup_Base* active = GetPopup(m_ActivePopup))
        active->OnActionButtonCheck();
}

void PopupManager::OnPopupActionButtonCommit()
{
    if (Popup_Base* active = GetPopup(m_ActivePopup))
        active->OnActionButtonCommit();
}

void PopupManager::OnPopupActionButtonRoll()
{
    if (Popup_Base* active = GetPopup(m_ActivePopup))
        active->OnActionButtonRoll();
}

void PopupManager::OnPopupActionButtonGeneric()
{
    if (Popup_Base* active = GetPopup(m_ActivePopup))
        active->OnActionButtonGeneric();
}

PopupManager::ListenerId PopupManager::AddOnCurrentPopupChangedCallback(PopupChangedCallback callback)
{
    // Ids come from a counter, not from positions in the vector, so removing one listener leaves
    // the others' ids valid.
    const ListenerId id = m_NextListenerId++;
    m_OnCurrentPopupChangedCallback.push_back({ id, std::move(callback) });
    return id;
}

void PopupManager::RemoveOnCurrentPopupChangedCallback(ListenerId id)
{
    std::erase_if(m_OnCurrentPopupChangedCallback, [id](const Listener& listener) { return listener.id == id; });
}

}

/*
 * Lets the player edit one offline profile's two avatars and its name, using the widgets as the
 * working copy. OnEnterMenu loads the profile into the two tabs and the name label, clicks then
 * change only those widgets, and OnBack copies them into the profile and saves. m_bIsSelectingUSA
 * tells which tab is edited and m_selectedAvatar which table avatar is marked for it, so the two
 * have to change together. SetProfile, if used, has to come before OnEnterMenu, which otherwise
 * takes the manager's current profile.
 */
#include "shell/UI_AvatarSelect.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/AvatarManager.h"
#include "shell/Avatar_UI.h"
#include "shell/ProfileManager.h"
#include "shell/SceneReferences.h"

namespace shell {

namespace {

platform::ui::Toggle* TabToggle(const platform::scene::Handle<AvatarButton>& tab)
{
    AvatarButton* button = tab.Get();
    return button ? button->m_avatarButton.Get() : nullptr;
}

}

void UI_AvatarSelect::SetProfile(OfflineProfileEntry* profile)
{
    // The pointer is not owned: the entry has to stay in place until OnBack has written to it and
    // cleared the pointer.
    m_currentProfile = profile;
    if (profile)
        platform::log::Message("Setting profile to edit in avatar select, name: {}", profile->name);
}

void UI_AvatarSelect::OnEnterMenu()
{
    ShowObject(m_LoadingScreen, true);
    if (!m_offlineProfileManager.Get())
        m_offlineProfileManager = ProfileManager::Find();
    if (!m_manager.Get())
        m_manager = AvatarManager::Find();
    m_bIsSelectingUSA = false;

    // Only offline profiles are edited here until the online account exists.
    if (!m_currentProfile) {
        platform::log::Message("No profile set in avatar select, getting current from manager.");
        if (ProfileManager* profiles = m_offlineProfileManager.Get())
            m_currentProfile = profiles->GetCurrentProfile();
    }
    if (m_currentProfile) {
        // Index 0 stands for no choice yet, as the table's buttons start at 1. The defaults 1 and
        // 2 go straight into the entry, but this screen calls Save only in OnBack.
        if (m_currentProfile->avatarIndex_USSR == 0)
            m_currentProfile->avatarIndex_USSR = 1;
        if (m_currentProfile->avatarIndex_USA == 0)
            m_currentProfile->avatarIndex_USA = 2;
        if (platform::ui::Text* name = m_playerName.Get())
            name->SetText(m_currentProfile->name);
        // Editing starts on the USSR side, so its avatar is the marked one, matching the tab
        // toggles set below.
        m_selectedAvatar = static_cast<int32_t>(m_currentProfile->avatarIndex_USSR);
        if (AvatarButton* ussr = m_mainAvatarUSSR.Get())
            ussr->SetAvatar(static_cast<int32_t>(m_currentProfile->avatarIndex_USSR));
        if (AvatarButton* usa = m_mainAvatarUSA.Get())
            usa->SetAvatar(static_cast<int32_t>(m_currentProfile->avatarIndex_USA));
    }
    for (const auto& object : m_OnlineOnlyObjects)
        ShowObject(object, false);
    ShowObject(m_playerNameButton, true);
    ShowObject(m_playerNamePopup, false);

    // Both tabs are set without notification, so no toggle handler runs while the screen is still
    // being built.
    if (platform::ui::Toggle* ussr = TabToggle(m_mainAvatarUSSR))
        ussr->SetIsOnWithoutNotify(true);
    if (platform::ui::Toggle* usa = TabToggle(m_mainAvatarUSA))
        usa->SetIsOnWithoutNotify(false);
    CreateAvatarButtons();
}

void UI_AvatarSelect::CreateAvatarButtons()
{
    AvatarManager* manager = m_manager.Get();
    platform::scene::SceneObject* container = m_contentContainer.Get();
    // Buttons are made only into an empty list, so a repeated entry without an exit adds no second
    // set.
    if (manager && container && m_slotTemplate && m_buttons.empty()) {
        // With a Count of 5 this makes buttons for avatars 1 to 4, at positions 0 to 3. ButtonOf
        // relies on that offset of one, which is why a failed button ends the loop: skipping it
        // would shift all later positions.
        for (int32_t index = 1; index < manager->Count(); ++index) {
            AvatarButton* button = m_slotTemplate(*container);
            if (!button)
                break;
            button->SetAvatar(index);
            button->SetParent(*this);
            m_buttons.emplace_back(button);
        }
    }
    SetAvatarButtons(false);
    ShowObject(m_LoadingScreen, false);
}

void UI_AvatarSelect::SetAvatarButtons(bool bIsUSA)
{
    for (const auto& handle : m_buttons) {
        AvatarButton* button = handle.Get();
        if (!button)
            continue;
        button->SetupButton(bIsUSA);
        // Exactly the button whose index equals m_selectedAvatar ends up on, so callers have to
        // set that field before calling this.
        if (platform::ui::Toggle* toggle = button->m_avatarButton.Get())
            toggle->SetIsOnWithoutNotify(button->GetIndex() == m_selectedAvatar);
    }
}

AvatarButton* UI_AvatarSelect::ButtonOf(int32_t avatarIndex) const
{
    // Avatar 3 sits at position 2. For index 0 the subtraction wraps to a huge position, but the
    // test for at least 1 comes first and gives null.
    const std::size_t position = static_cast<std::size_t>(avatarIndex - 1);
    return avatarIndex >= 1 && position < m_buttons.size() ? m_buttons[position].Get() : nullptr;
}

AvatarButton* UI_AvatarSelect::EditedTab() const
{
    return m_bIsSelectingUSA ? m_mainAvatarUSA.Get() : m_mainAvatarUSSR.Get();
}

void UI_AvatarSelect::OnMainAvatarPressed()
{
    platform::ui::Toggle* ussr = TabToggle(m_mainAvatarUSSR);
    platform::ui::Toggle* usa = TabToggle(m_mainAvatarUSA);
    if (!ussr || !usa)
        return;
    // A switch counts only when exactly one tab is on and it isn't the side already being edited.
    // States in which both or neither are on, as can occur while one toggle follows the other,
    // change nothing, and a repeated call is harmless.
    if (ussr->IsOn() && !usa->IsOn() && m_bIsSelectingUSA) {
        m_bIsSelectingUSA = false;
        // TabToggle found a toggle for both tabs, so both handles are alive here and need no
        // further check.
        m_selectedAvatar = m_mainAvatarUSSR->GetIndex();
        SetAvatarButtons(false);
    } else if (!ussr->IsOn() && usa->IsOn() && !m_bIsSelectingUSA) {
        m_bIsSelectingUSA = true;
        m_selectedAvatar = m_mainAvatarUSA->GetIndex();
        SetAvatarButtons(true);
    }
}

void UI_AvatarSelect::OnAvatarClicked(int32_t avatarIndex)
{
    AvatarButton* previous = ButtonOf(m_selectedAvatar);
    platform::ui::Toggle* previousToggle = previous ? previous->m_avatarButton.Get() : nullptr;
    if (avatarIndex == m_selectedAvatar) {
        // Clicking the marked avatar again may have switched its toggle off; it is put back on so
        // that one choice stays marked.
        if (previousToggle)
            previousToggle->SetIsOnWithoutNotify(true);
        return;
    }
    if (previousToggle)
        previousToggle->SetIsOnWithoutNotify(false);
    m_selectedAvatar = avatarIndex;
    // The choice is kept in the edited tab, not in the profile. With 1 marked and 4 clicked,
    // button 1 goes off and the tab shows 4, which OnBack later reads from it.
    if (AvatarButton* tab = EditedTab())
        tab->SetAvatar(avatarIndex);
}

void UI_AvatarSelect::OnChangeNameButtonPressed()
{
    platform::ui::InputField* input = m_playerNameInput.Get();
    platform::ui::Text* name = m_playerName.Get();
    if (input && name)
        input->SetText(name->GetText());
    ShowObject(m_playerNamePopup, true);
}

void UI_AvatarSelect::OnChangeNamePopupConfirm()
{
    platform::ui::InputField* input = m_playerNameInput.Get();
    platform::ui::Text* name = m_playerName.Get();
    // An empty input leaves the old name standing, though the popup closes either way. Only the
    // label changes; OnBack decides whether the name is accepted.
    if (input && name && !input->GetText().empty())
        name->SetText(input->GetText());
    ShowObject(m_playerNamePopup, false);
}

void UI_AvatarSelect::OnBack()
{
    ProfileManager* profiles = m_offlineProfileManager.Get();
    if (m_currentProfile) {
        const platform::ui::Text* label = m_playerName.Get();
        const std::string name = label ? label->GetText() : m_currentProfile->name;
        // Two profiles of one name (ignoring case) could not be told apart: such a rename is refused.
        const OfflineProfileEntry* holder = profiles ? profiles->GetProfile(name) : nullptr;
        // Finding the edited profile itself is no clash, so a name left as it was, or changed only
        // in case, passes. A refused name doesn't hold back the avatars, which are stored below
        // regardless.
        if (!name.empty() && (!holder || holder == m_currentProfile))
            m_currentProfile->name = name;
        if (const AvatarButton* ussr = m_mainAvatarUSSR.Get())
            m_currentProfile->avatarIndex_USSR = static_cast<uint32_t>(ussr->GetIndex());
        if (const AvatarButton* usa = m_mainAvatarUSA.Get())
            m_currentProfile->avatarIndex_USA = static_cast<uint32_t>(usa->GetIndex());
        if (profiles) {
            // Both calls come after the entry has its new values, so what is passed on and saved
            // is the edited state.
            profiles->UpdateProfileName(*m_currentProfile);
            profiles->Save();
        }
    }
    // Forgetting the profile makes the next entry ask the manager again unless SetProfile names
    // another.
    m_currentProfile = nullptr;
}

void UI_AvatarSelect::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    for (const auto& handle : m_buttons)
        if (AvatarButton* button = handle.Get())
            button->GetObject()->Destroy();
    // The emptied list is what lets CreateAvatarButtons build a new set on the next entry.
    m_buttons.clear();
}

}

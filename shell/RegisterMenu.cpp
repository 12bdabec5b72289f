/*
 * Ties one menu screen to the ScreenManager for the lifetime of its object. Awake finds the
 * animator and canvas group, sets up the layout, derives sceneName from menuName and registers the
 * screen; OnDestroy takes it off again. The remaining methods switch input, visibility and the
 * opening animation through those two components, and do without whichever is absent.
 */
#include "shell/RegisterMenu.h"

#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/ScreenManager.h"

namespace shell {

// An id without a case comes back as its decimal number, so a new screen needs a case here to get
// a readable sceneName.
std::string RegisterMenu::NameOf(SceneNameRefs id)
{
    switch (id) {
    case SceneNameRefs::NoScene:
        return "NoScene";
    case SceneNameRefs::StartScreen:
        return "StartScreen";
    case SceneNameRefs::MainMenu:
        return "MainMenu";
    case SceneNameRefs::OfflineResume:
        return "OfflineResume";
    case SceneNameRefs::OfflineCreate:
        return "OfflineCreate";
    case SceneNameRefs::Login:
        return "Login";
    case SceneNameRefs::OnlineLobby:
        return "OnlineLobby";
    case SceneNameRefs::OnlineCreate:
        return "OnlineCreate";
    case SceneNameRefs::OnlineGameList:
        return "OnlineGameList";
    case SceneNameRefs::OnlineFindGame:
        return "OnlineFindGame";
    case SceneNameRefs::PauseScreen:
        return "PauseScreen";
    case SceneNameRefs::SettingsScreen:
        return "SettingsScreen";
    case SceneNameRefs::QuickMatchScreen:
        return "QuickMatchScreen";
    case SceneNameRefs::FriendsScreen:
        return "FriendsScreen";
    case SceneNameRefs::CardGalleryScreen:
        return "CardGalleryScreen";
    case SceneNameRefs::MoreGamesScreen:
        return "MoreGamesScreen";
    case SceneNameRefs::Rulebook:
        return "Rulebook";
    case SceneNameRefs::CreditsScreen:
        return "CreditsScreen";
    case SceneNameRefs::ProfileScreen:
        return "ProfileScreen";
    case SceneNameRefs::CreateNewAccountScreen:
        return "CreateNewAccountScreen";
    case SceneNameRefs::AvatarSelectScreen:
        return "AvatarSelectScreen";
    case SceneNameRefs::ConnectingScreen:
        return "ConnectingScreen";
    case SceneNameRefs::ViewAndJoinGame:
        return "ViewAndJoinGame";
    case SceneNameRefs::Achievements:
        return "Achievements";
    case SceneNameRefs::NewsletterSignup:
        return "NewsletterSignup";
    }
    return std::to_string(static_cast<int32_t>(id));
}

void RegisterMenu::Awake()
{
    ScreenManager* manager = ScreenManager::Instance();
    animator = GetObject()->GetComponent<platform::anim::Animator>();
    canvasGroup = GetObject()->GetComponent<platform::ui::CanvasGroup>();
    // A built-in popup is always marked as a popup, and its canvas group stops following the
    // groups above it, so a parent that is not interactable does not disable it. It keeps its own
    // offsets.
    if (isBuiltInPopup) {
        isPopup = true;
        if (platform::ui::CanvasGroup* group = canvasGroup.Get())
            group->SetIgnoreParentGroups(true);
    } else if (auto* rect = GetObject()->GetComponent<platform::ui::RectTransform>()) {
        // Zero offsets put the edges exactly on the anchors, discarding any margins the rectangle
        // had before.
        rect->SetOffsetMin({ 0, 0 });
        rect->SetOffsetMax({ 0, 0 });
    }
    // Set before the checks below, because their messages name the screen.
    sceneName = NameOf(menuName);
    if (!manager) {
        platform::log::Error("RegisterMenu: no scene manager found for {}", sceneName);
        return;
    }
    // A missing canvas group is only logged; the screen still registers.
    if (!canvasGroup.Get())
        platform::log::Error("RegisterMenu: {} has no canvas group", sceneName);
    manager->Register(*this);
}

void RegisterMenu::OnDestroy()
{
    // The manager may already be gone when the objects are torn down, and then there is nothing to
    // leave.
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->UnRegister(*this);
}

// Switches both group flags together, so a screen that is off neither reacts to input nor blocks
// it from reaching what lies behind. Without a group, only the sibling order changes.
void RegisterMenu::SetInteractable(bool bActive)
{
    if (platform::ui::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(bActive);
        group->SetBlocksRaycasts(bActive);
    }
    // Moves the screen behind its siblings in order only when switched on; switching it off leaves
    // the order as it is.
    if (bActive)
        GetObject()->SetAsLastSibling();
}

// An inactive parent also makes the answer false. Without a canvas group, being active is enough.
bool RegisterMenu::IsInteractable() const
{
    const platform::ui::CanvasGroup* group = canvasGroup.Get();
    return GetObject()->IsActiveInHierarchy() && (!group || group->IsInteractable());
}

// Acts on the whole object, unlike SetInteractable, so IsInteractable gives false while it is off.
void RegisterMenu::SetEnabled(bool bOn)
{
    GetObject()->SetActive(bOn);
}

// Only sets the flag that the animator's transitions read; it neither activates the object nor
// changes its input.
void RegisterMenu::SetAnimation(bool bOn)
{
    if (platform::anim::Animator* panel = animator.Get())
        panel->SetBool(ScreenManager::k_OpenTransitionName, bOn);
}

}

/*
 * Opens and closes panels by setting a bool on their animators, while Update derives from the
 * animator's actual state whether a panel takes input. The manager switches panels by closing the
 * current one before it opens the next.
 */
#include "shell/Menu.h"

#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace shell {

void Menu::Awake()
{
    _animator = GetObject()->GetComponent<platform::anim::Animator>();
    _canvasGroup = GetObject()->GetComponent<platform::ui::CanvasGroup>();
    if (auto* rect = GetObject()->GetComponent<platform::ui::RectTransform>()) {
        // Zero offsets make the panel's edges meet its anchors, whatever position it was saved
        // with.
        rect->SetOffsetMin({ 0, 0 });
        rect->SetOffsetMax({ 0, 0 });
    }
}

bool Menu::IsOpen() const
{
    const platform::anim::Animator* animator = _animator.Get();
    return animator && animator->GetBool(k_OpenParameter);
}

void Menu::SetIsOpen(bool bOpen)
{
    if (platform::anim::Animator* animator = _animator.Get())
        animator->SetBool(k_OpenParameter, bOpen);
}

void Menu::Update()
{
    platform::ui::CanvasGroup* group = _canvasGroup.Get();
    if (!group)
        return;
    const platform::anim::Animator* animator = _animator.Get();
    // Compares the state, not the bool, so a panel still animating towards open takes no input
    // yet.
    const bool bOpen = animator && animator->GetCurrentStateName() == k_OpenState;
    group->SetInteractable(bOpen);
    group->SetBlocksRaycasts(bOpen);
}

void MenuManager::Start()
{
    ShowMenu(CurrentMenu.Get());
}

void MenuManager::ShowMenu(Menu* menu)
{
    // Closing comes first, so showing the current menu again, as Start does, leaves it open. A
    // null menu closes the current one and opens none.
    if (Menu* current = CurrentMenu.Get())
        current->SetIsOpen(false);
    CurrentMenu = menu;
    if (menu)
        menu->SetIsOpen(true);
}

}

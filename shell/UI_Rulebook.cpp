/*
 * Keeps one rule chapter visible and pairs it with a toggle by position, toggle 0 with chapter 0.
 * A toggle press looks for the single toggle that is on and passes its index to ShowRulebook. Both
 * ignore calls while m_bActive is false, which holds until the screen is first entered and again
 * while its toggles are being reset.
 */
#include "shell/UI_Rulebook.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"

namespace shell {

void UI_Rulebook::OnEnterMenu()
{
    m_bActive = false;
    for (size_t i = 0; i < m_Toggles.size(); ++i)
        if (platform::ui::Toggle* toggle = m_Toggles[i].Get())
            toggle->SetIsOn(i == 0);
    m_bActive = true;
    ShowRulebook(0);
}

void UI_Rulebook::ShowRulebook(int chapterIndex)
{
    if (!m_bActive)
        return;
    for (size_t i = 0; i < m_RuleBookChapters.size(); ++i) {
        platform::scene::SceneObject* chapter = m_RuleBookChapters[i].Get();
        if (!chapter)
            continue;
        const bool bShown = static_cast<int>(i) == chapterIndex;
        chapter->SetActive(bShown);
        if (!bShown)
            continue;
        if (auto* view = chapter->GetComponentInChildren<platform::ui::ScrollView>())
            view->SetVerticalNormalizedPosition(1);
    }
    m_shownChapter = chapterIndex;
}

void UI_Rulebook::OnTogglePressed()
{
    if (!m_bActive)
        return;
    int on = -1;
    int count = 0;
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        const platform::ui::Toggle* toggle = m_Toggles[i].Get();
        if (toggle && toggle->IsOn()) {
            on = static_cast<int>(i);
            ++count;
        }
    }
    // A switch can pass through a moment with two toggles on or none; such a step neither plays
    // the sound nor changes the chapter.
    if (count != 1)
        return;
    ++m_toggleSounds;
    if (m_ToggleAudio)
        m_ToggleAudio->Play();
    ShowRulebook(on);
}

}

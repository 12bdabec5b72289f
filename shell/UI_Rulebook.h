#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace platform::audio {
class AudioSource;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class Toggle;
}

namespace shell {

// The rules in chapters, one shown at a time and chosen with exclusive toggles. Entering the
// screen always shows the first chapter from its top.
class UI_Rulebook : public platform::scene::Component
{
public:
    std::vector<platform::scene::Handle<platform::scene::SceneObject>> m_RuleBookChapters;
    std::vector<platform::scene::Handle<platform::ui::Toggle>> m_Toggles;
    platform::audio::AudioSource* m_ToggleAudio { nullptr };

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup) { (void)bUnderPopup; }
    void ShowRulebook(int chapterIndex);
    void OnTogglePressed();

    // The chapter shown; -1 before the screen was entered.
    int GetShownChapter() const { return m_shownChapter; }
    int GetToggleSoundCount() const { return m_toggleSounds; }

private:
    bool m_bActive { false };
    int m_shownChapter { -1 };
    int m_toggleSounds { 0 };
};

}

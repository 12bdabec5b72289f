#pragma once

#include <memory>

#include "game/IScreenManager.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::audio {
class AudioSource;
}
namespace platform::scene {
class SceneObject;
}

namespace shell {

class AudioSettingsHandler;
class LoadLevelSplashScreen;
class RegisterMenu;

// The app-wide screen stack of the front end. Every screen panel registers under its id; a push
// opens a screen on top (over the current one when it is a popup), a pop closes the top screen and
// re-enters the one below, and going to a screen closes them all at once first. A screen with an
// animator closes before the next one opens and becomes interactive once it reaches "Open".
// It also runs the app's load sequences: start-up behind the logo, into a game and back.
// Pushing the screen that is already on top changes nothing, so Back never returns to the very
// screen it leaves; a pop on an empty stack is refused with a log line.
class ScreenManager : public game::IScreenManager
{
public:
    static constexpr const char* k_OpenTransitionName = "IsOpen";
    static constexpr const char* k_OpenStateName = "Open";
    static constexpr const char* k_ClosedStateName = "Closed";
    static constexpr const char* k_FrontEndScene = "StartScreenAlt";
    static constexpr const char* k_GameScene = "KelvorDrovik";
    static constexpr const char* k_MapScene = "KelvorDrovikMapAlt";
    static constexpr const char* k_AudioPath = "/Audio";
    static constexpr float k_MinimumGameLoadTime = 2.5f;
    static constexpr int k_GameLoadSteps = 3;

    enum class ScreenSwitchDelayType
    {
        WaitForAnimationBeforePush = 0,
        WaitForAnimationBeforePop = 1
    };

    ScreenManager();
    ~ScreenManager() override;

    // The instance; null before the start-up scene made one.
    static ScreenManager* Instance();
    static bool ValidInstance() { return Instance() != nullptr; }

    void Register(RegisterMenu& menu);
    void UnRegister(RegisterMenu& menu);
    void PushScene(SceneNameRefs id, std::string_view navName = {});
    void PopScene(std::string_view navName = {});
    void GoToScene(SceneNameRefs id, std::string_view navName = {});
    // The back button (Escape): pops while a screen lies under the current one.
    void OnBackPressed();

    void GoToFrontEndScreens(bool bSupressLoadingScreen, float minLoadTime, bool bManualSceneActivation) override;
    void HandleFrontEndSequenceComplete(int sequenceIndex);
    void LoadIntoGameScreen();
    void HandleInGameLoadSequenceComplete(int sequenceIndex);

    RegisterMenu* GetCurrentScreen() const;
    size_t GetStackDepth() const { return m_screenStack.size(); }
    RegisterMenu* GetRegistered(SceneNameRefs id) const;
    bool IsRegistered(SceneNameRefs id) const { return GetRegistered(id) != nullptr; }

    // What went wrong with the last load, for the main menu to say; empty when nothing did.
    static std::string s_lastLoadFailure;

    platform::scene::Handle<platform::scene::SceneObject> m_loadingScreenRootNode;
    platform::scene::Handle<LoadLevelSplashScreen> m_loadLevelSplashScreen;
    std::unique_ptr<platform::audio::AudioSource> m_startGameAudio;
    platform::scene::Handle<AudioSettingsHandler> m_audioHandler;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool ExitScreen(RegisterMenu* screen, bool bNewIsPopup, bool bClearing);
    void EnterScreen(RegisterMenu& screen, bool bClearing);
    void CompletePop(bool bClearing);
    void BecomeCurrent(RegisterMenu& screen);
    void FindAudioHandler();
    void OnLoadFailed(const std::string& sceneName);
    void DropEmptyEntries();
    // Waits until the screen's animator reaches "Open" (or "Closed"), then makes it current (or hides it).
    platform::scene::Routine WaitForState(platform::scene::Handle<RegisterMenu> screen, bool bOpening);
    platform::scene::Routine SwitchWait(ScreenSwitchDelayType type, platform::scene::Handle<RegisterMenu> next);

    std::map<SceneNameRefs, platform::scene::Handle<RegisterMenu>> m_screenNames;
    std::vector<platform::scene::Handle<RegisterMenu>> m_screenStack;
    bool m_bInGame { false };
    bool m_bSurvivor { false };
};

}

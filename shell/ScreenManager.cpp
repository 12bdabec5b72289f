/*
 * Keeps the open screens as a stack of handles and changes between them in two halves: ExitScreen
 * closes or covers the top one, EnterScreen opens the next. When a closing animation has to play,
 * SwitchWait finishes the change later, and until then the old screen stays on the stack. Handles
 * are read anew after a wait, since a panel may be destroyed meanwhile. Loading runs through the
 * splash screen, whose callbacks push the start screen, initialise the game or, after a failure,
 * lead back to the front end.
 */
#include "shell/ScreenManager.h"

#include "engine/KelvorLib.h"
#include "game/KelvorDrovik.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "shell/AudioSettingsHandler.h"
#include "shell/LoadLevelSplashScreen.h"
#include "shell/RegisterMenu.h"

namespace shell {

// Defined here because the header only forward-declares AudioSource, and the unique_ptr needs the
// full type to delete it.
ScreenManager::ScreenManager() = default;
ScreenManager::~ScreenManager() = default;

using platform::scene::Handle;
using platform::scene::Routine;

std::string ScreenManager::s_lastLoadFailure;

ScreenManager* ScreenManager::Instance()
{
    return dynamic_cast<ScreenManager*>(game::IScreenManager::instance.Get());
}

void ScreenManager::Awake()
{
    // A second manager gives way to the first. It leaves m_bSurvivor false, so its own OnDestroy
    // cannot clear the instance that belongs to the first.
    if (game::IScreenManager::instance.Get()) {
        GetObject()->Destroy();
        return;
    }
    m_bSurvivor = true;
    game::IScreenManager::instance = this;
    if (platform::scene::World* world = GetWorld())
        world->KeepAcrossLoads(*GetObject());
}

void ScreenManager::OnDestroy()
{
    if (m_bSurvivor && game::IScreenManager::instance.Get() == this)
        game::IScreenManager::instance = nullptr;
}

void ScreenManager::Start()
{
    if (s_onStartScreen == SceneNameRefs::NoScene)
        s_onStartScreen = SceneNameRefs::MainMenu;
    if (platform::scene::SceneObject* root = m_loadingScreenRootNode.Get())
        m_loadLevelSplashScreen = root->GetComponentInChildren<LoadLevelSplashScreen>(true);
    // The callback holds a handle rather than this, so a failure reported after the manager is
    // gone does nothing.
    if (LoadLevelSplashScreen* splash = m_loadLevelSplashScreen.Get())
        splash->OnLoadFailed.Add([self = Handle<ScreenManager>(this)](const std::string& scene) {
            if (ScreenManager* alive = self.Get())
                alive->OnLoadFailed(scene);
        });
    GoToFrontEndScreens(true, 0, true);
}

void ScreenManager::Register(RegisterMenu& menu)
{
    // The first panel of an id wins. An entry whose panel was destroyed reads as null here, so a
    // new panel may take over that id.
    if (GetRegistered(menu.menuName)) {
        platform::log::Warning("ScreenManager::Register() - Attempted to register a duplicate menu {}", menu.GetName());
        // At the end of the frame, so whoever is adding the panel can still finish with it.
        menu.GetObject()->Destroy();
        return;
    }
    menu.SetEnabled(false);
    menu.SetInteractable(false);
    m_screenNames[menu.menuName] = &menu;
    menu.m_bRegistered = true;
}

void ScreenManager::UnRegister(RegisterMenu& menu)
{
    const auto found = m_screenNames.find(menu.menuName);
    // A rejected duplicate never had m_bRegistered set, so its destruction cannot remove the entry
    // of the panel that won. An entry whose handle is already empty is accepted and erased.
    if (!menu.m_bRegistered || found == m_screenNames.end() || (found->second.Get() && found->second.Get() != &menu)) {
        platform::log::Warning("ScreenManager::UnRegister() - Attempted to unregister menu not in menu manager {}",
                               menu.GetName());
        return;
    }
    m_screenNames.erase(found);
    menu.m_bRegistered = false;
}

RegisterMenu* ScreenManager::GetRegistered(SceneNameRefs id) const
{
    const auto found = m_screenNames.find(id);
    return found == m_screenNames.end() ? nullptr : found->second.Get();
}

void ScreenManager::DropEmptyEntries()
{
    std::erase_if(m_screenStack, [](const Handle<RegisterMenu>& entry) { return entry.Get() == nullptr; });
}

RegisterMenu* ScreenManager::GetCurrentScreen() const
{
    return m_screenStack.empty() ? nullptr : m_screenStack.back().Get();
}

void ScreenManager::PushScene(SceneNameRefs id, std::string_view navName)
{
    (void)navName;
    // NoScene and ids without a live panel end here, before the current screen is touched.
    RegisterMenu* next = id == SceneNameRefs::NoScene ? nullptr : GetRegistered(id);
    if (!next)
        return;
    DropEmptyEntries();
    RegisterMenu* old = GetCurrentScreen();
    if (old == next) {
        platform::log::Message("ScreenManager: {} is already the current screen", next->GetName());
        return;
    }
    // True means the old screen has begun its closing animation; the push is then completed by
    // SwitchWait. Otherwise the old screen is already closed or merely covered, and the new one
    // goes on top at once.
    if (ExitScreen(old, next->isPopup, false)) {
        StartRoutine(SwitchWait(ScreenSwitchDelayType::WaitForAnimationBeforePush, next));
        return;
    }
    m_screenStack.emplace_back(next);
    EnterScreen(*next, false);
}

void ScreenManager::PopScene(std::string_view navName)
{
    (void)navName;
    DropEmptyEntries();
    if (m_screenStack.empty()) {
        platform::log::Error("ScreenManager::PopScene: no screen is open to close");
        return;
    }
    if (ExitScreen(GetCurrentScreen(), false, false)) {
        StartRoutine(SwitchWait(ScreenSwitchDelayType::WaitForAnimationBeforePop, nullptr));
        return;
    }
    CompletePop(false);
}

void ScreenManager::GoToScene(SceneNameRefs id, std::string_view navName)
{
    DropEmptyEntries();
    // Closes from the top down without animations. Clearing mode keeps the uncovered screens from
    // being entered on the way, and each pass pops one entry, so the loop ends.
    while (!m_screenStack.empty()) {
        ExitScreen(GetCurrentScreen(), false, true);
        CompletePop(true);
        DropEmptyEntries();
    }
    m_screenStack.clear();
    PushScene(id, navName);
}

void ScreenManager::OnBackPressed()
{
    DropEmptyEntries();
    if (m_screenStack.size() > 1)
        PopScene("Back");
}

// Returns true only when a closing animation was started and the caller must wait. A screen going
// under a popup stays visible and just loses input; a screen without an animator, or one being
// cleared, is ended and disabled immediately.
bool ScreenManager::ExitScreen(RegisterMenu* screen, bool bNewIsPopup, bool bClearing)
{
    if (!screen)
        return false;
    screen->SetInteractable(false);
    if (bNewIsPopup) {
        screen->OnMenuEnd(true);
        return false;
    }
    if (!bClearing && screen->HasAnimation()) {
        screen->SetAnimation(false);
        return true;
    }
    screen->OnMenuEnd(false);
    screen->SetEnabled(false);
    return false;
}

void ScreenManager::EnterScreen(RegisterMenu& screen, bool bClearing)
{
    if (bClearing)
        return;
    screen.SetEnabled(true);
    // With an animator the screen is shown now but stays without input until WaitForState sees it
    // open; without one it becomes current straight away.
    if (screen.HasAnimation()) {
        screen.SetAnimation(true);
        StartRoutine(WaitForState(&screen, true));
        return;
    }
    BecomeCurrent(screen);
}

void ScreenManager::BecomeCurrent(RegisterMenu& screen)
{
    FindAudioHandler();
    screen.SetInteractable(true);
    screen.OnMenuStart();
}

// Takes off the closed screen and enters the one uncovered. If none is left and this is no
// clearing, the start screen is pushed, so closing the last screen does not leave the front end
// blank.
void ScreenManager::CompletePop(bool bClearing)
{
    if (!m_screenStack.empty())
        m_screenStack.pop_back();
    DropEmptyEntries();
    if (RegisterMenu* top = GetCurrentScreen())
        EnterScreen(*top, bClearing);
    else if (!bClearing)
        PushScene(s_onStartScreen, "");
}

void ScreenManager::FindAudioHandler()
{
    // The handler is searched for only while the handle is empty, which also finds a new one after
    // the old was destroyed.
    if (m_audioHandler.Get())
        return;
    if (platform::scene::World* world = GetWorld())
        if (platform::scene::SceneObject* audio = world->Find(k_AudioPath))
            m_audioHandler = audio->GetComponent<AudioSettingsHandler>();
}

Routine ScreenManager::WaitForState(Handle<RegisterMenu> screen, bool bOpening)
{
    const char* const target = bOpening ? k_OpenStateName : k_ClosedStateName;
    bool bArrived = false;
    bool bWanted = true;
    while (!bArrived && bWanted) {
        RegisterMenu* menu = screen.Get();
        platform::anim::Animator* animator = menu ? menu->GetAnimation() : nullptr;
        // A panel destroyed during the wait, or one without an animator, ends the wait with
        // nothing called on it.
        if (!animator)
            co_return;
        // During a transition the state name is not read, so arrival counts only once the blend
        // has finished.
        if (!animator->IsInTransition())
            bArrived = animator->GetCurrentStateName() == target;
        // Reopened while closing, or closed while opening: the wait ends without its effect.
        bWanted = animator->GetBool(k_OpenTransitionName) == bOpening;
        if (!bArrived && bWanted)
            co_await platform::scene::EndOfFrame {};
    }
    RegisterMenu* menu = screen.Get();
    if (!menu || !bWanted)
        co_return;
    if (bOpening) {
        BecomeCurrent(*menu);
    } else {
        menu->OnMenuEnd(false);
        menu->SetEnabled(false);
    }
}

Routine ScreenManager::SwitchWait(ScreenSwitchDelayType type, Handle<RegisterMenu> next)
{
    // Named first: GCC destroys a temporary of a conditional inside co_await twice.
    const Handle<RegisterMenu> closing = m_screenStack.empty() ? Handle<RegisterMenu>() : m_screenStack.back();
    // The inner wait also sends OnMenuEnd and disables the closing screen, so the old screen has
    // ended before the next one is entered.
    co_await WaitForState(closing, false);
    if (type == ScreenSwitchDelayType::WaitForAnimationBeforePop) {
        CompletePop(false);
        co_return;
    }
    // If the next panel was destroyed during the wait, nothing is pushed.
    if (RegisterMenu* screen = next.Get()) {
        DropEmptyEntries();
        m_screenStack.emplace_back(screen);
        EnterScreen(*screen, false);
    }
}

void ScreenManager::GoToFrontEndScreens(bool bSupressLoadingScreen, float minLoadTime, bool bManualSceneActivation)
{
    LoadLevelSplashScreen* splash = m_loadLevelSplashScreen.Get();
    if (!splash) {
        platform::log::Error("ScreenManager: no loading screen; the front end cannot load");
        return;
    }
    // Cleared only after the splash check, so a refused call leaves the flag as it was.
    m_bInGame = false;
    splash->BeginLoadingSequence(1, bSupressLoadingScreen, minLoadTime, bManualSceneActivation);
    splash->LoadLevelAsync(k_FrontEndScene, 0, false, [self = Handle<ScreenManager>(this)](int step) {
        if (ScreenManager* alive = self.Get())
            alive->HandleFrontEndSequenceComplete(step);
    });
}

void ScreenManager::HandleFrontEndSequenceComplete(int sequenceIndex)
{
    // Step 0 is the one load that GoToFrontEndScreens asks for; the start screen is pushed after
    // it because its panel registers as the scene is created.
    if (sequenceIndex == 0)
        PushScene(s_onStartScreen, "");
}

void ScreenManager::LoadIntoGameScreen()
{
    LoadLevelSplashScreen* splash = m_loadLevelSplashScreen.Get();
    if (!splash) {
        platform::log::Error("ScreenManager: no loading screen; the game cannot load");
        return;
    }
    // NoScene closes the whole stack and pushes nothing, so no front-end screen stays open under
    // the game.
    GoToScene(SceneNameRefs::NoScene, "");
    FindAudioHandler();
    if (AudioSettingsHandler* audio = m_audioHandler.Get())
        audio->StopAllMusic();
    if (m_startGameAudio)
        m_startGameAudio->Play();
    m_bInGame = true;
    splash->BeginLoadingSequence(k_GameLoadSteps, false, k_MinimumGameLoadTime, false);
    splash->LoadLevelAsync(k_GameScene, 0, false, nullptr);
    // The completion callback hangs on the map, step 1, while the game scene at step 0 has none.
    splash->LoadLevelAsync(k_MapScene, 1, true, [self = Handle<ScreenManager>(this)](int step) {
        if (ScreenManager* alive = self.Get())
            alive->HandleInGameLoadSequenceComplete(step);
    });
}

void ScreenManager::HandleInGameLoadSequenceComplete(int sequenceIndex)
{
    (void)sequenceIndex;
    platform::scene::World* world = GetWorld();
    // The controller is looked up by path on the root object named like the game scene; if the
    // object or its component is absent, nothing is initialised.
    platform::scene::SceneObject* table = world ? world->Find(std::string("/") + k_GameScene) : nullptr;
    if (game::KelvorDrovik* controller = table ? table->GetComponent<game::KelvorDrovik>() : nullptr)
        controller->Initialize();
}

void ScreenManager::OnLoadFailed(const std::string& sceneName)
{
    const bool bFrontEnd = sceneName == k_FrontEndScene;
    s_lastLoadFailure = "The screen '" + sceneName + "' could not be loaded.";
    platform::log::Error("ScreenManager: {}", s_lastLoadFailure);
    // A failed front end is not loaded again from here, since a lasting failure would repeat
    // without end.
    if (bFrontEnd)
        return;
    // A game that cannot be shown is ended, and the player is back on the main menu.
    if (m_bInGame)
        engine::KelvorLib::ExitCurrentGame();
    // Overrides whatever start screen was chosen before, so the reload ends on the main menu,
    // where the failure text is meant to be shown.
    s_onStartScreen = SceneNameRefs::MainMenu;
    GoToFrontEndScreens(false, 0, false);
}

}

/*
 * Runs sequences of scene loads behind one loading screen. BeginLoadingSequence sets up the steps,
 * LoadLevelAsync starts one step's load, and a WatchLoad routine for that load reports progress
 * and allows activation. The sequence ends when every step is complete, or at the first failed
 * load. m_sequenceNumber changes when a sequence begins or fails, and routines compare it with the
 * number they started under, so that a leftover one leaves the newer sequence's state alone. The
 * first instance survives scene loads and shuts the rules library down when it is destroyed.
 */
#include "shell/LoadLevelSplashScreen.h"

#include "engine/KelvorLib.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoad.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace shell {

LoadLevelSplashScreen* LoadLevelSplashScreen::Instance()
{
    // Null both when no instance is registered and when the registered one is of another class.
    return dynamic_cast<LoadLevelSplashScreen*>(game::ILoadLevelSplashScreen::instance.Get());
}

void LoadLevelSplashScreen::Awake()
{
    // A second copy, such as one from a scene loaded again, removes itself. Its m_bSurvivor is not
    // set here, so its OnDestroy does not shut down the library that the first copy still looks
    // after.
    if (game::ILoadLevelSplashScreen::instance.Get()) {
        GetObject()->Destroy();
        return;
    }
    m_bSurvivor = true;
    game::ILoadLevelSplashScreen::instance = this;
    if (platform::scene::World* world = GetWorld())
        world->KeepAcrossLoads(*GetObject());
}

void LoadLevelSplashScreen::OnDestroy()
{
    if (!m_bSurvivor)
        return;
    if (game::ILoadLevelSplashScreen::instance.Get() == this)
        game::ILoadLevelSplashScreen::instance = nullptr;
    platform::log::Message("LoadLevelSplashScreen: the app quits, the rules library shuts down");
    engine::KelvorLib::Shutdown();
}

bool LoadLevelSplashScreen::BeginLoadingSequence(int numberOfLoads, bool bSupressLoadingScreen, float minimumLoadTime,
                                                 bool bManualSceneActivation)
{
    // Only one sequence runs at a time; a request during another is refused and changes nothing.
    if (!m_bLoadSequenceComplete || numberOfLoads < 1)
        return false;
    ++m_sequenceNumber;
    m_loadSequenceTotal = numberOfLoads;
    // Every step counts for an equal part of the bar: with 4 loads, 0.25 each.
    m_loadSequenceMultiplier = 1.0f / static_cast<float>(numberOfLoads);
    m_loadingSequenceInfo.assign(static_cast<size_t>(numberOfLoads), LoadInfo {});
    m_bLoadSequenceComplete = false;
    ResetProgressDisplay();
    if (!bSupressLoadingScreen)
        ShowPanel(true);
    if (minimumLoadTime > 0)
        StartRoutine(MinimumTime(minimumLoadTime));
    else
        m_bMinimumLoadTimeReached = true;
    m_bManualSceneActivation = bManualSceneActivation;
    return true;
}

bool LoadLevelSplashScreen::IsValidStep(int sequenceIndex) const
{
    return !m_bLoadSequenceComplete && sequenceIndex >= 0 && sequenceIndex < m_loadSequenceTotal;
}

bool LoadLevelSplashScreen::LoadLevelAsync(std::string_view levelName, int sequenceIndex, bool bAdditive,
                                           SequenceHandlerDelegate callBack)
{
    // A step can be requested once per sequence, even while its load is still under way.
    if (!IsValidStep(sequenceIndex) || m_loadingSequenceInfo[static_cast<size_t>(sequenceIndex)].bLoadComplete
        || m_loadingSequenceInfo[static_cast<size_t>(sequenceIndex)].bLoadRequested)
        return false;
    m_loadingSequenceInfo[static_cast<size_t>(sequenceIndex)].bLoadRequested = true;
    platform::scene::World* world = GetWorld();
    std::shared_ptr<platform::scene::SceneLoad> load = world
        ? world->GetSceneManager().LoadSceneAsync(
            levelName, bAdditive ? platform::scene::ELoadSceneMode::Additive : platform::scene::ELoadSceneMode::Single)
        : nullptr;
    // A load that cannot start ends the whole sequence, not just this step.
    if (!load) {
        FailSequence(std::string(levelName));
        return false;
    }
    // Held back at once, so the scene cannot take over before WatchLoad has checked the minimum
    // time and the manual setting.
    load->SetActivationAllowed(false);
    m_loadingSequenceInfo[static_cast<size_t>(sequenceIndex)].m_callback = std::move(callBack);
    StartRoutine(WatchLoad(std::move(load), sequenceIndex));
    return true;
}

platform::scene::Routine LoadLevelSplashScreen::WatchLoad(std::shared_ptr<platform::scene::SceneLoad> load,
                                                          int sequenceIndex)
{
    const unsigned sequence = m_sequenceNumber;
    for (;;) {
        // This comes before anything else, because the same index may by now belong to a step of
        // another sequence.
        if (sequence != m_sequenceNumber)
            co_return;
        if (load->IsDone()) {
            MarkLoadComplete(sequenceIndex);
            co_return;
        }
        if (load->IsFailed()) {
            FailSequence(load->GetSceneName());
            co_return;
        }
        SetProgressDisplay(load->GetProgress(), sequenceIndex);
        // Looked at again each frame, so the scene is released on the first pass after the minimum
        // time is over. With manual activation this routine never releases it.
        if (m_bMinimumLoadTimeReached && !m_bManualSceneActivation)
            load->SetActivationAllowed(true);
        co_await platform::scene::NextFrame {};
    }
}

platform::scene::Routine LoadLevelSplashScreen::MinimumTime(float minimumLoadTime)
{
    const unsigned sequence = m_sequenceNumber;
    m_bMinimumLoadTimeReached = false;
    platform::scene::Time& time = GetWorld()->GetTime();
    double accumulated = 0;
    double previous = time.GameTime();
    while (accumulated < minimumLoadTime) {
        const double now = time.GameTime();
        accumulated += now - previous;
        previous = now;
        co_await platform::scene::EndOfFrame {};
    }
    // If the sequence failed or another began during the wait, the flag belongs to the newer one
    // and is left alone.
    if (sequence == m_sequenceNumber)
        m_bMinimumLoadTimeReached = true;
}

bool LoadLevelSplashScreen::SetProgressDisplay(float loadAmount, int32_t sequenceIndex)
{
    if (!IsValidStep(sequenceIndex))
        return false;
    // Stored as this step's part of the whole. In a sequence of 4, a finished step holds 0.25 and
    // a half-loaded one 0.5 * 0.25 = 0.125; together they show as 37%.
    m_loadingSequenceInfo[static_cast<size_t>(sequenceIndex)].loadAmount = loadAmount * m_loadSequenceMultiplier;
    float sum = 0;
    bool bAllComplete = true;
    for (const LoadInfo& step : m_loadingSequenceInfo) {
        sum += step.loadAmount;
        bAllComplete = bAllComplete && step.bLoadComplete;
    }
    // The end is decided by the flags, not by the sum, since rounded shares such as three thirds
    // need not add up to exactly 1, and full progress does not yet mean a completed load.
    if (bAllComplete) {
        ShowPanel(false);
        m_bLoadSequenceComplete = true;
        ++m_numLoadSequencesComplete;
        return true;
    }
    if (platform::ui::Image* bar = m_loadProgressBar.Get())
        bar->SetFillAmount(sum);
    if (platform::ui::Text* text = m_loadPercentageText.Get())
        text->SetText(fmt::format("{}%", static_cast<int>(sum * 100)));
    return true;
}

bool LoadLevelSplashScreen::MarkLoadComplete(int32_t sequenceIndex)
{
    if (!IsValidStep(sequenceIndex) || m_loadingSequenceInfo[static_cast<size_t>(sequenceIndex)].bLoadComplete)
        return false;
    LoadInfo& step = m_loadingSequenceInfo[static_cast<size_t>(sequenceIndex)];
    step.bLoadComplete = true;
    // Copied: the callback may begin the next sequence, which replaces the steps.
    const SequenceHandlerDelegate callback = step.m_callback;
    // A callback may request another step whose load cannot start, which ends this sequence in
    // FailSequence. The changed number then keeps the finished step from being reported to
    // whatever follows.
    const unsigned sequence = m_sequenceNumber;
    // Called while the sequence is still open, so the callback can request the next step. That
    // step is not complete yet, so the sequence stays open below.
    if (callback)
        callback(sequenceIndex);
    if (sequence != m_sequenceNumber)
        return true;
    return SetProgressDisplay(1.0f, sequenceIndex);
}

void LoadLevelSplashScreen::ResetProgressDisplay()
{
    if (platform::ui::Image* bar = m_loadProgressBar.Get())
        bar->SetFillAmount(0);
    if (platform::ui::Text* text = m_loadPercentageText.Get())
        text->SetText("0%");
}

void LoadLevelSplashScreen::ShowPanel(bool bShown)
{
    if (platform::scene::SceneObject* panel = m_loadingScreenCanvasNode.Get())
        panel->SetActive(bShown);
}

void LoadLevelSplashScreen::FailSequence(const std::string& sceneName)
{
    platform::log::Error("LoadLevelSplashScreen: the scene '{}' did not load; the loading sequence ends", sceneName);
    // Changing the number first makes the watchers and timers of this sequence stop or stay
    // without effect. The count of completed sequences is not raised.
    ++m_sequenceNumber;
    ShowPanel(false);
    m_bLoadSequenceComplete = true;
    m_bManualSceneActivation = false;
    if (platform::scene::World* world = GetWorld())
        world->GetSceneManager().CancelAll();
    // Comes last: the sequence is closed and its loads are cancelled by now, so a listener can
    // begin a new sequence without having its loads cancelled here.
    OnLoadFailed.Invoke(sceneName);
}

}

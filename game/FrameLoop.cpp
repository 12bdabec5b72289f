/*
 * Turns one frame into at most one batch of library events, dispatched in order to the controller,
 * then refreshes the buttons and score panels. The batch lives in m_Events across frames, so a
 * handler or popup that interrupts it leaves the rest for a later frame. New options and a
 * hot-seat hand-over are looked for only when nothing of the batch is left. Start must have
 * created the decoder before Run gets as far as pumping.
 */
#include "game/FrameLoop.h"

#include "engine/KelvorLib.h"
#include "game/ActionButtons.h"
#include "game/GameOptions.h"
#include "game/HotseatHandOver.h"
#include "game/KelvorDrovik.h"
#include "game/RegionScorePanels.h"
#include "game/SceneHandles.h"

namespace game {

using engine::KelvorLib;

FrameLoop::FrameLoop(KelvorDrovik& controller, ActionButtons& buttons, HotseatHandOver& handOver,
                     RegionScorePanels& scorePanels)
    : m_Controller(controller), m_Buttons(buttons), m_HandOver(handOver), m_ScorePanels(scorePanels)
{ }

FrameLoop::~FrameLoop() = default;

void FrameLoop::Start()
{
    m_Events = std::make_unique<GameEventDecoder>();
}

int32_t FrameLoop::Remaining() const
{
    return m_Events ? m_Events->Remaining() : 0;
}

void FrameLoop::DropRemaining()
{
    // Called from inside a handler, this also ends the loop in Pump, which tests the count before
    // each record.
    if (m_Events)
        m_Events->Drop();
}

void FrameLoop::Run()
{
    KelvorDrovik& kd = m_Controller;
    // A game left waits for its scene to go: nothing of it may be pumped or shown any more.
    if (!kd.IsInitialized() || kd.m_bPaused || kd.HasLeftGame() || IsActiveInHierarchy(kd.m_Popup_ProfileView))
        return;
    if (platform::scene::SceneObject* magnified = kd.m_MagnifiedCard.Get()) {
        const IKelvorCardManager* cards = kd.GetCardManager();
        if (kd.IsTutorialRunning() && (cards == nullptr || !cards->IsMagnifying(magnified)))
            kd.GetTutorial()->UpdateTutorial();
        return;
    }
    WatchForfeits();
    if (MayPump()) {
        const bool bCommitShown = IsActiveInHierarchy(kd.m_ActionConfirmButton_Commit);
        const bool bContinueShown = IsActiveInHierarchy(kd.m_ActionConfirmButton_Continue);
        // With loading complete and no button shown, a holding tutorial leads to Pump(false); a
        // shown Commit or Continue leads to no pump at all.
        const bool bTutorialHolds = kd.IsTutorialRunning() && kd.GetTutorial()->PauseSimulationForTutorial();
        // While loading, the library must run whatever the buttons and the tutorial say. A lesson
        // holds the library, not the events it has already sent: the table shows what it speaks of.
        if (!kd.IsLoadComplete() || (!bCommitShown && !bContinueShown && !bTutorialHolds))
            Pump(true);
        else if (!bCommitShown && !bContinueShown)
            Pump(false);
        EndOfBatch();
    }
    m_Buttons.RefreshNoneAndPrompt();
    m_ScorePanels.Refresh();
    m_Buttons.RefreshUndoAndCommit();
    if (kd.IsTutorialRunning())
        kd.GetTutorial()->UpdateTutorial();
}

void FrameLoop::WatchForfeits()
{
    const PopupManager* popups = m_Controller.GetPopupManager();
    if (!m_Controller.IsLoadComplete() || popups == nullptr)
        return;
    // A game-over popup that is active or hidden ends the watch; otherwise a forfeit still
    // reported would open it again every frame.
    for (const EPopups gameOver : { EPopups::DETAILS_GAME_OVER, EPopups::DETAILS_REMATCH })
        if (popups->GetActivePopup() == gameOver || popups->GetHiddenPopup() == gameOver)
            return;
    // Both sides are looked at in the same frame: with both forfeited the US check, second, wins.
    const GameWorld& world = *m_Controller.GetGameWorld();
    // The winner is the other index: a forfeit at side 0 names m_PlayerID[1].
    for (std::size_t side = 0; side < 2; ++side)
        if (m_Controller.ReadPlayerInfo(world.m_PlayerID[side]).forfeit != 0)
            m_Controller.OpenGameOver(world.m_PlayerID[1 - side], engine::records::GameOverType::Forfeit);
}

bool FrameLoop::MayPump() const
{
    IAnimationManager* animations = m_Controller.m_AnimationManager.Get();
    return !m_Controller.m_bWaitingAfterTurn && !m_Controller.BlockGameUpdate() && !m_Controller.IsDisplayingHelpPanel()
        && (animations == nullptr || !animations->PauseForAnimationManager());
}

void FrameLoop::Pump(bool bAskLibrary)
{
    // A batch left over from an earlier frame is finished before the library is asked again,
    // because a new batch overwrites the same buffer.
    if (m_Events->Remaining() == 0) {
        if (!bAskLibrary)
            return;
        const std::span<std::byte> buffer = m_Events->Buffer();
        m_Events->Begin(KelvorLib::UpdateGame(buffer.data(), KelvorDrovik::m_EventBufferLength));
    }
    // Cleared here so that a break asked for in an earlier run does not stop this one after its
    // first record.
    m_Controller.m_bBreakFromEventLoop = false;
    while (m_Events->Remaining() > 0) {
        // A handler may have opened a popup that holds the game.
        if (m_Controller.BlockGameUpdate())
            break;
        const auto event = m_Events->Next();
        if (!event)
            break;
        m_Controller.HandleEvent(*event);
        if (m_Controller.m_bBreakFromEventLoop)
            break;
    }
}

void FrameLoop::EndOfBatch()
{
    if (m_Events->Remaining() != 0 || m_Controller.BlockGameUpdate())
        return;
    if (m_Events->IsInUse())
        m_Events->Release();
    // Update clears its flag, so asking before the batch is finished would use up the news of a
    // list too early.
    if (GameOptions::Update()) {
        m_Controller.UpdateGameOptions();
        m_Controller.UpdatePlayerHandResolveState();
    }
    m_HandOver.Detect();
}

}

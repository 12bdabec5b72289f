/*
 * Runs the tutorial row by row on top of the live game. Setting up a row applies its option
 * filter, popup flags, panel, card, map view and callouts; the row then ends through a button
 * press, a signal from the game or a condition polled in UpdateTutorial, and AdvanceTutorial
 * clears the elements and sets up the next. Signals that come before their row are queued and
 * checked once that row is set up. The current row is stored in the preferences only when the game
 * could be picked up there again, and StartTutorial goes on from it.
 */
#include "tutorial/TutorialDriver.h"

#include "board/CountryDefinitions.h"
#include "board/TransformMap.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "game/SaveSlot.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialSteps1.h"

#include <algorithm>

namespace tutorial {

using game::TutorialStep;
using platform::scene::SceneObject;
using Type = TutorialStep::TutorialStepType;

namespace {

void SetActive(SceneObject* object, bool bActive)
{
    if (object != nullptr)
        object->SetActive(bActive);
}

// Signals come in the order of the rows that wait for them: the first one that ends the row is used
// up with those before it, which no later row waits for.
template <typename Signal, typename Ends>
bool TakeUpTo(std::vector<Signal>& signals, Ends ends)
{
    // Without a match the list is left whole, so its signals can still end a later row. With A, B,
    // C queued and a row that B ends, A and B go and C stays.
    const auto signal = std::find_if(signals.begin(), signals.end(), ends);
    if (signal == signals.end())
        return false;
    signals.erase(signals.begin(), signal + 1);
    return true;
}

}

uint32_t TutorialDriver::PopupFlags(const TutorialStep& step)
{
    // A choice made in a popup keeps its Cancel hidden even where the row does not say so: Cancel
    // closes the popup without a word to the library, and the row would wait for a roll or a commit
    // in a popup that is gone.
    const bool bChoiceInPopup = step.m_StepType == Type::UserAction
        && (step.Has(TutorialStep::EnablePopupButtonRoll) || step.Has(TutorialStep::EnablePopupButtonCommit));
    return bChoiceInPopup ? step.m_StepFlags | TutorialStep::HidePopupButtonCancel : step.m_StepFlags;
}

TutorialDriver::TutorialDriver(platform::store::PreferenceStore* preferences) : m_Preferences(preferences)
{ }

TutorialDriver::~TutorialDriver() = default;

game::KelvorDrovik* TutorialDriver::Controller() const
{
    return GetObject() != nullptr ? GetObject()->GetComponent<game::KelvorDrovik>() : nullptr;
}

motion::AnimationManager* TutorialDriver::Animations() const
{
    // The cast gives null when the controller has no manager or one of another type; callers treat
    // both as having no animations.
    const game::KelvorDrovik* kd = Controller();
    return kd != nullptr ? dynamic_cast<motion::AnimationManager*>(kd->GetAnimationManager()) : nullptr;
}

void TutorialDriver::RegisterAnimationCallback()
{
    motion::AnimationManager* animations = Animations();
    // Starting the tutorial again with the same manager must not register a second callback, which
    // would report each flight twice.
    if (animations == nullptr || animations == m_CallbackManager.Get())
        return;
    m_CallbackManager = animations;
    m_EndCallback = animations->AddOnEndAnimationCallback([this](motion::AnimateObject* object, int32_t sourceIndex,
                                                                 int32_t sourceID, int32_t destinationIndex,
                                                                 int32_t destinationID) {
        OnEndAnimationCallback(object, sourceIndex, sourceID, destinationIndex, destinationID);
    });
}

void TutorialDriver::OnDestroy()
{
    // The callback captures this, so it has to be gone before the driver is.
    if (motion::AnimationManager* animations = m_CallbackManager.Get())
        animations->RemoveOnEndAnimationCallback(m_EndCallback);
    ClearActiveTutorialElements();
}

void TutorialDriver::StartTutorial()
{
    RegisterAnimationCallback();
    m_Tutorial = std::make_unique<Tutorial>();
    m_Tutorial->Start();
    m_bChoiceUnsaved = false;
    m_RecordedStep = -1;
    // A game resumed from its slot goes on at the row it was left at.
    if (m_Preferences != nullptr && m_Preferences->HasKey(k_ResumeStepKey)) {
        const int32_t row = m_Preferences->GetInt(k_ResumeStepKey, -1);
        if (row > m_Tutorial->GetCurrentStepIndex() && m_Tutorial->Resume(row)) {
            // Marks the row as already stored, so RecordResumeStep does not write the same number
            // again.
            m_RecordedStep = row;
            m_bResumed = true;
        }
    }
    // A resumed row may magnify a card, which holds the game: the library's load comes first.
    const game::KelvorDrovik* kd = Controller();
    // UpdateTutorial does the postponed setup as soon as the load is complete. m_bResumed stays
    // set until then, so the view is still restored.
    m_bSetupAfterLoad = m_bResumed && kd != nullptr && !kd->IsLoadComplete();
    if (!m_bSetupAfterLoad)
        SetupTutorialStep();
}

const TutorialStep* TutorialDriver::GetCurrentStep() const
{
    // Null before the start and after completion; the handlers rely on that to do nothing outside
    // a running tutorial.
    return m_Tutorial ? m_Tutorial->GetCurrentStep() : nullptr;
}

void TutorialDriver::UpdateGameOptions()
{
    if (m_Tutorial)
        m_Tutorial->UpdateGameOptions();
}

bool TutorialDriver::PauseSimulationForTutorial()
{
    const TutorialStep* step = GetCurrentStep();
    if (step == nullptr)
        return false;
    // A text row that shows its confirm button holds the game until the button is pressed. Without
    // the button it pauses only if the row carries PauseSimulation.
    return step->Has(TutorialStep::PauseSimulation)
        || (step->m_StepType == Type::TextPopup && !step->Has(TutorialStep::HideTutorialButtonCheck));
}

void TutorialDriver::AdvanceTutorial()
{
    // A call made during setup can end the very row being set up. Moving on at once would pull the
    // row away from under SetupTutorialStep, so the wish is noted and carried out when setup is
    // done.
    if (m_bSettingUp) {
        m_bAdvanceAfterSetup = true;
        return;
    }
    ClearActiveTutorialElements();
    if (!m_Tutorial)
        return;
    const TutorialStep* leaving = m_Tutorial->GetCurrentStep();
    if (leaving != nullptr && leaving->m_StepType == Type::UserAction) {
        // The player's choice is not in the save until the slot is written again. The write count
        // taken here lets IsResumable notice when that has happened.
        m_bChoiceUnsaved = true;
        m_SavesAtChoice = game::SaveSlot::WriteCount();
    }
    game::KelvorDrovik* kd = Controller();
    // Uses the row being left, so this has to come before Advance.
    if (leaving != nullptr && leaving->Has(TutorialStep::DismissCurrentPopup) && kd != nullptr
        && kd->GetPopupManager() != nullptr)
        kd->GetPopupManager()->SetPopup(game::EPopups::NONE);
    m_Tutorial->Advance();
    SetupTutorialStep();
}

void TutorialDriver::BackupTutorial()
{
    // Unlike an advance, a step back asked for during setup is dropped, not postponed.
    if (m_bSettingUp)
        return;
    ClearActiveTutorialElements();
    if (!m_Tutorial)
        return;
    m_Tutorial->Backup();
    SetupTutorialStep();
}

void TutorialDriver::OnOpponentChoice(uint16_t hint, uint16_t id)
{
    const TutorialStep* step = GetCurrentStep();
    // Hint and ID must both match. Any other report is queued for the row that will wait for it,
    // where EndsAtOnce finds it.
    if (step != nullptr && step->m_StepType == Type::OpponentAction && step->IsWaitForAIAction()
        && step->m_SelectionHint == hint && step->m_SelectionID == id) {
        AdvanceTutorial();
        return;
    }
    m_OpponentReports.emplace_back(hint, id);
}

void TutorialDriver::OnPopupChanged(game::EPopups newPopup, game::EPopups oldPopup)
{
    // A change that ends the current wait is used up here and not queued, so it cannot end a
    // second row later.
    if (EndsPopupWait(GetCurrentStep(), newPopup, oldPopup))
        AdvanceTutorial();
    else if (m_Tutorial)
        m_PopupChanges.emplace_back(newPopup, oldPopup);
}

void TutorialDriver::ForgetSignals()
{
    // Opponent reports are left alone, so a row after the player's choice can still take one that
    // came early.
    m_EndedFlights.clear();
    m_PopupChanges.clear();
}

// Tells whether a queued signal has already ended the row. It changes the queues as it looks, so
// ask it once per row, after setup.
bool TutorialDriver::EndsAtOnce(const TutorialStep& step)
{
    // What the game did before the player's choice came up is no later row's to wait for.
    if (step.m_StepType == Type::UserAction)
        ForgetSignals();
    if (step.m_StepType == Type::Wait && step.IsWaitForPopup())
        return TakeUpTo(m_PopupChanges,
                        [&](const auto& popups) { return EndsPopupWait(&step, popups.first, popups.second); });
    if (step.m_StepType == Type::OpponentAction && step.IsWaitForAIAction())
        return TakeUpTo(m_OpponentReports, [&](const Report& report) {
            return report == Report { step.m_SelectionHint, step.m_SelectionID };
        });
    if (step.m_StepType == Type::Wait && step.Has(TutorialStep::WaitForAnimationSync))
        return TakeUpTo(m_EndedFlights, [&](const Report& flight) {
            // Zero in the row matches any value: hint 0 with ID 37 is ended by a flight to ID 37
            // whatever its index.
            return (step.m_SelectionHint == 0 || flight.first == step.m_SelectionHint)
                && (step.m_SelectionID == 0 || flight.second == step.m_SelectionID);
        });
    return false;
}

void TutorialDriver::SetupTutorialStep()
{
    if (!m_Tutorial)
        return;
    game::KelvorDrovik* kd = Controller();
    if (m_Tutorial->IsCompleted()) {
        // The completed sequencer's filter makes every option visible again.
        if (kd != nullptr)
            kd->UpdateGameOptions();
        // From here GetCurrentStep gives null, which stops updates and signals from acting.
        m_Tutorial.reset();
        if (m_Preferences != nullptr) {
            m_Preferences->SetInt(k_CompletedKey, 1);
            // One past the last row, so the stored number no longer names a row of the table.
            m_Preferences->SetInt(k_ResumeStepKey, static_cast<int32_t>(TutorialSteps1::m_TutorialSteps.size()));
            m_Preferences->Save();
        }
        return;
    }
    // Cleared again only when all elements are in place; until then AdvanceTutorial postpones and
    // BackupTutorial does nothing.
    m_bSettingUp = true;
    ClearActiveTutorialElements();
    const TutorialStep& step = *m_Tutorial->GetCurrentStep();
    if (kd != nullptr) {
        kd->UpdateGameOptions();
        if (kd->GetPopupManager() != nullptr)
            kd->GetPopupManager()->HandleTutorialFlags(PopupFlags(step));
    }
    if (step.m_StepType == Type::TextPopup)
        ShowTutorialPanel(step, true);
    else if (step.m_StepType == Type::UserAction)
        ShowTutorialPanel(step, false);
    if (step.Has(TutorialStep::MagnifyCard))
        MagnifyForTutorial(step.m_SelectionID);
    if (step.Has(TutorialStep::UnmagnifyCard))
        UnmagnifyForStep();
    ZoomMap(step);
    // Taken and cleared in one go, so the view is rebuilt only for the first row set up after a
    // resume.
    if (std::exchange(m_bResumed, false))
        RestoreView(step);
    // Has to follow the magnifying above, because callouts on the card are held back only if the
    // card is already moving.
    ShowTutorialCallouts(step);
    m_bSettingUp = false;

    // The postponed advance is tested first; when it is set, EndsAtOnce does not run and no queued
    // signal is spent on this row. Rows that end at once are passed in a chain, each through
    // AdvanceTutorial and back into this method.
    if (std::exchange(m_bAdvanceAfterSetup, false) || EndsAtOnce(step))
        AdvanceTutorial();
    else
        RecordResumeStep();
}

bool TutorialDriver::IsResumable(const TutorialStep& step)
{
    // If the count was 7 when the choice was left, the choice counts as unsaved while it is still
    // 7 and as saved from the first other value on.
    if (m_bChoiceUnsaved && game::SaveSlot::WriteCount() != m_SavesAtChoice)
        m_bChoiceUnsaved = false;
    const game::KelvorDrovik* kd = Controller();
    if (kd == nullptr || m_bChoiceUnsaved)
        return false;
    // A decision popup open or parked cannot be opened again from the save; an announcement only
    // tells what the save holds, and the events it holds back are in the save too.
    const game::PopupManager* popups = kd->GetPopupManager();
    const game::EPopups active = popups != nullptr ? popups->GetActivePopup() : game::EPopups::NONE;
    const game::EPopups parked = popups != nullptr ? popups->GetHiddenPopup() : game::EPopups::NONE;
    for (const game::EPopups popup : { active, parked })
        if (popup != game::EPopups::NONE && !game::IsAnnouncement(popup))
            return false;
    // Events still to be processed are acceptable only while an announcement is the active popup,
    // not when it is merely parked.
    if (kd->GetEventsRemainingToProcess() != 0 && !game::IsAnnouncement(active))
        return false;
    // Cards still in flight or queued mean the table has not settled, so the row is not stored
    // yet.
    if (const motion::AnimationManager* animations = Animations();
        animations != nullptr && (animations->GetRunningCount() != 0 || animations->GetQueuedCount() != 0))
        return false;
    if (step.m_StepType != Type::UserAction)
        return true;
    // The library stands at the very choice the row asks for.
    const auto options = game::GameOptions::Options();
    // With no options on offer this is false, and the row is tried again on a later update.
    return std::any_of(options.begin(), options.end(), [&](const auto& option) {
        return static_cast<uint16_t>(option.selectionHint) == step.m_SelectionHint
            && option.selectionID == step.m_SelectionID;
    });
}

void TutorialDriver::RecordResumeStep()
{
    const TutorialStep* step = GetCurrentStep();
    // Called at setup and on each update, so a row that cannot be resumed yet is stored once it
    // can. The comparison with m_RecordedStep keeps the preferences from being saved again for the
    // same row.
    if (step == nullptr || m_Preferences == nullptr || m_Tutorial->GetCurrentStepIndex() == m_RecordedStep
        || !IsResumable(*step))
        return;
    m_RecordedStep = m_Tutorial->GetCurrentStepIndex();
    m_Preferences->SetInt(k_ResumeStepKey, m_RecordedStep);
    m_Preferences->Save();
}

void TutorialDriver::RestoreView(const TutorialStep& step)
{
    // Replays only the view flags of the rows already passed, and the last one wins: a card
    // magnified in row 4 and put back in row 9 leaves none for row 12. Card 0 stands for none,
    // while the region is optional, so 0 still counts as a region.
    uint16_t card = 0;
    std::optional<int32_t> region;
    const std::span<const TutorialStep> steps = m_Tutorial->GetSteps();
    for (int32_t row = 0; row < m_Tutorial->GetCurrentStepIndex(); ++row) {
        const TutorialStep& before = steps[static_cast<std::size_t>(row)];
        if (Tutorial::IsPlayedByLibrary(before))
            continue;
        if (before.Has(TutorialStep::MagnifyCard))
            card = before.m_SelectionID;
        if (before.Has(TutorialStep::UnmagnifyCard))
            card = 0;
        if (before.Has(TutorialStep::MapZoomIn))
            region = before.m_AutoAnimateRegionMap;
        if (before.Has(TutorialStep::MapZoomOut))
            region.reset();
    }
    // The row's own flags have been carried out by now and must not be overridden by the older
    // view.
    if (card != 0 && !step.Has(TutorialStep::MagnifyCard) && !step.Has(TutorialStep::UnmagnifyCard))
        MagnifyForTutorial(card);
    if (region && !step.Has(TutorialStep::MapZoomIn) && !step.Has(TutorialStep::MapZoomOut))
        ZoomMapTo(region);
}

void TutorialDriver::MagnifyForTutorial(uint16_t instanceID)
{
    game::KelvorDrovik* kd = Controller();
    game::IKelvorCardManager* cards = kd != nullptr ? kd->GetCardManager() : nullptr;
    if (cards == nullptr)
        return;
    SceneObject* card = cards->GetCardFromInstanceID(instanceID, false);

    // A card that is already up is left alone, so consecutive rows about the same card do not
    // restart its movement.
    if (card == nullptr || card == kd->m_MagnifiedCard.Get())
        return;
    // Only one card is tracked as magnified, so the earlier one goes back first.
    if (SceneObject* magnified = kd->m_MagnifiedCard.Get())
        cards->Unmagnify(magnified, true, true);
    cards->Magnify(card, true);
}

void TutorialDriver::UnmagnifyForStep()
{
    game::KelvorDrovik* kd = Controller();
    game::IKelvorCardManager* cards = kd != nullptr ? kd->GetCardManager() : nullptr;
    SceneObject* magnified = kd != nullptr ? kd->m_MagnifiedCard.Get() : nullptr;
    // A card magnified without the tutorial's mark stays up.
    if (cards != nullptr && magnified != nullptr && kd->m_MagnifiedForTutorial)
        cards->Unmagnify(magnified, true, true);
}

void TutorialDriver::ZoomMap(const TutorialStep& step)
{
    if (step.Has(TutorialStep::MapZoomIn))
        ZoomMapTo(step.m_AutoAnimateRegionMap);
    else if (step.Has(TutorialStep::MapZoomOut))
        ZoomMapTo(std::nullopt);
}

void TutorialDriver::ZoomMapTo(std::optional<int32_t> region)
{
    const platform::scene::World* world = GetWorld();
    SceneObject* map = world != nullptr ? world->Find(k_MapPath) : nullptr;
    board::TransformMap* transform = map != nullptr ? map->GetComponent<board::TransformMap>() : nullptr;
    if (transform == nullptr)
        return;
    // No region means the whole map.
    if (region)
        transform->AutoAnimateToRegion(*region, false);
    else
        transform->AutoAnimateToZoomOut();
}

// Can be called repeatedly, as the lists end empty: AdvanceTutorial calls it and the following
// setup does so again. Handles whose object is gone give null and are passed over.
void TutorialDriver::ClearActiveTutorialElements()
{
    for (ObjectHandle& element : m_TutorialElementsActive)
        SetActive(element.Get(), false);
    m_TutorialElementsActive.clear();
    for (ObjectHandle& element : m_TutorialElementsMagnify)
        SetActive(element.Get(), false);
    m_TutorialElementsMagnify.clear();
    // Unlike the scene's own panels, which are only hidden, the arrows are clones made for one row
    // and are destroyed with it.
    for (ObjectHandle& element : m_TutorialElementsCreated)
        if (SceneObject* created = element.Get())
            created->DestroyImmediate();
    m_TutorialElementsCreated.clear();
}

void TutorialDriver::ShowPanel(SceneObject* panel, SceneObject* confirm, const TutorialStep& step,
                               bool bActivateConfirmButton)
{
    // Not tested for null here; ShowTutorialPanel has done so before calling.
    const game::KelvorDrovik* kd = Controller();
    SetActive(panel, true);
    SetActive(kd->m_Tutorial_Display_USSR.Get(), false);
    SetActive(kd->m_Tutorial_Display_USA.Get(), true);
    m_TutorialElementsActive.emplace_back(panel);
    // Set both ways, since panels are used by many rows and the button could still be showing from
    // an earlier one.
    SetActive(confirm, bActivateConfirmButton && !step.Has(TutorialStep::HideTutorialButtonCheck));
}

void TutorialDriver::ShowTutorialPanel(const TutorialStep& step, bool bActivateConfirmButton)
{
    const game::KelvorDrovik* kd = Controller();
    if (kd == nullptr)
        return;
    // A row that asks for one of the special panels shows no text panel instead, even if the
    // special one is absent.
    if (step.Has(TutorialStep::PanelControl)) {
        if (SceneObject* panel = kd->m_TutorialPanelControl.Get())
            ShowPanel(panel, kd->m_TutorialPanelControl_ButtonConfirm.Get(), step, bActivateConfirmButton);
        return;
    }
    if (step.Has(TutorialStep::PanelBattleground)) {
        if (SceneObject* panel = kd->m_TutorialPanelBattleground.Get())
            ShowPanel(panel, kd->m_TutorialPanelBattleground_ButtonConfirm.Get(), step, bActivateConfirmButton);
        return;
    }
    SceneObject* panel = kd->m_TutorialPanelText.Get();
    if (panel == nullptr)
        return;
    if (platform::ui::RectTransform* rect = panel->GetComponent<platform::ui::RectTransform>()) {
        static constexpr TutorialPanelLayout k_Default { 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 500, 250 };
        const TutorialPanelLayout* layout = m_Tutorial ? m_Tutorial->GetTutorialPanelLayout() : nullptr;
        // Rows without a layout get a centred panel of 500 by 250; applying it each time also
        // wipes the previous row's placement.
        const TutorialPanelLayout& applied = layout != nullptr ? *layout : k_Default;
        rect->SetAnchors(applied.m_AnchorMin, applied.m_AnchorMax);
        rect->SetAnchoredPosition(applied.m_AnchoredPosition);
        rect->SetSizeDelta(applied.m_SizeDelta);
    }
    if (platform::ui::Text* label = kd->m_TutorialPanelText_Label.Get())
        label->SetText(step.m_TutorialText);
    ShowPanel(panel, kd->m_TutorialPanelText_ButtonConfirm.Get(), step, bActivateConfirmButton);
}

bool TutorialDriver::IsMagnifiedCardMoving() const
{
    const game::KelvorDrovik* kd = Controller();
    const game::IKelvorCardManager* cards = kd != nullptr ? kd->GetCardManager() : nullptr;
    const SceneObject* magnified = kd != nullptr ? kd->m_MagnifiedCard.Get() : nullptr;
    return cards != nullptr && magnified != nullptr && cards->IsMagnifying(magnified);
}

void TutorialDriver::ShowTutorialCallouts(const TutorialStep& step)
{
    game::KelvorDrovik* kd = Controller();
    if (kd == nullptr)
        return;
    const platform::scene::World* world = GetWorld();
    for (const game::TutorialCallout& callout : step.m_Callouts) {
        const int32_t type = callout.m_CalloutType;
        // Types 1 to 8 are country arrows and types from 10 on are interface callouts, counted
        // from 10; others show nothing. Type 3 turns on the child with the third arrow name, type
        // 12 takes the entry at index 2.
        if (type >= 1 && type <= 8) {
            if (!kd->m_TutorialCalloutCountryPrefab || world == nullptr)
                continue;
            SceneObject* country = world->Find(board::CountryDefinitions::GetPathName(callout.m_CalloutIndex, false));
            SceneObject* map = world->Find(k_GameMapPath);
            if (country == nullptr || map == nullptr)
                continue;
            SceneObject* arrow = map->AdoptChild(kd->m_TutorialCalloutCountryPrefab->Clone());
            arrow->SetWorldPosition(country->GetWorldPosition());
            arrow->SetActive(true);
            const std::string_view name = Tutorial::m_TutorialCalloutCountryArrowNames[type - 1];
            // The clone holds the arrows as named children, and the one for this direction is
            // switched on.
            for (std::size_t i = 0; i < arrow->GetChildCount(); ++i)
                if (arrow->GetChild(i)->GetName() == name)
                    arrow->GetChild(i)->SetActive(true);
            m_TutorialElementsCreated.emplace_back(arrow);
        } else if (type >= 10) {
            const std::size_t k = static_cast<std::size_t>(type - 10);
            SceneObject* entry
                = k < kd->m_TutorialInterfaceCallouts.size() ? kd->m_TutorialInterfaceCallouts[k].Get() : nullptr;
            if (entry == nullptr)
                continue;
            const SceneObject* magnifyPanel = kd->m_TutorialMagnifyCardPanel.Get();
            // Callouts on the magnify panel would mark empty space while the card is still
            // travelling, so they wait in their own list for UpdateTutorial.
            if (magnifyPanel != nullptr && entry->GetParent() == magnifyPanel && IsMagnifiedCardMoving()) {
                entry->SetActive(false);
                m_TutorialElementsMagnify.emplace_back(entry);
            } else {
                entry->SetActive(true);
                m_TutorialElementsActive.emplace_back(entry);
            }
        }
    }
}

void TutorialDriver::ActivateTutorialElementsMagnify()
{
    for (ObjectHandle& element : m_TutorialElementsMagnify) {
        if (SceneObject* held = element.Get()) {
            held->SetActive(true);
            // The handle changes lists so that the next clearing hides the callout with the
            // others.
            m_TutorialElementsActive.push_back(element);
        }
    }
    m_TutorialElementsMagnify.clear();
}

void TutorialDriver::OnActionConfirmButtonTutorialPressed()
{
    const TutorialStep* step = GetCurrentStep();
    // The same condition that shows the button in ShowPanel, so a press that comes during another
    // kind of row does nothing.
    if (step != nullptr && step->m_StepType == Type::TextPopup && !step->Has(TutorialStep::HideTutorialButtonCheck))
        AdvanceTutorial();
}

void TutorialDriver::OnEndAnimationCallback(motion::AnimateObject*, int32_t, int32_t, int32_t destinationLocatorIndex,
                                            int32_t destinationLocatorInstanceID)
{
    const TutorialStep* step = GetCurrentStep();
    if (step == nullptr)
        return;
    // Only the destination counts, with zero again matching anything. A flight that does not end
    // this row is queued, as it may land before its own row is reached.
    if (step->m_StepType != Type::Wait || !step->Has(TutorialStep::WaitForAnimationSync)
        || (step->m_SelectionHint != 0 && step->m_SelectionHint != destinationLocatorIndex)
        || (step->m_SelectionID != 0 && step->m_SelectionID != destinationLocatorInstanceID)) {
        m_EndedFlights.emplace_back(destinationLocatorIndex, destinationLocatorInstanceID);
        return;
    }
    AdvanceTutorial();
}

// Polls what no signal reports. Waits for a popup, the opponent or a synchronised flight do not
// end here but through their handlers or EndsAtOnce.
void TutorialDriver::UpdateTutorial()
{
    const TutorialStep* step = GetCurrentStep();
    if (step == nullptr)
        return;
    if (m_bSetupAfterLoad) {
        const game::KelvorDrovik* kd = Controller();
        // Nothing else may run before the load is complete, as the row has not been set up yet.
        if (kd != nullptr && !kd->IsLoadComplete())
            return;
        m_bSetupAfterLoad = false;
        SetupTutorialStep();
        return;
    }
    RecordResumeStep();
    // The held-back callouts show once the card magnified for the step has arrived.
    if (!m_TutorialElementsMagnify.empty() && !IsMagnifiedCardMoving())
        ActivateTutorialElementsMagnify();
    if (step->m_StepType != Type::Wait)
        return;
    const game::KelvorDrovik* kd = Controller();
    if (step->Has(TutorialStep::WaitForAnimation)) {
        // Ends when no animation is heading for the row's destination, so a flight that has
        // already landed does not hold the row. Without an animation manager the row keeps
        // waiting.
        if (const motion::AnimationManager* animations = Animations();
            animations != nullptr && !animations->IsAnimationToDestination(step->m_SelectionHint))
            AdvanceTutorial();
    } else if (step->Has(TutorialStep::WaitForMagnifyingCard)) {
        game::IKelvorCardManager* cards = kd != nullptr ? kd->GetCardManager() : nullptr;
        // Any magnified card decides the wait, whether or not it is the one the row names: the row
        // ends when it has stopped moving.
        if (kd != nullptr && kd->m_MagnifiedCard.Get() != nullptr) {
            if (!IsMagnifiedCardMoving())
                AdvanceTutorial();
            return;
        }
        // With no card up, the row's own card may still be on its way back. ID 0 or an unknown
        // card leaves nothing to watch, and the row ends at once.
        const SceneObject* watched = cards != nullptr && step->m_SelectionID != 0
            ? cards->GetCardFromInstanceID(step->m_SelectionID, false)
            : nullptr;
        if (watched == nullptr || !cards->IsMagnifying(watched))
            AdvanceTutorial();
    } else if (step->Has(TutorialStep::WaitForAvailableOptions)) {
        if (game::GameOptions::OptionCount() > 0)
            AdvanceTutorial();
    }
}

}

#include "cards/KelvorCard.h"

#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "game/ActionPopup_Scoring.h"
#include "game/ActionPopup_SpaceRace.h"
#include "game/GameWorld.h"
#include "game/PopupManager.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/DragObject.h"
#include "motion/EAnimationLocatorIndex.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace cards {

namespace {

using platform::scene::SceneObject;

SceneObject* FindDirectChild(const SceneObject& parent, std::string_view name)
{
    for (size_t i = 0; i < parent.GetChildCount(); ++i)
        if (SceneObject* child = parent.GetChild(i); child->GetName() == name)
            return child;
    return nullptr;
}

void SetShown(const platform::scene::Handle<SceneObject>& object, bool bShown)
{
    if (SceneObject* target = object.Get())
        target->SetActive(bShown);
}

using engine::records::SelectionHint;

bool HiddenToLocalPlayer(const motion::AnimationLocator* locator)
{
    const auto* cardLocator = dynamic_cast<const motion::KelvorAnimationLocator*>(locator);
    return cardLocator && cardLocator->IsHiddenToLocalPlayer();
}

bool HasAny(const std::vector<SelectionHint>& hints, std::initializer_list<SelectionHint> wanted)
{
    return std::ranges::any_of(hints, [&](SelectionHint hint) { return std::ranges::find(wanted, hint) != wanted.end(); });
}

float DrawnWidth(const SceneObject* drawing)
{
    const auto* rect = drawing ? drawing->GetComponent<platform::ui::RectTransform>() : nullptr;
    return rect ? rect->GetRect().width : 0.0f;
}

}

KelvorCard::KelvorCard(const KelvorCard& other)
    : CardObject(other)
    , motion::LocatorCard()
    , m_FacedownLabel(other.m_FacedownLabel)
    , m_UnplayableIcon(other.m_UnplayableIcon)
    , m_UnplayableEarlyWarIcon(other.m_UnplayableEarlyWarIcon)
    , m_Icon(other.m_Icon)
    , m_HalfCard(other.m_HalfCard)
    , m_FullCard(other.m_FullCard)
    , m_DoubleHalfHeight(other.m_DoubleHalfHeight)
    , m_CardBackFullCard(other.m_CardBackFullCard)
    , m_CardBackHalfCard(other.m_CardBackHalfCard)
    , m_CardGlowFull(other.m_CardGlowFull)
    , m_CardGlowHalf(other.m_CardGlowHalf)
    , m_CardGlowIcon(other.m_CardGlowIcon)
    , m_CrisisCardResultSections(other.m_CrisisCardResultSections)
    , m_DefinitionIndex(other.m_DefinitionIndex)
    , m_iconPlayer(other.m_iconPlayer)
    , m_DragType(other.m_DragType)
    , m_KD(other.m_KD)
{
}

void KelvorCard::OnCloned(const platform::scene::CloneMap& map)
{
    RemapReferences(map);
    for (ObjectHandle* reference : { &m_FacedownLabel, &m_UnplayableIcon, &m_UnplayableEarlyWarIcon, &m_Icon, &m_HalfCard,
                                     &m_FullCard, &m_DoubleHalfHeight, &m_CardBackFullCard, &m_CardBackHalfCard,
                                     &m_CardGlowFull, &m_CardGlowHalf, &m_CardGlowIcon })
        *reference = map.Remap(*reference);
    for (ObjectHandle& section : m_CrisisCardResultSections)
        section = map.Remap(section);
}

std::unique_ptr<SceneObject> KelvorCard::CreateFromPrefab(const SceneObject* cardTemplate)
{
    if (!cardTemplate)
        return nullptr;
    std::unique_ptr<SceneObject> copy = cardTemplate->Clone();
    if (!copy)
        return nullptr;
    auto* card = copy->GetComponent<KelvorCard>();
    if (!card)
        return copy;
    const std::pair<const char*, ObjectHandle*> drawings[] {
        { "Full", &card->m_FullCard }, { "Half", &card->m_HalfCard }, { "Icon", &card->m_Icon }, { "Halfx2", &card->m_DoubleHalfHeight }
    };
    for (const auto& [name, drawing] : drawings) {
        if (SceneObject* child = FindDirectChild(*copy, name)) {
            *drawing = child;
            child->SetActive(false);
        }
    }
    card->SetActiveCrisisCardResult(0);
    return copy;
}

SceneObject* KelvorCard::MergeChild(const SceneObject* source)
{
    std::unique_ptr<SceneObject> copy = source ? source->Clone() : nullptr;
    if (!copy)
        return nullptr;
    copy->SetActive(false);
    return GetObject()->AdoptChild(std::move(copy));
}

void KelvorCard::MergeCardbackFromPrefab(const SceneObject* cardBackTemplate)
{
    if (!cardBackTemplate)
        return;
    m_CardBackFullCard = MergeChild(FindDirectChild(*cardBackTemplate, "Full"));
    m_CardBackHalfCard = MergeChild(FindDirectChild(*cardBackTemplate, "Half"));
}

void KelvorCard::MergeGlow(const SceneObject* glowTemplate, ObjectHandle& glow)
{
    if (!glowTemplate)
        return;
    if (SceneObject* existing = glow.Get())
        existing->DestroyImmediate();
    SceneObject* copy = MergeChild(glowTemplate);
    if (copy)
        copy->SetAsLastSibling();
    glow = copy;
}

void KelvorCard::MergeCardGlowFullFromPrefab(const SceneObject* glowTemplate) { MergeGlow(glowTemplate, m_CardGlowFull); }

void KelvorCard::MergeCardGlowHalfFromPrefab(const SceneObject* glowTemplate) { MergeGlow(glowTemplate, m_CardGlowHalf); }

motion::AnimateObject* KelvorCard::GetAnimateObject() const
{
    return GetObject() ? GetObject()->GetComponent<motion::AnimateObject>() : nullptr;
}

motion::DragObject* KelvorCard::GetDragObject() const
{
    return GetObject() ? GetObject()->GetComponent<motion::DragObject>() : nullptr;
}

void KelvorCard::SetupCallbacks()
{
    const platform::scene::Handle<KelvorCard> self(this);
    if (motion::AnimateObject* animate = GetAnimateObject()) {
        animate->AddOnBeginAnimationCallback([self](motion::AnimateObject* object, motion::AnimationLocator* source, motion::AnimationLocator* destination) {
            if (KelvorCard* card = self.Get())
                card->BeginAnimationCallback(object, source, destination);
        });
        animate->AddOnEndAnimationCallback([self](motion::AnimateObject* object, motion::AnimationLocator* source, motion::AnimationLocator* destination) {
            if (KelvorCard* card = self.Get())
                card->EndAnimationCallback(object, source, destination);
        });
    }
    if (motion::DragObject* drag = GetDragObject()) {
        drag->AddOnBeginDragCallback([self](motion::DragObject* object, platform::ui::PointerEventData* data) {
            if (KelvorCard* card = self.Get())
                card->BeginDragCallback(object, data);
        });
        drag->AddOnEndDragCallback([self](motion::DragObject* object, platform::ui::PointerEventData* data) {
            if (KelvorCard* card = self.Get())
                card->EndDragCallback(object, data);
        });
    }
}

void KelvorCard::PlaySound(game::SoundEffects effect) const
{
    if (game::KelvorDrovik* controller = m_KD.Get())
        controller->PlaySoundEffect(effect);
}

void KelvorCard::SetController(game::KelvorDrovik* controller) { m_KD = controller; }

void KelvorCard::SetActiveDisplay(SceneObject* display, SceneObject* glow, float setCurrentScale)
{
    SceneObject* current = m_ActiveCardDisplay.Get();
    if (motion::AnimateObject* animate = GetAnimateObject()) {
        if (setCurrentScale >= 0) {
            animate->SetCurrentScale(setCurrentScale);
            animate->SetTargetScale(setCurrentScale);
        } else if (current && current != display && DrawnWidth(current) > 0 && DrawnWidth(display) > 0) {
            const float keptWidthScale = DrawnWidth(current) * animate->GetCurrentScale() / DrawnWidth(display);
            animate->SetCurrentScale(keptWidthScale);
            animate->SetTargetScale(keptWidthScale);
        }
    }
    if (SceneObject* oldGlow = m_ActiveGlowDisplay.Get(); oldGlow && oldGlow != glow)
        oldGlow->SetActive(false);
    if (current && current != display)
        current->SetActive(false);
    m_ActiveGlowDisplay = glow;
    if (glow)
        glow->SetActive(m_bGlowActive);
    m_ActiveCardDisplay = display;
    if (display)
        display->SetActive(true);
}

void KelvorCard::ShowFullCard(float setCurrentScale)
{
    SceneObject* display = m_bShowingCardBack && m_CardBackFullCard ? m_CardBackFullCard.Get() : m_FullCard.Get();
    SetActiveDisplay(display, m_CardGlowFull.Get(), setCurrentScale);
    m_ActiveDisplayState = EKelvorCardDisplayState::DISPLAY_FULL;
}

void KelvorCard::ShowHalfCard(float setCurrentScale)
{
    SceneObject* display = m_bShowingCardBack && m_CardBackHalfCard ? m_CardBackHalfCard.Get() : m_HalfCard.Get();
    SetActiveDisplay(display, m_CardGlowHalf.Get(), setCurrentScale);
    m_ActiveDisplayState = EKelvorCardDisplayState::DISPLAY_HALF;
}

void KelvorCard::ShowDoubleHalfCard(float setCurrentScale)
{
    if (!m_DoubleHalfHeight || m_bShowingCardBack) {
        ShowHalfCard(setCurrentScale);
        return;
    }
    SetActiveDisplay(m_DoubleHalfHeight.Get(), nullptr, setCurrentScale);
    m_ActiveDisplayState = EKelvorCardDisplayState::DISPLAY_DOUBLEHALF;
}

void KelvorCard::ShowIcon(float setCurrentScale)
{
    SetActiveDisplay(m_Icon.Get(), nullptr, setCurrentScale);
    m_ActiveDisplayState = EKelvorCardDisplayState::DISPLAY_ICON;
    SetDragType(EKelvorCardDragType::Never);
    SetShown(m_CardGlowIcon, m_bGlowIconActive);
}

void KelvorCard::SetCardDisplayState(EKelvorCardDisplayState displayState, float setCurrentScale)
{
    if (displayState == m_ActiveDisplayState) {
        if (motion::AnimateObject* animate = GetAnimateObject(); animate && setCurrentScale >= 0) {
            animate->SetCurrentScale(setCurrentScale);
            animate->SetTargetScale(setCurrentScale);
        }
        return;
    }
    switch (displayState) {
    case EKelvorCardDisplayState::DISPLAY_FULL: ShowFullCard(setCurrentScale); break;
    case EKelvorCardDisplayState::DISPLAY_DOUBLEHALF: ShowDoubleHalfCard(setCurrentScale); break;
    case EKelvorCardDisplayState::DISPLAY_HALF: ShowHalfCard(setCurrentScale); break;
    case EKelvorCardDisplayState::DISPLAY_ICON: ShowIcon(setCurrentScale); break;
    default: break;
    }
}

SceneObject* KelvorCard::GetCardDisplay(EKelvorCardDisplayState displayState, bool bCardBackEnabled) const
{
    switch (displayState) {
    case EKelvorCardDisplayState::DISPLAY_FULL: return bCardBackEnabled ? m_CardBackFullCard.Get() : m_FullCard.Get();
    case EKelvorCardDisplayState::DISPLAY_DOUBLEHALF: return m_DoubleHalfHeight.Get();
    case EKelvorCardDisplayState::DISPLAY_HALF: return bCardBackEnabled ? m_CardBackHalfCard.Get() : m_HalfCard.Get();
    case EKelvorCardDisplayState::DISPLAY_ICON: return m_Icon.Get();
    default: return nullptr;
    }
}

void KelvorCard::SetTargetScale(float scale)
{
    if (motion::AnimateObject* animate = GetAnimateObject())
        animate->SetTargetScale(scale);
}

void KelvorCard::DisplayCardBack(bool bCardBackEnabled)
{
    if (bCardBackEnabled == m_bShowingCardBack)
        return;
    m_bShowingCardBack = bCardBackEnabled;
    if (motion::DragObject* drag = GetDragObject(); drag && bCardBackEnabled)
        drag->SetIsDraggable(false);
    switch (m_ActiveDisplayState) {
    case EKelvorCardDisplayState::DISPLAY_FULL: ShowFullCard(-1); break;
    case EKelvorCardDisplayState::DISPLAY_DOUBLEHALF: ShowDoubleHalfCard(-1); break;
    case EKelvorCardDisplayState::DISPLAY_HALF: ShowHalfCard(-1); break;
    case EKelvorCardDisplayState::DISPLAY_ICON: ShowIcon(-1); break;
    default: break;
    }
}

void KelvorCard::MakeFacedown(bool bFacedown) { SetShown(m_FacedownLabel, bFacedown); }

void KelvorCard::SetUnplayableIcon(bool unplayable, int turnNumber)
{
    if (!unplayable) {
        SetShown(m_UnplayableIcon, false);
        SetShown(m_UnplayableEarlyWarIcon, false);
        return;
    }
    if (m_UnplayableEarlyWarIcon) {
        SetShown(m_UnplayableEarlyWarIcon, turnNumber < 4);
        SetShown(m_UnplayableIcon, turnNumber > 3);
        return;
    }
    SetShown(m_UnplayableIcon, true);
}

void KelvorCard::SetGlowIcon(bool bActive)
{
    if (bActive == m_bGlowIconActive || !m_CardGlowIcon)
        return;
    m_CardGlowIcon->SetActive(bActive);
    m_bGlowIconActive = bActive;
}

void KelvorCard::SetIconBackground(const platform::ui::Sprite& background, EPlayer player)
{
    m_iconPlayer = player;
    SceneObject* icon = m_Icon.Get();
    if (!icon)
        return;
    auto* image = icon->GetComponent<platform::ui::Image>();
    if (!image)
        if (SceneObject* inner = FindDirectChild(*icon, "Icon"))
            image = inner->GetComponent<platform::ui::Image>();
    if (image)
        image->SetSprite(background);
}

void KelvorCard::SetActiveCrisisCardResult(int activeResult)
{
    for (size_t i = 0; i < m_CrisisCardResultSections.size(); ++i)
        SetShown(m_CrisisCardResultSections[i], static_cast<int>(i) + 1 == activeResult);
}

void KelvorCard::MakeSelectable(uint16_t selectionHint, bool bSelectable)
{
    (void)selectionHint;
    SetShown(m_ActiveGlowDisplay, bSelectable);
    m_bGlowActive = bSelectable;
    motion::DragObject* drag = GetDragObject();
    if (drag && !m_bShowingCardBack && m_DragType == EKelvorCardDragType::Selectable)
        drag->SetIsDraggable(bSelectable);
    if (!bSelectable)
        return;
    // Options that arrive during a drag become drop zones at once.
    if (m_bCurrentlyDragging && drag && drag->GetDragManager())
        drag->GetDragManager()->SetDragTargetZones(drag->GetDragSelectionID());
}

void KelvorCard::SelectCard()
{
    const auto id = static_cast<uint16_t>(m_DefinitionIndex + 100);
    if (game::GameOptions::IsSelectableInstanceID(id))
        game::GameOptions::SelectOptionByInstanceID(id);
}

void KelvorCard::SetDragType(EKelvorCardDragType dragType)
{
    if (dragType == m_DragType)
        return;
    m_DragType = dragType;
    motion::DragObject* drag = GetDragObject();
    if (!drag)
        return;
    if (m_bShowingCardBack) {
        drag->SetIsDraggable(false);
        return;
    }
    switch (dragType) {
    case EKelvorCardDragType::Never: drag->SetIsDraggable(false); break;
    case EKelvorCardDragType::Always: drag->SetIsDraggable(true); break;
    case EKelvorCardDragType::Selectable: drag->SetIsDraggable(m_bGlowActive); break;
    default: break;
    }
}

void KelvorCard::BeginAnimationCallback(motion::AnimateObject*, motion::AnimationLocator* sourceLocator,
                                        motion::AnimationLocator* destinationLocator)
{
    const auto* destination = dynamic_cast<const motion::KelvorAnimationLocator*>(destinationLocator);
    if (!destination || destination->GetCardDisplayState() == EKelvorCardDisplayState::DISPLAY_NONE) {
        DisplayCardBack(false);
        SetUnplayableIcon(false, 0);
        return;
    }
    DisplayCardBack(HiddenToLocalPlayer(sourceLocator) && HiddenToLocalPlayer(destinationLocator));
    EKelvorCardDisplayState state = destination->GetCardDisplayState();
    float scale = destination->GetCardDisplayScale();
    // A full card keeps its full face for the flight and reaches the width the destination's
    // drawing will have.
    const float fullWidth = DrawnWidth(m_ActiveCardDisplay.Get());
    if (m_ActiveDisplayState == EKelvorCardDisplayState::DISPLAY_FULL && fullWidth > 0) {
        const float arrivalWidth = DrawnWidth(GetCardDisplay(state, m_bShowingCardBack));
        if (arrivalWidth > 0) {
            scale = scale * arrivalWidth / fullWidth;
            state = EKelvorCardDisplayState::DISPLAY_FULL;
        }
    }
    SetCardDisplayState(state, -1);
    if (scale > 0)
        SetTargetScale(scale);
}

void KelvorCard::EndAnimationCallback(motion::AnimateObject*, motion::AnimationLocator*, motion::AnimationLocator* destinationLocator)
{
    SetUnplayableIcon(false, 0);
    const auto* destination = dynamic_cast<const motion::KelvorAnimationLocator*>(destinationLocator);
    if (!destination)
        return;
    DisplayCardBack(destination->IsHiddenToLocalPlayer());
    SetDragType(destination->GetCardDragType());
    if (destination->GetCardDisplayState() != EKelvorCardDisplayState::DISPLAY_NONE)
        SetCardDisplayState(destination->GetCardDisplayState(), destination->GetCardDisplayScale());
    if (motion::DragObject* drag = GetDragObject())
        drag->SetSendHorizontalDragToParentScrollRect(destination->InterceptHorizontalCardDrag());
}

void KelvorCard::BeginDragCallback(motion::DragObject*, platform::ui::PointerEventData*)
{
    m_bCurrentlyDragging = true;
    PlaySound(game::SoundEffects::CardSelected);
    ShowFullCard(-1);
    SetTargetScale(0.55f);
    const std::vector<SelectionHint> hints = game::GameOptions::GetSelectionHints(static_cast<uint16_t>(GetCardInstanceID()));
    // The choices after an event card arrive with the next option list and become drop zones
    // while the drag goes on.
    if (HasAny(hints, { SelectionHint::PLAY_EVENT_CARD, SelectionHint::PLAY_EVENT_CARD_OPPONENT, SelectionHint::PLAY_EVENT_CARD_REVEALED,
                        SelectionHint::PLAY_EVENT_CARD_INTERVENTION }))
        SelectCard();
}

void KelvorCard::EndDragCallback(motion::DragObject* dragObject, platform::ui::PointerEventData* eventData)
{
    m_bCurrentlyDragging = false;
    const bool bHasTarget = dragObject && eventData && eventData->hovered && dragObject->GetDragSelectionID() != 0
        && dragObject->GetDragSelectionHint() != 0;
    if (!bHasTarget) {
        game::GameOptions::SelectOptionByHint(SelectionHint::CANCEL);
        PlaySound(game::SoundEffects::CardReleased);
        return;
    }
    PlaySound(Drop(*dragObject, dragObject->GetDragSelectionHint()));
}

game::SoundEffects KelvorCard::Drop(motion::DragObject& dragObject, uint16_t hint)
{
    const uint16_t id = dragObject.GetDragSelectionID();
    const auto selectionHint = static_cast<SelectionHint>(hint);
    game::PopupManager* popups = m_KD ? m_KD->GetPopupManager() : nullptr;
    switch (selectionHint) {
    case SelectionHint::DISCARD_CARD_FOR_TRAP:
    case SelectionHint::DISCARD_CARD_FOR_TRAP_NEW:
        if (!game::GameOptions::SelectOptionByInstanceIDAndHint(id, selectionHint))
            return game::SoundEffects::CardReleased;
        dragObject.ClearReturnToParent();
        if (popups)
            popups->SetPopup(game::EPopups::NONE);
        return game::SoundEffects::TakeAction;
    case SelectionHint::PLAY_SCORING_CARD:
    case SelectionHint::PLAY_SCORING_CARD_FOR_TRAP:
        if (!game::GameOptions::IsSelectableInstanceIDWithHint(id, selectionHint, false))
            return game::SoundEffects::CardReleased;
        dragObject.ClearReturnToParent();
        // The trap popup steps aside for the scoring popup without the popup manager's knowing.
        if (popups && popups->GetActivePopup() == game::EPopups::TRAP)
            if (game::Popup_Base* trap = popups->GetPopup(game::EPopups::TRAP); trap && trap->GetObject())
                trap->GetObject()->SetActive(false);
        OpenScoringPopup();
        return game::SoundEffects::ScoreCard;
    case SelectionHint::SELECT_SPACE_RACE:
        dragObject.ClearReturnToParent();
        OpenSpaceRacePopup();
        return game::SoundEffects::TakeAction;
    default:
        if (!game::GameOptions::SelectOptionByInstanceIDAndHint(id, selectionHint))
            return game::SoundEffects::CardReleased;
        dragObject.ClearReturnToParent();
        if (motion::AnimationManager* manager = dragObject.GetAnimationManager()) {
            constexpr auto k_Resolving = static_cast<int32_t>(motion::EAnimationLocatorIndex::RESOLVING);
            manager->StartAnimation(&dragObject, k_Resolving, 0, k_Resolving, 0, 0, 0);
        }
        return game::SoundEffects::TakeAction;
    }
}

template <typename Popup, typename Fill>
void KelvorCard::OpenResolvePopup(game::EPopups id, Fill fill)
{
    game::GameWorld* world = m_KD ? m_KD->GetGameWorld() : nullptr;
    if (!world)
        return;
    game::PopupManager* popups = m_KD->GetPopupManager();
    auto* popup = popups ? popups->GetPopupAs<Popup>(id) : nullptr;
    // Without its popup the card goes straight to the resolving tray.
    if (!popup) {
        world->PushResolveCard(m_DefinitionIndex, true);
        return;
    }
    world->PushResolveCard(m_DefinitionIndex, false);
    fill(*popup);
    popups->SetPopup(id);
    if (game::TutorialDriver* tutorial = m_KD->GetTutorial(); tutorial && tutorial->IsRunning())
        tutorial->AdvanceTutorial();
}

void KelvorCard::OpenScoringPopup()
{
    OpenResolvePopup<game::ActionPopup_Scoring>(game::EPopups::SCORING, [this](game::ActionPopup_Scoring& popup) {
        popup.UpdateDisplay(m_KD->GetLocalPlayerIndex(), m_DefinitionIndex, this, *m_KD, false);
    });
}

void KelvorCard::OpenSpaceRacePopup()
{
    OpenResolvePopup<game::ActionPopup_SpaceRace>(game::EPopups::SPACE_RACE, [this](game::ActionPopup_SpaceRace& popup) {
        popup.UpdateDisplay(m_KD->GetLocalPlayerIndex(), m_DefinitionIndex, this, 0);
    });
}


}

/*
 * Runs the view of a card: which drawing shows and at what scale, how it answers flights, drags,
 * taps and hovering, and which option a drop selects. CreateFromPrefab clones a template and finds
 * its drawings by child name; card backs and glows are merged in afterwards. SetupCallbacks hooks
 * the card to its flights and drags. Flights change the drawing at both ends, and a drop goes
 * through Drop to the game options or to a popup. Taps, hovering and flight ends share
 * m_bMagnified (the card is held open) and m_bMagnifying (a flight is under way).
 */
#include "cards/KelvorCard.h"

#include "cards/KelvorCardInPlay.h"
#include "game/EAnimationLocatorIndex.h"
#include "game/GameOptions.h"
#include "game/IActionBannerManager.h"
#include "game/IActionPopup_YesNo.h"
#include "game/ICardController.h"
#include "game/PopupManager.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/DragObject.h"
#include "motion/KelvorAnimationLocator.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace cards {

namespace {

using platform::scene::SceneObject;

// Looks at immediate children only and returns the first match, so an object of the same name
// deeper in a drawing is not picked up. Null when no child has the name.
SceneObject* FindDirectChild(const SceneObject& parent, std::string_view name)
{
    for (size_t i = 0; i < parent.GetChildCount(); ++i)
        if (SceneObject* child = parent.GetChild(i); child->GetName() == name)
            return child;
    return nullptr;
}

// An empty handle is skipped, so callers can pass parts that a card may lack without checking
// them.
void SetShown(const platform::scene::Handle<SceneObject>& object, bool bShown)
{
    if (SceneObject* target = object.Get())
        target->SetActive(bShown);
}

using engine::records::SelectionHint;

// A null locator and one of another type both count as not hidden, because the cast gives null for
// either.
bool HiddenToLocalPlayer(const motion::AnimationLocator* locator)
{
    const auto* cardLocator = dynamic_cast<const motion::KelvorAnimationLocator*>(locator);
    return cardLocator && cardLocator->IsHiddenToLocalPlayer();
}

// True when at least one of the card's hints is among the wanted ones; an empty list on either
// side gives false.
template <typename Wanted>
bool HasAnyOf(const std::vector<SelectionHint>& hints, const Wanted& wanted)
{
    return std::ranges::any_of(
        hints, [&](SelectionHint hint) { return std::ranges::find(wanted, hint) != std::ranges::end(wanted); });
}

// Needed for calls with a braced list: a template parameter cannot be deduced from braces, so
// HasAnyOf does not accept one directly.
bool HasAny(const std::vector<SelectionHint>& hints, std::initializer_list<SelectionHint> wanted)
{
    return HasAnyOf(hints, wanted);
}

// Zero means there is no drawing or it has no rectangle. Callers check for more than zero before
// they divide by a width.
float DrawnWidth(const SceneObject* drawing)
{
    const auto* rect = drawing ? drawing->GetComponent<platform::ui::RectTransform>() : nullptr;
    return rect ? rect->GetRect().width : 0.0f;
}

bool IsShown(const platform::scene::Handle<SceneObject>& object)
{
    return object && object->IsActiveSelf();
}

// With one of these hints, picking the card up already selects its option, see BeginDragCallback.
constexpr SelectionHint k_PlayEventHints[] { SelectionHint::PLAY_EVENT_CARD, SelectionHint::PLAY_EVENT_CARD_OPPONENT,
                                             SelectionHint::PLAY_EVENT_CARD_REVEALED,
                                             SelectionHint::PLAY_EVENT_CARD_INTERVENTION };

using BannerDisplay = void (game::IActionBannerManager::*)();

// The banner each choice of a selectable card puts up.
constexpr std::pair<SelectionHint, BannerDisplay> k_ChoiceBanners[] {
    { SelectionHint::SELECT_PLAY_EVENT, &game::IActionBannerManager::DisplayActionBannerPlayEvent },
    { SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, &game::IActionBannerManager::DisplayActionBannerOpponentEvent },
    { SelectionHint::SELECT_OPERATIONS_INFLUENCE, &game::IActionBannerManager::DisplayActionBannerOpsInfluence },
    { SelectionHint::SELECT_OPERATIONS_REALIGNMENT, &game::IActionBannerManager::DisplayActionBannerOpsRealignment },
    { SelectionHint::SELECT_OPERATIONS_COUP, &game::IActionBannerManager::DisplayActionBannerOpsCoup },
    { SelectionHint::SELECT_SPACE_RACE, &game::IActionBannerManager::DisplayActionBannerSpaceRace },
};

// The single drop zone a picked-up card needs, in order of precedence.
struct DragBanner
{
    // One of these on the card is enough for the entry to match.
    std::vector<SelectionHint> hints;
    // Called on the banner manager found on the controller object.
    BannerDisplay display;
};
// ShowDragBanner stops at the first entry that matches, so the order matters: a card that can be
// both a headline and a discard gets the headline banner alone.
const DragBanner k_DragBanners[] {
    { { SelectionHint::PLAY_SCORING_CARD }, &game::IActionBannerManager::DisplayActionBannerScoring },
    { { SelectionHint::SELECT_HEADLINE_EVENT }, &game::IActionBannerManager::DisplayActionBannerHeadline },
    { { SelectionHint::DISCARD_CARD_FROM_HAND, SelectionHint::DISCARD_CARD_FROM_OPP_HAND,
        SelectionHint::DISCARD_CARD_FROM_DRAW_PILE },
      &game::IActionBannerManager::DisplayActionBannerDiscard },
};

}

// The handles are copied as they are and point into the original until OnCloned remaps them. State
// of the moment is left out on purpose of the list: the active drawing and glow, the face-down,
// glow and drag flags and the magnification do not carry over to a clone.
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
{ }

// Swaps each copied handle for its counterpart in the clone. A new handle to a part of the card
// has to be added here as well as to the copy constructor, or the clone would show and hide the
// original's part. m_KD is not remapped, so a clone keeps the same controller object.
void KelvorCard::OnCloned(const platform::scene::CloneMap& map)
{
    RemapReferences(map);
    for (ObjectHandle* reference : { &m_FacedownLabel, &m_UnplayableIcon, &m_UnplayableEarlyWarIcon, &m_Icon,
                                     &m_HalfCard, &m_FullCard, &m_DoubleHalfHeight, &m_CardBackFullCard,
                                     &m_CardBackHalfCard, &m_CardGlowFull, &m_CardGlowHalf, &m_CardGlowIcon })
        *reference = map.Remap(*reference);
    for (ObjectHandle& section : m_CrisisCardResultSections)
        section = map.Remap(section);
}

// The caller owns the returned copy. A null template or a failed clone gives null, and a copy
// without a KelvorCard component is returned as it was cloned.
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
    const std::pair<const char*, ObjectHandle*> drawings[] { { "Full", &card->m_FullCard },
                                                             { "Half", &card->m_HalfCard },
                                                             { "Icon", &card->m_Icon },
                                                             { "Halfx2", &card->m_DoubleHalfHeight } };
    // Each drawing found starts hidden, and the Show methods later turn on the one that is wanted.
    // A drawing missing from the template leaves its handle as the clone had it.
    for (const auto& [name, drawing] : drawings) {
        if (SceneObject* child = FindDirectChild(*copy, name)) {
            *drawing = child;
            child->SetActive(false);
        }
    }
    // Sections count from 1, so zero matches none and they all start hidden.
    card->SetActiveCrisisCardResult(0);
    return copy;
}

// Clones the source, hides the copy and gives it to this card's object as a child. The returned
// pointer does not own it; it is null when there is no source or the clone fails.
SceneObject* KelvorCard::MergeChild(const SceneObject* source)
{
    std::unique_ptr<SceneObject> copy = source ? source->Clone() : nullptr;
    if (!copy)
        return nullptr;
    copy->SetActive(false);
    return GetObject()->AdoptChild(std::move(copy));
}

// A back without one of the two children leaves that handle empty, and the matching Show method
// then falls back to the face.
void KelvorCard::MergeCardbackFromPrefab(const SceneObject* cardBackTemplate)
{
    if (!cardBackTemplate)
        return;
    m_CardBackFullCard = MergeChild(FindDirectChild(*cardBackTemplate, "Full"));
    m_CardBackHalfCard = MergeChild(FindDirectChild(*cardBackTemplate, "Half"));
}

// Replaces the glow held in the handle it is given. The old object is destroyed first, so merging
// a second time does not leave two glows on the card, and a failed clone leaves the handle empty.
// A null template changes nothing.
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

void KelvorCard::MergeCardGlowFullFromPrefab(const SceneObject* glowTemplate)
{
    MergeGlow(glowTemplate, m_CardGlowFull);
}

void KelvorCard::MergeCardGlowHalfFromPrefab(const SceneObject* glowTemplate)
{
    MergeGlow(glowTemplate, m_CardGlowHalf);
}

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
    // The listeners capture a handle instead of the bare pointer, so one that fires after the card
    // is destroyed finds it empty and does nothing.
    const platform::scene::Handle<KelvorCard> self(this);
    if (motion::AnimateObject* animate = GetAnimateObject()) {
        animate->AddOnBeginAnimationCallback([self](motion::AnimateObject* object, motion::AnimationLocator* source,
                                                    motion::AnimationLocator* destination) {
            if (KelvorCard* card = self.Get())
                card->BeginAnimationCallback(object, source, destination);
        });
        animate->AddOnEndAnimationCallback([self](motion::AnimateObject* object, motion::AnimationLocator* source,
                                                  motion::AnimationLocator* destination) {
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
    if (game::ICardController* controller = GetController())
        controller->PlaySoundEffect(effect);
}

// Looked up anew on each call, so a controller object that has gone reads as null. Callers have to
// check for that.
game::ICardController* KelvorCard::GetController() const
{
    const SceneObject* object = m_KD.Get();
    return object ? object->GetComponent<game::ICardController>() : nullptr;
}

void KelvorCard::SetController(SceneObject* controllerObject)
{
    m_KD = controllerObject;
}

// Swaps the visible drawing and its glow. A setCurrentScale of zero or more is applied as given; a
// negative one asks for the card to keep its present width, and the scale is worked out from the
// two drawings. A null display hides the old drawing and puts nothing in its place.
void KelvorCard::SetActiveDisplay(SceneObject* display, SceneObject* glow, float setCurrentScale)
{
    SceneObject* current = m_ActiveCardDisplay.Get();
    if (motion::AnimateObject* animate = GetAnimateObject()) {
        if (setCurrentScale >= 0) {
            animate->SetCurrentScale(setCurrentScale);
            animate->SetTargetScale(setCurrentScale);
        } else if (current && current != display && DrawnWidth(current) > 0 && DrawnWidth(display) > 0) {
            // Width times scale stays the same across the swap: a drawing 180 wide at scale 0.5
            // covers 90, so an icon 64 wide takes over at 90 / 64, about 1.41.
            const float keptWidthScale = DrawnWidth(current) * animate->GetCurrentScale() / DrawnWidth(display);
            animate->SetCurrentScale(keptWidthScale);
            // The target moves along with the current scale; otherwise the card would go on
            // scaling toward a value meant for the old drawing.
            animate->SetTargetScale(keptWidthScale);
        }
    }
    if (SceneObject* oldGlow = m_ActiveGlowDisplay.Get(); oldGlow && oldGlow != glow)
        oldGlow->SetActive(false);
    if (current && current != display)
        current->SetActive(false);
    m_ActiveGlowDisplay = glow;
    // The new glow takes the state MakeSelectable last stored, so a selectable card stays lit when
    // its drawing changes.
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

// There is no back in this size, so a face-down card uses the half drawing, as does a card without
// a double-half one. The recorded state is then DISPLAY_HALF, not the one that was asked for.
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
    // Switches dragging off for the icon. The type is set again from the destination when the card
    // next arrives at a locator, in EndAnimationCallback.
    SetDragType(EKelvorCardDragType::Never);
    SetShown(m_CardGlowIcon, m_bGlowIconActive);
}

// If the state is already the wanted one, the drawing stays and a scale of zero or more is still
// applied. States without a case here, such as DISPLAY_NONE, leave the card as it is.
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
    case EKelvorCardDisplayState::DISPLAY_FULL:
        ShowFullCard(setCurrentScale);
        break;
    case EKelvorCardDisplayState::DISPLAY_DOUBLEHALF:
        ShowDoubleHalfCard(setCurrentScale);
        break;
    case EKelvorCardDisplayState::DISPLAY_HALF:
        ShowHalfCard(setCurrentScale);
        break;
    case EKelvorCardDisplayState::DISPLAY_ICON:
        ShowIcon(setCurrentScale);
        break;
    default:
        break;
    }
}

// Tells which drawing belongs to a state without showing it, so that a flight can measure its
// arrival width in advance. Unlike the Show methods it has no fallback: a missing drawing or back
// gives null.
SceneObject* KelvorCard::GetCardDisplay(EKelvorCardDisplayState displayState, bool bCardBackEnabled) const
{
    switch (displayState) {
    case EKelvorCardDisplayState::DISPLAY_FULL:
        return bCardBackEnabled ? m_CardBackFullCard.Get() : m_FullCard.Get();
    case EKelvorCardDisplayState::DISPLAY_DOUBLEHALF:
        return m_DoubleHalfHeight.Get();
    case EKelvorCardDisplayState::DISPLAY_HALF:
        return bCardBackEnabled ? m_CardBackHalfCard.Get() : m_HalfCard.Get();
    case EKelvorCardDisplayState::DISPLAY_ICON:
        return m_Icon.Get();
    default:
        return nullptr;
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
    // Stored before the redraw below, because the Show methods read it to choose between face and
    // back.
    m_bShowingCardBack = bCardBackEnabled;
    // Turning the card face down ends dragging at once. Turning it up does not bring dragging back
    // by itself; that takes a change of drag type or a call to MakeSelectable.
    if (motion::DragObject* drag = GetDragObject(); drag && bCardBackEnabled)
        drag->SetIsDraggable(false);
    // Shows the current state once more with the other side. The -1 keeps the card's width if the
    // two drawings differ in size.
    switch (m_ActiveDisplayState) {
    case EKelvorCardDisplayState::DISPLAY_FULL:
        ShowFullCard(-1);
        break;
    case EKelvorCardDisplayState::DISPLAY_DOUBLEHALF:
        ShowDoubleHalfCard(-1);
        break;
    case EKelvorCardDisplayState::DISPLAY_HALF:
        ShowHalfCard(-1);
        break;
    case EKelvorCardDisplayState::DISPLAY_ICON:
        ShowIcon(-1);
        break;
    default:
        break;
    }
}

void KelvorCard::MakeFacedown(bool bFacedown)
{
    SetShown(m_FacedownLabel, bFacedown);
}

// On a card with an early war icon the turn decides: turn 3 shows that icon, turn 4 the general
// one, and the other is hidden. A card without it shows the general icon whatever the turn. When
// the card is playable the turn is ignored and both are hidden.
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

// A card without an icon glow keeps its flag unchanged too, and OpenAbilityChoice acts only while
// that flag is set.
void KelvorCard::SetGlowIcon(bool bActive)
{
    if (bActive == m_bGlowIconActive || !m_CardGlowIcon)
        return;
    m_CardGlowIcon->SetActive(bActive);
    m_bGlowIconActive = bActive;
}

void KelvorCard::SetIconBackground(const platform::ui::Sprite& background, EPlayer player)
{
    // Kept even when there is no icon to paint, because MagnifyFromIcon uses the side to ask the
    // controller for the place to fly to.
    m_iconPlayer = player;
    SceneObject* icon = m_Icon.Get();
    if (!icon)
        return;
    auto* image = icon->GetComponent<platform::ui::Image>();
    // Templates may carry the image on the icon object itself or on a child of it that is also
    // named Icon.
    if (!image)
        if (SceneObject* inner = FindDirectChild(*icon, "Icon"))
            image = inner->GetComponent<platform::ui::Image>();
    if (image)
        image->SetSprite(background);
}

// activeResult counts from 1 while the sections are indexed from 0: with three sections, 2 shows
// the one at index 1, and 0 or 4 hides all three.
void KelvorCard::SetActiveCrisisCardResult(int activeResult)
{
    for (size_t i = 0; i < m_CrisisCardResultSections.size(); ++i)
        SetShown(m_CrisisCardResultSections[i], static_cast<int>(i) + 1 == activeResult);
}

// Lights or darkens the current glow, adjusts dragging to match, and for a selectable card puts up
// the banners of its choices. The glow and the flag are updated even when the card has no drag
// object or controller.
void KelvorCard::MakeSelectable(uint16_t selectionHint, bool bSelectable)
{
    (void)selectionHint;
    SetShown(m_ActiveGlowDisplay, bSelectable);
    m_bGlowActive = bSelectable;
    motion::DragObject* drag = GetDragObject();
    // Only the Selectable drag type follows the options; Never and Always keep what SetDragType
    // gave them. A face-down card is left undraggable.
    if (drag && !m_bShowingCardBack && m_DragType == EKelvorCardDragType::Selectable)
        drag->SetIsDraggable(bSelectable);
    if (!bSelectable)
        return;
    if (game::IActionBannerManager* banners = GetActionBanners())
        ShowActionBanners(*banners);
    // Options that arrive during a drag become drop zones at once.
    if (m_bCurrentlyDragging && drag && drag->GetDragManager())
        drag->GetDragManager()->SetDragTargetZones(drag->GetDragSelectionID());
}

// The banner manager is a component of the same object as the controller, so a card without a
// controller object has no banners either.
game::IActionBannerManager* KelvorCard::GetActionBanners() const
{
    const SceneObject* controller = m_KD.Get();
    return controller ? controller->GetComponent<game::IActionBannerManager>() : nullptr;
}

// Goes through all hints the options hold for this card and puts up the banner of each: a card
// offering both a coup and a realignment gets both. Hints outside the table put up nothing.
void KelvorCard::ShowActionBanners(game::IActionBannerManager& banners) const
{
    const auto id = static_cast<uint16_t>(GetCardInstanceID());
    for (SelectionHint hint : game::GameOptions::GetSelectionHints(id))
        for (const auto& [choice, display] : k_ChoiceBanners)
            if (choice == hint)
                (banners.*display)();
    if (game::GameOptions::IsSelectableInstanceIDWithHint(id, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, true))
        banners.SetActionBannersForOpponentEvent();
}

// Selects by an id worked out from the card number, not by the stored instance id: number 26 asks
// for 126. Nothing happens when the options do not offer that id.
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
    // Recorded before the checks below, so MakeSelectable later acts on the new type even if the
    // card is face down now.
    m_DragType = dragType;
    motion::DragObject* drag = GetDragObject();
    if (!drag)
        return;
    if (m_bShowingCardBack) {
        drag->SetIsDraggable(false);
        return;
    }
    switch (dragType) {
    case EKelvorCardDragType::Never:
        drag->SetIsDraggable(false);
        break;
    case EKelvorCardDragType::Always:
        drag->SetIsDraggable(true);
        break;
    case EKelvorCardDragType::Selectable:
        drag->SetIsDraggable(m_bGlowActive);
        // Takes up the last answer of MakeSelectable, which may have come while another type was
        // set.
        break;
    default:
        break;
    }
}

// Prepares the card for a flight: which side shows, which drawing, and the scale to reach. A
// destination that is no KelvorAnimationLocator, or that has no display state, just turns the card
// face up and clears the unplayable icons.
void KelvorCard::BeginAnimationCallback(motion::AnimateObject*, motion::AnimationLocator* sourceLocator,
                                        motion::AnimationLocator* destinationLocator)
{
    const auto* destination = dynamic_cast<const motion::KelvorAnimationLocator*>(destinationLocator);
    if (!destination || destination->GetCardDisplayState() == EKelvorCardDisplayState::DISPLAY_NONE) {
        DisplayCardBack(false);
        SetUnplayableIcon(false, 0);
        return;
    }
    // The back shows in flight only when both ends are hidden. A card going from an open place to
    // a hidden one flies face up and is turned over on arrival.
    DisplayCardBack(HiddenToLocalPlayer(sourceLocator) && HiddenToLocalPlayer(destinationLocator));
    EKelvorCardDisplayState state = destination->GetCardDisplayState();
    float scale = destination->GetCardDisplayScale();
    // A full card keeps its full face for the flight and reaches the width the destination's
    // drawing will have.
    const float fullWidth = DrawnWidth(m_ActiveCardDisplay.Get());
    if (m_ActiveDisplayState == EKelvorCardDisplayState::DISPLAY_FULL && fullWidth > 0) {
        const float arrivalWidth = DrawnWidth(GetCardDisplay(state, m_bShowingCardBack));
        if (arrivalWidth > 0) {
            // Matches the width on arrival: an icon 64 wide at locator scale 1.5 covers 96, so a
            // full drawing 180 wide flies to 96 / 180, about 0.53. Without a known arrival width
            // the drawing changes at the start of the flight instead.
            scale = scale * arrivalWidth / fullWidth;
            state = EKelvorCardDisplayState::DISPLAY_FULL;
        }
    }
    // With -1 a change of drawing keeps the present width, so the card does not jump; the target
    // set next then scales it during the flight.
    SetCardDisplayState(state, -1);
    if (scale > 0)
        SetTargetScale(scale);
}

// Serves two flights: the card's own, and that of the full drawing sent out of an icon, which
// reports here as well. A magnified card that is not an icon goes on below like any other arrival
// and takes its display from the place it reached.
void KelvorCard::EndAnimationCallback(motion::AnimateObject*, motion::AnimationLocator*,
                                      motion::AnimationLocator* destinationLocator)
{
    if (m_bMagnifying) {
        FinishMagnify();
        // The flight was the full drawing's, out of the icon or back into it.
        if (m_ActiveDisplayState == EKelvorCardDisplayState::DISPLAY_ICON) {
            // m_bMagnified is already false when the drawing was on its way back, and it is folded
            // in now. On the way out it stays open until the pointer lets go.
            if (!m_bMagnified)
                FinishUnmagnifyFromIcon();
            return;
        }
    }
    SetUnplayableIcon(false, 0);
    const auto* destination = dynamic_cast<const motion::KelvorAnimationLocator*>(destinationLocator);
    if (destination) {
        DisplayCardBack(destination->IsHiddenToLocalPlayer());
        // Comes before the display state, because a change to the icon below sets the type to
        // Never and must have the last word.
        SetDragType(destination->GetCardDragType());
        // The locator's own scale replaces the one used in flight. In the example above, the full
        // drawing at 0.53 gives way to the icon at 1.5, and both are 96 wide.
        if (destination->GetCardDisplayState() != EKelvorCardDisplayState::DISPLAY_NONE)
            SetCardDisplayState(destination->GetCardDisplayState(), destination->GetCardDisplayScale());
        if (motion::DragObject* drag = GetDragObject())
            drag->SetSendHorizontalDragToParentScrollRect(destination->InterceptHorizontalCardDrag());
    }
    // The hand is resolved anew only when the card has landed in the local player's tray.
    if (game::ICardController* controller = GetController();
        controller && destinationLocator && controller->IsLocalHandTray(destinationLocator->GetObject()))
        controller->UpdatePlayerHandResolveState();
}

void KelvorCard::BeginDragCallback(motion::DragObject*, platform::ui::PointerEventData*)
{
    // Set before any option is selected, since MakeSelectable refreshes the drop zones only while
    // this flag is on.
    m_bCurrentlyDragging = true;
    PlaySound(game::SoundEffects::CardSelected);
    ShowFullCard(-1);
    // The full drawing first takes over at the card's present width and then scales to this value,
    // so one 180 wide ends up 99 wide under the pointer.
    SetTargetScale(0.55f);
    const std::vector<SelectionHint> hints
        = game::GameOptions::GetSelectionHints(static_cast<uint16_t>(GetCardInstanceID()));
    // From here the cases are tried in order and the first that fits ends the method, so moving
    // one changes which banner a card with several hints gets.
    if (hints.empty())
        return;
    // The choices after an event card arrive with the next option list and become drop zones
    // while the drag goes on.
    if (HasAnyOf(hints, k_PlayEventHints)) {
        SelectCard();
        return;
    }
    // A trap takes the card on its own popup's zone.
    if (HasAny(hints,
               { SelectionHint::DISCARD_CARD_FOR_TRAP, SelectionHint::DISCARD_CARD_FOR_TRAP_NEW,
                 SelectionHint::PLAY_SCORING_CARD_FOR_TRAP }))
        return;
    if (ShowDragBanner(hints))
        return;
    game::ICardController* controller = GetController();
    const game::PopupManager* popups = controller ? controller->GetPopupManager() : nullptr;
    // Checked after the scoring, headline and discard banners, which therefore still appear while
    // a popup is open or hidden. The cases below do not.
    if (popups && popups->HasActiveOrHiddenPopup())
        return;
    if (HasAny(hints, { SelectionHint::ADD_CARD_TO_HAND })) {
        if (controller)
            controller->DisplayHandTray();
        return;
    }
    // The operations banners are up since the option list came.
    if (HasAny(hints,
               { SelectionHint::SELECT_OPERATIONS_INFLUENCE, SelectionHint::SELECT_OPERATIONS_REALIGNMENT,
                 SelectionHint::SELECT_OPERATIONS_COUP, SelectionHint::SELECT_SPACE_RACE,
                 SelectionHint::CHOOSE_EFFECT }))
        return;
    // Reached by a card that has some option but fits none of the cases above.
    if (game::IActionBannerManager* banners = GetActionBanners())
        banners->DisplayActionBannerGeneric();
}

bool KelvorCard::ShowDragBanner(const std::vector<SelectionHint>& hints) const
{
    for (const DragBanner& banner : k_DragBanners) {
        if (!HasAnyOf(hints, banner.hints))
            continue;
        if (game::IActionBannerManager* banners = GetActionBanners())
            (banners->*banner.display)();
        // A match counts even without a banner manager, so the caller does not go on to the
        // generic banner.
        return true;
    }
    return false;
}

void KelvorCard::EndDragCallback(motion::DragObject* dragObject, platform::ui::PointerEventData* eventData)
{
    m_bCurrentlyDragging = false;
    if (game::IActionBannerManager* banners = GetActionBanners())
        banners->HideAllActionBanners();
    // A drop counts only with the pointer over something and both an id and a hint on the drag
    // object; zero in either is treated as no target.
    const bool bHasTarget = dragObject && eventData && eventData->hovered && dragObject->GetDragSelectionID() != 0
        && dragObject->GetDragSelectionHint() != 0;
    if (!bHasTarget) {
        // Letting go without a target takes back the choice begun on pick-up, provided the options
        // offer a cancel. The tutorial steps back only when that cancel was really selected.
        if (game::GameOptions::SelectOptionByHint(SelectionHint::CANCEL))
            if (game::ICardController* controller = GetController())
                controller->BackupTutorial();
        PlaySound(game::SoundEffects::CardReleased);
        return;
    }
    // Drop reports the sound, so a refused option sounds the same as letting the card go.
    PlaySound(Drop(*dragObject, dragObject->GetDragSelectionHint()));
}

// Carries out the drop for the hint of its zone and returns the sound for it. Each accepted case
// calls ClearReturnToParent before it opens a popup or starts a flight; a refused option leaves
// without that call, so the card's return stays in force.
game::SoundEffects KelvorCard::Drop(motion::DragObject& dragObject, uint16_t hint)
{
    const uint16_t id = dragObject.GetDragSelectionID();
    const auto selectionHint = static_cast<SelectionHint>(hint);
    game::ICardController* controller = GetController();
    game::PopupManager* popups = controller ? controller->GetPopupManager() : nullptr;
    switch (selectionHint) {
    case SelectionHint::DISCARD_CARD_FOR_TRAP:
    case SelectionHint::DISCARD_CARD_FOR_TRAP_NEW:
        // The popup is closed only after the option was accepted; a refusal leaves it up for
        // another try.
        if (!game::GameOptions::SelectOptionByInstanceIDAndHint(id, selectionHint))
            return game::SoundEffects::CardReleased;
        dragObject.ClearReturnToParent();
        if (popups)
            popups->SetPopup(game::EPopups::NONE);
        return game::SoundEffects::TakeAction;
    case SelectionHint::PLAY_SCORING_CARD:
    case SelectionHint::PLAY_SCORING_CARD_FOR_TRAP:
        // This only asks whether the option is there. Nothing is selected at this point; the
        // scoring popup is opened with the card instead.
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
        // As with scoring, no option is selected here, and a popup is opened for the card.
        dragObject.ClearReturnToParent();
        OpenSpaceRacePopup();
        return game::SoundEffects::TakeAction;
    default:
        if (!game::GameOptions::SelectOptionByInstanceIDAndHint(id, selectionHint))
            return game::SoundEffects::CardReleased;
        dragObject.ClearReturnToParent();
        // The option is already selected by now, so a card without an animation manager only goes
        // without the flight to the resolving place.
        if (motion::AnimationManager* manager = dragObject.GetAnimationManager()) {
            constexpr auto k_Resolving = game::LocatorIndex(game::EAnimationLocatorIndex::RESOLVING);
            manager->StartAnimation(&dragObject, k_Resolving, 0, k_Resolving, 0, 0, 0);
        }
        return game::SoundEffects::TakeAction;
    }
}

void KelvorCard::OpenScoringPopup()
{
    if (game::ICardController* controller = GetController())
        controller->OpenScoringPopup(m_DefinitionIndex, this);
}

void KelvorCard::OpenSpaceRacePopup()
{
    if (game::ICardController* controller = GetController())
        controller->OpenSpaceRacePopup(m_DefinitionIndex, this);
}

// Puts the drag object's placeholder in the card's slot, where AnimateToReturnPlaceholder later
// finds it. It is the card's slot even when the drag object belongs to the full drawing magnified
// from an icon. Without a placeholder nothing is done.
void KelvorCard::LeaveReturnPlaceholder(motion::DragObject& dragObject) const
{
    const SceneObject& self = *GetObject();
    SceneObject* placeholder = dragObject.GetReturnPlaceholder();
    if (!placeholder)
        return;
    // The parent comes first, because a sibling index counts within the parent.
    placeholder->SetParent(self.GetParent(), false);
    placeholder->SetSiblingIndex(self.GetSiblingIndex());
    placeholder->SetWorldPosition(self.GetWorldPosition());
}

void KelvorCard::Magnify(bool bTutorialMagnify)
{
    game::ICardController* controller = GetController();
    // A lesson shows a card the player has been told of, such as the opponent's revealed headline
    // still lying face down off the table: its flight to the lesson's place turns it up.
    if (!controller || (m_bShowingCardBack && !bTutorialMagnify))
        return;
    PlaySound(game::SoundEffects::MagnifyCard);
    m_bMagnified = true;
    // The next call may end with this card destroyed, so the handle is checked before any member
    // is used again.
    const platform::scene::Handle<KelvorCard> alive(this);
    controller->SetMagnifiedCard(GetObject(), bTutorialMagnify);
    if (!alive)
        return;
    if (motion::DragObject* drag = GetDragObject()) {
        m_MagnifiedFromTargetScale = drag->GetTargetScale();
        // Left before the flight starts, while the card still has the parent, index and position
        // it is to come back to.
        LeaveReturnPlaceholder(*drag);
    } else {
        m_MagnifiedFromTargetScale = 1.0f;
    }
    const SceneObject* place = controller->GetMagnifyPlace(bTutorialMagnify);
    auto* destination = place ? place->GetComponent<motion::AnimationLocator>() : nullptr;
    motion::AnimateObject* animate = GetAnimateObject();
    motion::AnimationManager* manager = animate ? animate->GetAnimationManager() : nullptr;
    // Set only if a flight really started, since its end is what clears the flag. A card without a
    // locator to fly to still counts as magnified, and the next tap puts it back.
    if (destination && manager && manager->StartAnimationToLocator(animate, destination, 0, nullptr, 0))
        m_bMagnifying = true;
}

// A card magnified for a lesson ignores ordinary requests such as a tap; only a call with
// bTutorialUnmagnify set puts it back.
void KelvorCard::Unmagnify(bool bTutorialUnmagnify, bool bAllowCancelOption)
{
    game::ICardController* controller = GetController();
    if (controller && controller->IsMagnifiedForTutorial() && !bTutorialUnmagnify)
        return;
    m_bMagnified = false;
    m_bMagnifying = true;
    PlaySound(game::SoundEffects::MagnifyCard);
    // Guards against the card being destroyed while the controller lets go of it, as in Magnify.
    const platform::scene::Handle<KelvorCard> alive(this);
    if (controller)
        controller->RemoveMagnifiedCard(GetObject(), bAllowCancelOption);
    if (!alive)
        return;
    m_MagnifiedFromTargetScale = 1.0f;
    motion::DragObject* drag = GetDragObject();
    if (drag)
        drag->AnimateToReturnPlaceholder();
    // Without a flight back nothing would ever end the motion, and a tap would stay ignored.
    if (!drag || !drag->IsAnimating()) {
        if (drag)
            drag->DestroyReturnPlaceholder();
        m_bMagnifying = false;
        return;
    }
    // Moved to the flight layer only once the flight is known to have started; a card with no way
    // back keeps its parent.
    if (motion::AnimationManager* manager = drag->GetAnimationManager(); manager && manager->GetDefaultAnimationLayer())
        GetObject()->SetParent(manager->GetDefaultAnimationLayer(), true);
}

void KelvorCard::FinishMagnify()
{
    m_bMagnifying = false;
}

// For a card shown as an icon, this is true while its full drawing is out, including the flight
// back.
bool KelvorCard::IsDrawingShown() const
{
    return IsShown(m_FullCard) || IsShown(m_HalfCard) || IsShown(m_DoubleHalfHeight);
}

// Repeated calls do no harm: entering while the drawing is out, or leaving when the card is not
// magnified, does nothing. A press during the flight back is ignored as well, because the drawing
// still counts as shown.
void KelvorCard::OnHover(bool isOver)
{
    if (IsDrawingShown()) {
        if (!isOver && m_bMagnified)
            UnmagnifyFromIcon();
    } else if (isOver && !m_bMagnified) {
        MagnifyFromIcon();
    }
}

// Sends the full drawing out by itself while the card and its icon stay in place. For the trip the
// drawing gets a layout element and a drag object of its own, which FinishUnmagnifyFromIcon
// removes again.
void KelvorCard::MagnifyFromIcon()
{
    SceneObject* full = m_FullCard.Get();
    game::ICardController* controller = GetController();
    const SceneObject* place = controller ? controller->GetMagnifyIconPlace(m_iconPlayer) : nullptr;
    auto* destination = place ? place->GetComponent<motion::AnimationLocator>() : nullptr;
    // Checked first: a magnification that cannot fly would leave the card held open for good.
    if (!full || !destination)
        return;
    m_bMagnified = true;
    m_bMagnifying = true;
    // Remembered because the flight changes the drawing's scale; FinishUnmagnifyFromIcon puts this
    // value back.
    m_MagnifiedFromIconStartScale = full->LocalTransform().localScale.x;

    auto* sizes = full->AddComponent<platform::ui::LayoutElement>();
    // The drawing gets the card's own layout sizes, if the card has any. The element is disabled
    // afterwards and only carries the numbers.
    if (const auto* own = GetObject()->GetComponent<platform::ui::LayoutElement>()) {
        sizes->SetMinWidth(own->GetMinWidth());
        sizes->SetMinHeight(own->GetMinHeight());
        sizes->SetPreferredWidth(own->GetPreferredWidth());
        sizes->SetPreferredHeight(own->GetPreferredHeight());
    }
    sizes->SetFlexibleWidth(0);
    sizes->SetFlexibleHeight(0);
    sizes->SetEnabled(false);
    // Used for its placeholder and its flight back, not for dragging, which is switched off right
    // away.
    auto* drawing = full->AddComponent<motion::DragObject>();
    drawing->SetIsDraggable(false);
    LeaveReturnPlaceholder(*drawing);
    // The scale for the way back, the same as the one the drawing starts from below.
    m_MagnifiedFromTargetScale = 0.1f;

    full->SetActive(true);
    const platform::scene::Handle<KelvorCard> self(this);
    // Without this listener nothing would tell the card that the drawing has arrived, and
    // m_bMagnifying would stay set.
    drawing->AddOnEndAnimationCallback(
        [self](motion::AnimateObject* object, motion::AnimationLocator* source, motion::AnimationLocator* to) {
            if (KelvorCard* card = self.Get())
                card->EndAnimationCallback(object, source, to);
        });
    drawing->SetCurrentScale(0.1f);
    // The drawing grows on the way: one 180 wide goes from 18 to 90.
    drawing->SetTargetScale(0.5f);
    // A drag object added just now may have no manager yet, so it borrows the card's.
    if (!drawing->GetAnimationManager())
        if (motion::AnimateObject* animate = GetAnimateObject())
            drawing->SetAnimationManager(animate->GetAnimationManager());
    motion::AnimationManager* manager = drawing->GetAnimationManager();
    // Replaces the value set above: if no flight starts, no end will come to clear it.
    // m_bMagnified stays set, so OnHover(false) can still fold the drawing in.
    m_bMagnifying = manager && manager->StartAnimationToLocator(drawing, destination, 0, nullptr, 0);
}

void KelvorCard::UnmagnifyFromIcon()
{
    // Cleared before the flight, because EndAnimationCallback reads false as the sign that the
    // drawing is coming back.
    m_bMagnified = false;
    m_bMagnifying = true;
    // EndAnimationCallback folds the drawing in only in this state. If the card is in it already,
    // the call changes nothing.
    SetCardDisplayState(EKelvorCardDisplayState::DISPLAY_ICON, -1);
    SceneObject* full = m_FullCard.Get();
    auto* drawing = full ? full->GetComponent<motion::DragObject>() : nullptr;
    if (drawing) {
        if (!drawing->GetAnimationManager())
            if (motion::AnimateObject* animate = GetAnimateObject())
                drawing->SetAnimationManager(animate->GetAnimationManager());
        if (motion::AnimationManager* manager = drawing->GetAnimationManager();
            manager && manager->GetDefaultAnimationLayer())
            full->SetParent(manager->GetDefaultAnimationLayer(), true);
        drawing->AnimateToReturnPlaceholder();
        drawing->SetTargetScale(m_MagnifiedFromTargetScale);
    }
    // Reset only after the flight back has been given the old value.
    m_MagnifiedFromTargetScale = 1.0f;
    // Nothing flies back: fold the drawing in now rather than leave it out.
    if (!drawing || !drawing->IsAnimating())
        FinishUnmagnifyFromIcon();
}

// Undoes MagnifyFromIcon: the scale, the two added components, the parent and the visibility. It
// runs at the end of the flight back, or at once when there is none.
void KelvorCard::FinishUnmagnifyFromIcon()
{
    m_bMagnifying = false;
    SceneObject* full = m_FullCard.Get();
    if (!full)
        return;
    full->SetLocalScale({ m_MagnifiedFromIconStartScale, m_MagnifiedFromIconStartScale, 1 });
    // Queued: this often runs inside the drawing's own end-of-flight listener.
    if (auto* drawing = full->GetComponent<motion::DragObject>()) {
        // The flight and the placeholder are ended explicitly here, since the component itself
        // goes only later.
        drawing->StopAnimation();
        drawing->DestroyReturnPlaceholder();
        drawing->Destroy();
    }
    if (auto* sizes = full->GetComponent<platform::ui::LayoutElement>())
        sizes->Destroy();
    // Also tells OnDestroy that the drawing is no longer out on its own.
    full->SetParent(GetObject(), true);
    full->SetActive(false);
}

// Offers the lasting effect behind the icon in the yes/no popup. This takes a lit icon glow, no
// other popup active or hidden, and a KelvorCardInPlay on the card's object or above it; if one is
// lacking, the tap does nothing.
void KelvorCard::OpenAbilityChoice()
{
    game::ICardController* controller = GetController();
    game::PopupManager* popups = controller ? controller->GetPopupManager() : nullptr;
    if (!m_bGlowIconActive || !popups || popups->HasActiveOrHiddenPopup())
        return;
    auto* cardInPlay = GetObject()->GetComponentInParent<KelvorCardInPlay>();
    auto* yesNo = popups->GetPopupAs<game::IActionPopup_YesNo>(game::EPopups::YES_NO);
    if (!cardInPlay || !yesNo)
        return;
    // Filled in before it opens, so it comes up with this card's effect.
    yesNo->UpdateDisplayUseAbility(cardInPlay);
    popups->SetPopup(game::EPopups::YES_NO);
}

// An icon offers its ability, and any other drawing switches magnification on or off. A tap during
// a magnifying flight is ignored but still reported as handled.
bool KelvorCard::OnPointerClick(platform::ui::PointerEventData&)
{
    if (m_ActiveDisplayState == EKelvorCardDisplayState::DISPLAY_ICON)
        OpenAbilityChoice();
    else if (!m_bMagnifying && m_bMagnified)
        Unmagnify(false, true);
    else if (!m_bMagnifying)
        Magnify(false);
    return true;
}

// Holding an icon down shows the full card. In the other states the press is declined and only the
// click counts.
bool KelvorCard::OnPointerDown(platform::ui::PointerEventData&)
{
    if (m_ActiveDisplayState != EKelvorCardDisplayState::DISPLAY_ICON)
        return false;
    OnHover(true);
    // Taken, so the release reaches the icon and folds the drawing back.
    return true;
}

void KelvorCard::OnPointerUp(platform::ui::PointerEventData&)
{
    if (m_ActiveDisplayState == EKelvorCardDisplayState::DISPLAY_ICON)
        OnHover(false);
}

// Sliding off the icon folds the drawing back just as a release does; OnHover ignores whichever of
// the two comes second.
void KelvorCard::OnPointerExit(platform::ui::PointerEventData&)
{
    if (m_ActiveDisplayState == EKelvorCardDisplayState::DISPLAY_ICON)
        OnHover(false);
}

// A full drawing that is still the card's child needs no care here; only one moved to another
// parent is destroyed by hand.
void KelvorCard::OnDestroy()
{
    m_bMagnifying = false;
    // A drawing out on its own would outlive the card in the flight layer.
    if (SceneObject* full = m_FullCard.Get(); full && full->GetParent() != GetObject())
        full->DestroyImmediate();
}

}

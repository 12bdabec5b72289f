// The library's card animation events turned into flights between locators: a card announced
// on its way, a lasting effect's source card shown flying in its place, and the state banner that
// an announced card carries until it lands.
#include "game/CardFlights.h"

#include "game/ICardStateIndicator.h"
#include "game/IKelvorCardManager.h"
#include "game/KelvorDrovik.h"

#include <memory>

namespace game {

using platform::scene::SceneObject;

namespace {

// The first object, the given one or below it in depth-first order, that carries a banner set.
SceneObject* FindIndicatorObject(SceneObject& object)
{
    if (object.GetComponent<ICardStateIndicator>() != nullptr)
        return &object;
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (SceneObject* found = FindIndicatorObject(*object.GetChild(i)))
            return found;
    return nullptr;
}

// A listener of the controller that runs once and then takes itself off the object.
void AddOnceListener(KelvorDrovik& controller, SceneObject* object, bool bReach,
                     void (KelvorDrovik::*listener)(SceneObject*))
{
    // The listener needs its own ID to take itself off, but the ID exists only after the add call
    // returns. The shared value starts at 0, is captured by the lambda, and is filled in below.
    auto id = std::make_shared<IAnimationControl::ListenerID>(0);
    // The flight may outlast the controller, so the lambda holds a handle and does nothing once
    // that is empty.
    const platform::scene::Handle<KelvorDrovik> self(&controller);
    const auto once = [id, self, bReach, listener](SceneObject* target) {
        KelvorDrovik* kd = self.Get();
        if (kd == nullptr)
            return;
        (kd->*listener)(target);
        // The removal must match the kind of listener that was added, so both follow bReach.
        if (IAnimationControl* control = kd->GetAnimationControl(); control != nullptr && bReach)
            control->RemoveReachDestinationListener(target, *id);
        else if (control != nullptr)
            control->RemoveEndAnimationListener(target, *id);
    };
    // The caller must already know that there is an animation control; Fly returns earlier when
    // there is none.
    IAnimationControl& control = *controller.GetAnimationControl();
    *id = bReach ? control.AddReachDestinationListener(object, once) : control.AddEndAnimationListener(object, once);
}

}

// Tries the possible flights in order and stops at the first that starts: the effect's source card
// by way of the announcement, the source card directly, the card by way of the announcement, then
// the card directly. Before that, it drops moves that need no flight and puts off those of a
// dragged card.
void CardFlights::Fly(int32_t card_instance_id, int32_t sourceLocatorIndex, int32_t sourceLocatorInstanceID,
                      int32_t destinationLocatorIndex, int32_t destinationLocatorInstanceID,
                      int32_t animation_event_hint)
{
    KelvorDrovik& kd = m_Controller;
    const int32_t L = kd.GetLocalPlayerInstanceID();
    if (sourceLocatorIndex == destinationLocatorIndex && sourceLocatorInstanceID == L
        && destinationLocatorInstanceID == L)
        return;
    IKelvorCardManager* cards = kd.GetCardManager();
    SceneObject* card = cards != nullptr ? cards->GetCardFromInstanceID(card_instance_id, false) : nullptr;
    if (card == nullptr)
        return;
    // A flight would pull the card from the player's pointer, so the whole request is kept for
    // FlyLetGo to repeat.
    if (cards->IsCurrentlyDragging(card)) {
        m_Held.push_back({ card, card_instance_id, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                           destinationLocatorInstanceID, animation_event_hint });
        return;
    }
    // Cards shown to the opponent stay in their owner's hand row: the owner plays them from there.
    const int32_t hand = LocatorIndex(EAnimationLocatorIndex::HAND);
    const int32_t revealed = LocatorIndex(EAnimationLocatorIndex::REVEALED);
    // The way back from REVEALED to the local hand is skipped just when the card still sits in the
    // tray; a card that did leave the tray flies back.
    const bool bInHand = kd.m_LocalPlayerHandTray && card->GetParent() == kd.m_LocalPlayerHandTray.Get();
    if ((sourceLocatorIndex == hand && sourceLocatorInstanceID == L && destinationLocatorIndex == revealed)
        || (bInHand && sourceLocatorIndex == revealed && destinationLocatorIndex == hand
            && destinationLocatorInstanceID == L))
        return;
    IAnimationControl* control = kd.GetAnimationControl();
    // With nothing to fly it, the card is hidden rather than left at the place it is leaving.
    if (control == nullptr) {
        card->SetActive(false);
        return;
    }
    // The headline pause applies when neither end belongs to the local player; other direct
    // flights get 0.
    const bool bLocalEnd = sourceLocatorInstanceID == L || destinationLocatorInstanceID == L;
    const float pause = destinationLocatorIndex == LocatorIndex(EAnimationLocatorIndex::HEADLINE) && !bLocalEnd
        ? KelvorDrovik::k_OpponentHeadlinePause
        : 0.0f;
    const int32_t hint = animation_event_hint;

    if ((hint & KelvorDrovik::k_HintSourceCard) != 0) {
        const GameWorld::CardInPlay* effect = nullptr;
        bool bToEffect = false;
        // For a CARDINPLAY end, the locator's instance ID names the card in play. The source end
        // is tested first, so if both ends are CARDINPLAY the source one counts and bToEffect
        // stays false.
        if (sourceLocatorIndex == LocatorIndex(EAnimationLocatorIndex::CARDINPLAY))
            effect = kd.GetGameWorld()->GetCardInPlay(sourceLocatorInstanceID);
        else if (destinationLocatorIndex == LocatorIndex(EAnimationLocatorIndex::CARDINPLAY)) {
            effect = kd.GetGameWorld()->GetCardInPlay(destinationLocatorInstanceID);
            bToEffect = true;
        }
        // If the effect, its object or its source card is missing, the code below flies the
        // announced card itself instead.
        SceneObject* source
            = effect != nullptr && effect->m_Object ? cards->GetCardInPlaySourceCard(effect->m_Object.Get()) : nullptr;
        if (source != nullptr && control->HasAnimateObject(source)) {
            const int32_t announcer
                = effect->m_OwnerPlayerIndex == kd.GetLocalPlayerIndex() ? L : kd.GetLocalOpponentInstanceID();
            // The source card takes over at the spot where the visible card is, so the swap does
            // not show as a jump.
            if (bToEffect && card->IsActiveInHierarchy()) {
                source->SetWorldPosition(card->GetWorldPosition());
                source->SetActive(true);
            }
            // The second leg is queued only if the first one started. Otherwise the source card
            // tries the direct flight, and if that fails too, the card itself is tried.
            if ((hint & KelvorDrovik::k_HintAnnounce) != 0
                && control->StartAnimation(source, sourceLocatorIndex, sourceLocatorInstanceID,
                                           LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), announcer, hint,
                                           KelvorDrovik::k_AnnouncementPause)) {
                control->QueueAnimation(source, LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), announcer,
                                        destinationLocatorIndex, destinationLocatorInstanceID, hint, pause);
                return;
            }
            if (control->StartAnimation(source, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                                        destinationLocatorInstanceID, hint, pause))
                return;
        }
    }

    // Starting the first leg is a side effect of calling this, and the result tells whether it
    // started.
    const auto announce = [&] {
        return control->StartAnimation(card, sourceLocatorIndex, sourceLocatorInstanceID,
                                       LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), 0, hint,
                                       KelvorDrovik::k_AnnouncementPause);
    };
    // The unseen hint counts only when neither end is local. A successful first call
    // short-circuits the second, so the announcement cannot start twice. With the unseen hint
    // alone and a local end, nothing is announced and the direct flight below is used.
    const bool bAnnounced = ((hint & KelvorDrovik::k_HintAnnounceUnseen) != 0 && !bLocalEnd && announce())
        || ((hint & KelvorDrovik::k_HintAnnounce) != 0 && announce());
    if (bAnnounced) {
        // Both listeners remove themselves after one call, so they do not pile up on a card that
        // is announced again.
        if ((hint & KelvorDrovik::k_HintCardState) != 0) {
            AddOnceListener(kd, card, true, &KelvorDrovik::AnnounceCardReachedDestinationCallback);
            AddOnceListener(kd, card, false, &KelvorDrovik::AnnounceCardEndAnimationCallback);
        }
        // This leg leaves from the same locator and instance, 0, where the first leg ends.
        control->QueueAnimation(card, LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), 0, destinationLocatorIndex,
                                destinationLocatorInstanceID, hint, pause);
        return;
    }
    if (!control->StartAnimation(card, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                                 destinationLocatorInstanceID, hint, pause))
        card->SetActive(false);
}

// Repeats the held flights in the order they were put off. Without a card manager the list is kept
// for a later call.
void CardFlights::FlyLetGo()
{
    const IKelvorCardManager* cards = m_Controller.GetCardManager();
    if (m_Held.empty() || cards == nullptr)
        return;
    // Fly and the loop can both add to m_Held, so the loop walks a separate list; adding to the
    // vector being walked could invalidate its iterators.
    std::vector<HeldFlight> held = std::move(m_Held);
    m_Held.clear();
    for (const HeldFlight& flight : held) {
        SceneObject* card = flight.m_Card.Get();
        // A card destroyed while it was held takes its flight with it.
        if (card == nullptr)
            continue;
        // A card still being dragged goes back on the list with its request unchanged.
        if (cards->IsCurrentlyDragging(card))
            m_Held.push_back(flight);
        else
            Fly(flight.m_CardInstanceID, flight.m_SourceIndex, flight.m_SourceInstanceID, flight.m_DestinationIndex,
                flight.m_DestinationInstanceID, flight.m_Hint);
    }
}

// Puts a copy of the state banner on the card. It needs a current flight, because the hint that
// says whether and which banner to show is read from that flight.
void CardFlights::OnAnnouncedCardArrived(SceneObject* object)
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    if (control == nullptr || object == nullptr || control->GetCurrentAnimationEntry(object) == nullptr)
        return;
    const int32_t hint = control->GetCurrentAnimationHint(object);
    if ((hint & KelvorDrovik::k_HintCardState) == 0 || m_Controller.m_AnnouncementCardStatePrefab == nullptr)
        return;
    std::unique_ptr<SceneObject> copy = m_Controller.m_AnnouncementCardStatePrefab->Clone();
    auto* indicator = copy != nullptr ? copy->GetComponent<ICardStateIndicator>() : nullptr;
    // A copy without an indicator is freed on return, as the unique_ptr still owns it.
    if (indicator == nullptr)
        return;
    // The state is in bits 8 to 14 of the hint: 0x0500 gives 5, and 0x8500 gives 5 too, since the
    // mask drops bit 15.
    const int state = (hint >> 8) & 0x7F;
    indicator->SetCardState(state);
    // The card takes ownership of the banner here, so the raw pointer is used from now on. The
    // position is set after the adoption to place the banner on the card.
    SceneObject* banner = object->AdoptChild(std::move(copy));
    banner->SetWorldPosition(object->GetWorldPosition());
    if (state == KelvorDrovik::k_CoupBanner)
        m_Controller.PlaySoundEffect(SoundEffects::CardStateBanner_Coup);
}

// Removes one banner at most; a null object or a card without a banner is left alone.
void CardFlights::OnAnnouncedCardLanded(SceneObject* object)
{
    if (SceneObject* banner = object != nullptr ? FindIndicatorObject(*object) : nullptr)
        banner->DestroyImmediate();
}

}

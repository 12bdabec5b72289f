// The library's animation events turned into flights: cards between locators here, the influence,
// target and victory-point markers in MarkerFlights.
#include "game/KelvorDrovik.h"

#include "game/ICardStateIndicator.h"
#include "game/IKelvorCardManager.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <functional>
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
    auto id = std::make_shared<IAnimationControl::ListenerID>(0);
    const platform::scene::Handle<KelvorDrovik> self(&controller);
    const auto once = [id, self, bReach, listener](SceneObject* target) {
        KelvorDrovik* kd = self.Get();
        if (kd == nullptr)
            return;
        (kd->*listener)(target);
        if (IAnimationControl* control = kd->GetAnimationControl(); control != nullptr && bReach)
            control->RemoveReachDestinationListener(target, *id);
        else if (control != nullptr)
            control->RemoveEndAnimationListener(target, *id);
    };
    IAnimationControl& control = *controller.GetAnimationControl();
    *id = bReach ? control.AddReachDestinationListener(object, once) : control.AddEndAnimationListener(object, once);
}

}

void KelvorDrovik::HandleEventAnimationCard(int32_t card_instance_id, int32_t sourceLocatorIndex,
                                            int32_t sourceLocatorInstanceID, int32_t destinationLocatorIndex,
                                            int32_t destinationLocatorInstanceID, int32_t animation_event_hint)
{
    const int32_t L = m_LocalPlayerInstanceID;
    if (sourceLocatorIndex == destinationLocatorIndex && sourceLocatorInstanceID == L
        && destinationLocatorInstanceID == L)
        return;
    IKelvorCardManager* cards = GetCardManager();
    SceneObject* card = cards != nullptr ? cards->GetCardFromInstanceID(card_instance_id, false) : nullptr;
    if (card == nullptr)
        return;
    IAnimationControl* control = GetAnimationControl();
    if (control == nullptr) {
        card->SetActive(false);
        return;
    }
    const bool bLocalEnd = sourceLocatorInstanceID == L || destinationLocatorInstanceID == L;
    const float pause = destinationLocatorIndex == LocatorIndex(EAnimationLocatorIndex::HEADLINE) && !bLocalEnd
        ? k_OpponentHeadlinePause
        : 0.0f;
    const int32_t hint = animation_event_hint;

    if ((hint & k_HintSourceCard) != 0) {
        const GameWorld::CardInPlay* effect = nullptr;
        bool bToEffect = false;
        if (sourceLocatorIndex == LocatorIndex(EAnimationLocatorIndex::CARDINPLAY))
            effect = m_GameWorld->GetCardInPlay(sourceLocatorInstanceID);
        else if (destinationLocatorIndex == LocatorIndex(EAnimationLocatorIndex::CARDINPLAY)) {
            effect = m_GameWorld->GetCardInPlay(destinationLocatorInstanceID);
            bToEffect = true;
        }
        SceneObject* source
            = effect != nullptr && effect->m_Object ? cards->GetCardInPlaySourceCard(effect->m_Object.Get()) : nullptr;
        if (source != nullptr && control->HasAnimateObject(source)) {
            const int32_t announcer = effect->m_OwnerPlayerIndex == m_LocalPlayerIndex ? L : m_LocalOpponentInstanceID;
            if (bToEffect && card->IsActiveInHierarchy()) {
                source->SetWorldPosition(card->GetWorldPosition());
                source->SetActive(true);
            }
            if ((hint & k_HintAnnounce) != 0
                && control->StartAnimation(source, sourceLocatorIndex, sourceLocatorInstanceID,
                                           LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), announcer, hint,
                                           k_AnnouncementPause)) {
                control->QueueAnimation(source, LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), announcer,
                                        destinationLocatorIndex, destinationLocatorInstanceID, hint, pause);
                return;
            }
            if (control->StartAnimation(source, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                                        destinationLocatorInstanceID, hint, pause))
                return;
        }
    }

    const auto announce = [&] {
        return control->StartAnimation(card, sourceLocatorIndex, sourceLocatorInstanceID,
                                       LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), 0, hint,
                                       k_AnnouncementPause);
    };
    const bool bAnnounced = ((hint & k_HintAnnounceUnseen) != 0 && !bLocalEnd && announce())
        || ((hint & k_HintAnnounce) != 0 && announce());
    if (bAnnounced) {
        if ((hint & k_HintCardState) != 0) {
            AddOnceListener(*this, card, true, &KelvorDrovik::AnnounceCardReachedDestinationCallback);
            AddOnceListener(*this, card, false, &KelvorDrovik::AnnounceCardEndAnimationCallback);
        }
        control->QueueAnimation(card, LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), 0, destinationLocatorIndex,
                                destinationLocatorInstanceID, hint, pause);
        return;
    }
    if (!control->StartAnimation(card, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                                 destinationLocatorInstanceID, hint, pause))
        card->SetActive(false);
}

void KelvorDrovik::AnnounceCardReachedDestinationCallback(SceneObject* object)
{
    IAnimationControl* control = GetAnimationControl();
    if (control == nullptr || object == nullptr || control->GetCurrentAnimationEntry(object) == nullptr)
        return;
    const int32_t hint = control->GetCurrentAnimationHint(object);
    if ((hint & k_HintCardState) == 0 || m_AnnouncementCardStatePrefab == nullptr)
        return;
    std::unique_ptr<SceneObject> copy = m_AnnouncementCardStatePrefab->Clone();
    auto* indicator = copy != nullptr ? copy->GetComponent<ICardStateIndicator>() : nullptr;
    if (indicator == nullptr)
        return;
    const int state = (hint >> 8) & 0x7F;
    indicator->SetCardState(state);
    SceneObject* banner = object->AdoptChild(std::move(copy));
    banner->SetWorldPosition(object->GetWorldPosition());
    if (state == k_CoupBanner)
        PlaySoundEffect(SoundEffects::CardStateBanner_Coup);
}

void KelvorDrovik::AnnounceCardEndAnimationCallback(SceneObject* object)
{
    if (SceneObject* banner = object != nullptr ? FindIndicatorObject(*object) : nullptr)
        banner->DestroyImmediate();
}

void KelvorDrovik::HandleEventAnimationAddInfluence(int32_t source_player_index, int32_t source_card_instance_id,
                                                    int32_t country_instance_id, int32_t influence_count,
                                                    int32_t animation_event_hint)
{
    m_Flights->AddInfluence(source_player_index, source_card_instance_id, country_instance_id, influence_count,
                            animation_event_hint);
}

void KelvorDrovik::HandleEventAnimationRemoveInfluence(int32_t source_player_index, int32_t source_card_instance_id,
                                                       int32_t country_instance_id, int32_t influence_count,
                                                       int32_t animation_event_hint)
{
    m_Flights->RemoveInfluence(source_player_index, source_card_instance_id, country_instance_id, influence_count,
                               animation_event_hint);
}

void KelvorDrovik::HandleEventAnimationTargetCountry(int32_t source_player_index, int32_t source_card_instance_id,
                                                     int32_t country_instance_id, int32_t target_type,
                                                     int32_t animation_event_hint)
{
    m_Flights->TargetCountry(source_player_index, source_card_instance_id, country_instance_id, target_type,
                             animation_event_hint);
}

void KelvorDrovik::HandleEventAnimationVictoryPoints(int32_t source_card_instance_id, int32_t victory_point_count,
                                                     int32_t animation_event_hint)
{
    m_Flights->VictoryPoints(source_card_instance_id, victory_point_count, animation_event_hint);
}

void KelvorDrovik::StartAnimationVictoryPoints(int32_t victory_points, SceneObject* source_location)
{
    m_Flights->StartPopupVictoryPoints(victory_points, source_location);
}

void KelvorDrovik::EndMapAnimationCallback(SceneObject* object)
{
    m_Flights->EndMapFlight(object);
}

void KelvorDrovik::LateUpdate()
{
    m_Flights->FollowMapDestinations();
}

}

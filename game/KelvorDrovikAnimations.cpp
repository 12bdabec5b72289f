// The library's animation events, handed to the flights: cards between locators in CardFlights,
// the influence, target and victory-point markers in MarkerFlights.
#include "game/KelvorDrovik.h"

#include "game/CardFlights.h"

namespace game {

using platform::scene::SceneObject;

// Each end of the flight is a pair of locator index and locator instance ID, source pair first.
// All six arguments are int32_t, so the compiler won't notice two that are swapped. m_CardFlights
// is used without a test and has to exist before the first card event comes in.
void KelvorDrovik::HandleEventAnimationCard(int32_t card_instance_id, int32_t sourceLocatorIndex,
                                            int32_t sourceLocatorInstanceID, int32_t destinationLocatorIndex,
                                            int32_t destinationLocatorInstanceID, int32_t animation_event_hint)
{
    m_CardFlights->Fly(card_instance_id, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                       destinationLocatorInstanceID, animation_event_hint);
}

// Arrival and landing are reported separately and go to different handlers, so the two callbacks
// can't stand in for each other.
void KelvorDrovik::AnnounceCardReachedDestinationCallback(SceneObject* object)
{
    m_CardFlights->OnAnnouncedCardArrived(object);
}

void KelvorDrovik::AnnounceCardEndAnimationCallback(SceneObject* object)
{
    m_CardFlights->OnAnnouncedCardLanded(object);
}

// The count is passed on as it comes, with no test for zero or a negative number here. As with the
// other marker events, m_Flights must already exist.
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

// target_type sits where the influence events have their count. Both are int32_t, so a mix-up
// would compile.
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

// Starts from a scene object instead of a card instance ID and takes no animation hint, so it
// suits points that have no card event behind them.
void KelvorDrovik::StartAnimationVictoryPoints(int32_t victory_points, SceneObject* source_location)
{
    m_Flights->StartPopupVictoryPoints(victory_points, source_location);
}

void KelvorDrovik::EndMapAnimationCallback(SceneObject* object)
{
    m_Flights->EndMapFlight(object);
}

// m_Flights has to be there by the first call, since nothing tests it.
void KelvorDrovik::LateUpdate()
{
    m_Flights->FollowMapDestinations();
}

}

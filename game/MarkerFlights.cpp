/*
 * Sends copies of marker prefabs flying between cards, countries and the victory point counter. A
 * flight is prepared from a source and a target, handed to the animation control through
 * LaunchMarker, and then steered by a placeholder that marks its destination. Flights towards a
 * country are kept in m_MapAnimationList, so that FollowMapDestinations can move their
 * placeholders with the map and EndMapFlight can apply the influence they carry. Markers leaving
 * the map are listed apart in m_LeavingMap. A marker whose flight cannot start is destroyed on the
 * spot, while the control destroys the others after landing.
 */
#include "game/MarkerFlights.h"

#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "board/MarkerTargetCountry.h"
#include "board/MarkerVictoryPoints.h"
#include "game/IKelvorCardManager.h"
#include "game/KelvorDrovik.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <memory>

namespace game {

using engine::records::EPlayer;
using platform::scene::SceneObject;
using platform::scene::Vector2;
using platform::scene::Vector3;

namespace {

// The pauses differ by player: influence added by the local player leaves after the short one,
// anyone else's after the long one.
constexpr float k_LocalInfluencePause = 0.1f;
constexpr float k_OpponentInfluencePause = 0.5f;
constexpr float k_TargetPause = 0.5f;
constexpr float k_VictoryPointsScale = 1.0f;

}

// Searched by path on every call, with null for a missing world, object or component.
// ProjectToMarkerLayer turns a null camera into an empty result.
const platform::scene::Camera* MarkerFlights::FindMapCamera() const
{
    const platform::scene::World* world = m_Controller.GetWorld();
    const SceneObject* camera = world != nullptr ? world->Find(KelvorDrovik::k_MapCameraPath) : nullptr;
    return camera != nullptr ? camera->GetComponent<platform::scene::Camera>() : nullptr;
}

Vector2 MarkerFlights::HudSize() const
{
    const platform::scene::World* world = m_Controller.GetWorld();
    const SceneObject* hud = world != nullptr ? world->Find(KelvorDrovik::k_HudRootPath) : nullptr;
    const auto* rect = hud != nullptr ? hud->GetComponent<platform::ui::RectTransform>() : nullptr;
    // Without the HUD root the size is zero, and every projection then lands on the layer's
    // origin.
    return rect != nullptr ? rect->GetSize() : Vector2 {};
}

// Taking the camera and HUD size as arguments lets FollowMapDestinations look them up once for
// many markers; the shorter overload looks them up for a single one.
std::optional<Vector3> MarkerFlights::ProjectToMarkerLayer(const SceneObject& target,
                                                           const platform::scene::Camera* camera, Vector2 hudSize)
{
    if (camera == nullptr)
        return std::nullopt;
    // The map scene paints its content where the camera sees it, so a widget's world position is
    // already its point on the camera's screen; projecting it through the camera again would
    // apply the pan and zoom twice.
    const Vector3 viewport = camera->ScreenToViewportPoint(target.GetWorldPosition());
    // Viewport coordinates start at a corner, the layer's at its centre, hence the half-size
    // shift. On a 1920 by 1080 HUD the viewport point (0.75, 0.5) becomes (480, 0).
    return Vector3 { viewport.x * hudSize.x - hudSize.x * 0.5f, viewport.y * hudSize.y - hudSize.y * 0.5f, 0 };
}

std::optional<Vector3> MarkerFlights::ProjectToMarkerLayer(const SceneObject& target) const
{
    return ProjectToMarkerLayer(target, FindMapCamera(), HudSize());
}

SceneObject* MarkerFlights::MarkerSource(int32_t sourceCardInstanceID, bool bUSSRFallback) const
{
    IKelvorCardManager* cards = m_Controller.GetCardManager();
    // Tries the card's own object, then the source card of an effect in play with that id. Id 0
    // skips both and goes straight to the headline place.
    if (sourceCardInstanceID != 0 && cards != nullptr) {
        if (SceneObject* card = cards->GetCardFromInstanceID(sourceCardInstanceID, false))
            return card;
        if (const GameWorld::CardInPlay* effect = m_Controller.GetGameWorld()->GetCardInPlay(sourceCardInstanceID))
            if (const SceneObject* object = effect->m_Object.Get())
                if (SceneObject* source = cards->GetCardInPlaySourceCard(object))
                    return source;
    }
    // The fallback place may be null as well, so callers have to check the result.
    return (bUSSRFallback ? m_Controller.m_HeadlineLocatorUSSR : m_Controller.m_HeadlineLocatorUS).Get();
}

SceneObject* MarkerFlights::InstantiateMarker(const std::shared_ptr<const SceneObject>& prefab, SceneObject& at) const
{
    SceneObject* layer = m_Controller.m_MarkerAnimationLayer.Get();
    // The prefab is cloned only when there is a layer to receive the copy, so no orphan is
    // created.
    std::unique_ptr<SceneObject> copy = prefab != nullptr && layer != nullptr ? prefab->Clone() : nullptr;
    if (copy == nullptr)
        return nullptr;
    // The layer takes ownership, so the returned pointer only refers to the marker; whoever drops
    // it must destroy it explicitly.
    SceneObject* marker = layer->AdoptChild(std::move(copy));
    // Positioned after the adoption, so that the world position is set under the marker's final
    // parent.
    marker->SetWorldPosition(at.GetWorldPosition());
    return marker;
}

// Expects a valid control and marker, which the callers check beforehand. The placeholder it
// returns can be null, and each caller tests for that before placing it.
SceneObject* MarkerFlights::LaunchMarker(SceneObject* marker, SceneObject* layer)
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    marker->SetActive(true);
    control->AttachAnimateObject(marker);
    marker->SetParent(layer, true);
    return control->GetPlaceholder(marker, true);
}

bool MarkerFlights::LaunchMarkerToCountry(SceneObject* marker, SceneObject* target, int32_t countryID, float pause)
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    SceneObject* layer = m_Controller.m_MarkerAnimationLayer.Get();
    SceneObject* placeholder = LaunchMarker(marker, layer);
    if (placeholder != nullptr) {
        // The placeholder passes through the target but ends as a child of the layer. Projected
        // positions are in the layer's coordinates, so the local position is set only after the
        // second SetParent.
        placeholder->SetParent(target, false);
        placeholder->SetParent(layer, true);
        if (const auto projected = ProjectToMarkerLayer(*target))
            placeholder->SetLocalPosition(*projected);
    }
    // Listed before the start, so the failure path below has to take the entry out again.
    m_MapAnimationList.push_back({ marker, target });
    control->SetAnimateScale(marker, KelvorDrovik::k_MarkerScale);
    // The listener holds a handle instead of a pointer, because the flight may outlast the
    // controller; in that case it does nothing.
    const platform::scene::Handle<KelvorDrovik> self(&m_Controller);
    control->AddEndAnimationListener(marker, [self](SceneObject* object) {
        if (KelvorDrovik* controller = self.Get())
            controller->EndMapAnimationCallback(object);
    });
    if (control->StartAnimationToPlaceholder(marker, placeholder, LocatorIndex(EAnimationLocatorIndex::COUNTRY),
                                             countryID, pause, 0)) {
        // From here on the control disposes of the marker, so callers must not destroy it after a
        // true result.
        control->SetDestroyAfterAnimation(marker);
        return true;
    }
    // A marker that cannot fly leaves nothing behind, not even its follow entry.
    std::erase_if(m_MapAnimationList, [marker](const MapAnimation& entry) { return entry.animate_object == marker; });
    // Destroyed last, because the follow entry above is found by comparing its handle with the
    // live marker.
    marker->DestroyImmediate();
    return false;
}

// Builds a marker ready to fly but does not start it. An empty result means that something was
// missing and no marker is left in the layer. With bAtCountry the marker starts on the country, as
// a removal needs; otherwise it starts at the source.
std::optional<MarkerFlights::InfluenceMarker>
MarkerFlights::MakeInfluenceMarker(int32_t source_player_index, int32_t source_card_instance_id,
                                   int32_t country_instance_id, int32_t influence_count, bool bAtCountry)
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    if (control == nullptr || !m_Controller.m_MarkerAnimationLayer
        || m_Controller.m_AnimateInfluenceMarkerPrefab == nullptr)
        return std::nullopt;
    // Any side other than USSR is treated as US from here on, for the source, the target and the
    // count.
    const bool bUSSR = m_Controller.GetGameWorld()->GetSuperpowerFromPlayerID(source_player_index) == EPlayer::USSR;
    SceneObject* source = MarkerSource(source_card_instance_id, bUSSR);
    board::Country* country = m_Controller.GetGameWorld()->GetCountry(country_instance_id);
    if (country == nullptr || source == nullptr)
        return std::nullopt;
    SceneObject* widget = country->GetObject();
    // Each side has its own influence spot inside the country widget; the widget itself serves
    // when that spot is absent.
    SceneObject* target = widget->Find(bUSSR ? "InfluenceMarker/USSRInfluence01" : "InfluenceMarker/USAInfluence01");
    if (target == nullptr)
        target = widget;
    SceneObject* marker
        = InstantiateMarker(m_Controller.m_AnimateInfluenceMarkerPrefab, bAtCountry ? *target : *source);
    if (marker == nullptr)
        return std::nullopt;
    if (auto* influence = marker->GetComponent<board::GenericInfluence>()) {
        if (bUSSR)
            influence->SetInfluenceUSSR(influence_count, false);
        else
            influence->SetInfluenceUSA(influence_count, false);
    }
    // The copy already sits in the layer at this point, so one that cannot be animated must be
    // destroyed, not just abandoned.
    if (!control->HasAnimateObject(marker)) {
        marker->DestroyImmediate();
        return std::nullopt;
    }
    // Played after the last check, so an attempt that produced no marker stays silent.
    m_Controller.PlaySoundEffect(SoundEffects::PlaceInfluence);
    return InfluenceMarker { marker, source, target };
}

void MarkerFlights::AddInfluence(int32_t source_player_index, int32_t source_card_instance_id,
                                 int32_t country_instance_id, int32_t influence_count, int32_t)
{
    // The returned bool is not needed: LaunchMarkerToCountry cleans up after itself when the
    // flight cannot start.
    if (const auto flight = MakeInfluenceMarker(source_player_index, source_card_instance_id, country_instance_id,
                                                influence_count, false))
        LaunchMarkerToCountry(flight->marker, flight->target, country_instance_id,
                              source_player_index == m_Controller.GetLocalPlayerIndex() ? k_LocalInfluencePause
                                                                                        : k_OpponentInfluencePause);
}

// The reverse of AddInfluence: the marker starts on the country and its placeholder goes to the
// source. It is not put into m_MapAnimationList, so neither FollowMapDestinations nor
// DropPendingUpdates touches it.
void MarkerFlights::RemoveInfluence(int32_t source_player_index, int32_t source_card_instance_id,
                                    int32_t country_instance_id, int32_t influence_count, int32_t)
{
    const auto flight
        = MakeInfluenceMarker(source_player_index, source_card_instance_id, country_instance_id, influence_count, true);
    if (!flight)
        return;
    IAnimationControl* control = m_Controller.GetAnimationControl();
    SceneObject* layer = m_Controller.m_MarkerAnimationLayer.Get();
    SceneObject* marker = flight->marker;
    SceneObject* source = flight->source;
    SceneObject* target = flight->target;
    SceneObject* placeholder = LaunchMarker(marker, layer);
    if (placeholder != nullptr) {
        placeholder->SetParent(source, false);
        placeholder->SetParent(layer, true);
    }
    // Here the country is the start, so the marker itself gets the projected position, not the
    // placeholder. This comes after LaunchMarker, which has put the marker into the layer.
    if (const auto projected = ProjectToMarkerLayer(*target))
        marker->SetLocalPosition(*projected);
    control->SetAnimateScale(marker, KelvorDrovik::k_MarkerScale);
    // The flight is filed under COUNTRY and the country's id although it ends at the source, so
    // its destination looks like that of an arriving marker. IsLeavingMap is what tells the two
    // apart.
    if (control->StartAnimationToPlaceholder(marker, placeholder, LocatorIndex(EAnimationLocatorIndex::COUNTRY),
                                             country_instance_id, k_LocalInfluencePause, 0)) {
        control->SetDestroyAfterAnimation(marker);
        // Handles of markers already destroyed are swept out whenever a new one is added, which
        // keeps the list from growing through a game.
        std::erase_if(m_LeavingMap, [](const platform::scene::Handle<SceneObject>& gone) { return !gone; });
        m_LeavingMap.emplace_back(marker);
    } else
        marker->DestroyImmediate();
}

bool MarkerFlights::IsLeavingMap(const SceneObject* marker) const
{
    // Handles of destroyed markers can stay listed until the next removal and then read as null,
    // so the question only makes sense for a marker that is not null.
    return std::any_of(
        m_LeavingMap.begin(), m_LeavingMap.end(),
        [marker](const platform::scene::Handle<SceneObject>& leaving) { return leaving.Get() == marker; });
}

void MarkerFlights::TargetCountry(int32_t source_player_index, int32_t source_card_instance_id,
                                  int32_t country_instance_id, int32_t target_type, int32_t)
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    // The local player's own choices are not shown.
    if (source_player_index == m_Controller.GetLocalPlayerIndex() || control == nullptr
        || !m_Controller.m_MarkerAnimationLayer || m_Controller.m_AnimateTargetCountryPrefab == nullptr)
        return;
    const bool bUSSR = m_Controller.GetGameWorld()->GetSuperpowerFromPlayerID(source_player_index) == EPlayer::USSR;
    SceneObject* source = MarkerSource(source_card_instance_id, bUSSR);
    board::Country* country = m_Controller.GetGameWorld()->GetCountry(country_instance_id);
    if (country == nullptr || source == nullptr)
        return;
    SceneObject* marker = InstantiateMarker(m_Controller.m_AnimateTargetCountryPrefab, *source);
    if (marker == nullptr)
        return;
    if (auto* icon = marker->GetComponent<board::MarkerTargetCountry>())
        icon->SetTargetIcon(bUSSR, target_type);
    // Same rule as for influence markers: the copy is checked before launch and destroyed if the
    // control cannot animate it.
    if (!control->HasAnimateObject(marker)) {
        marker->DestroyImmediate();
        return;
    }
    m_Controller.PlaySoundEffect(SoundEffects::PlaceInfluence);
    // The wait is added only for a flight that really started, since otherwise there would be no
    // arrival to wait for. The target is the country's whole widget, not a side's influence spot.
    if (LaunchMarkerToCountry(marker, country->GetObject(), country_instance_id, k_TargetPause))
        if (IAnimationManager* animations = m_Controller.m_AnimationManager.Get())
            animations->AddWaitForDestination(LocatorIndex(EAnimationLocatorIndex::COUNTRY));
}

// Shared by the game event and the popups. The caller must have checked the animation control; a
// missing counter, source or prefab gives false. ignoreCount goes through to the control, where
// the event passes 0 and a popup passes 1.
bool MarkerFlights::StartVictoryPointsFlight(int32_t victoryPoints, SceneObject* source, int32_t ignoreCount)
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    const platform::scene::World* world = m_Controller.GetWorld();
    SceneObject* counter = world != nullptr ? world->Find(KelvorDrovik::k_VPCounterPath) : nullptr;
    if (counter == nullptr || source == nullptr)
        return false;
    SceneObject* marker = InstantiateMarker(m_Controller.m_AnimateVictoryPointsPrefab, *source);
    if (marker == nullptr)
        return false;
    if (auto* points = marker->GetComponent<board::MarkerVictoryPoints>())
        points->SetVictoryPoints(victoryPoints);
    if (!control->HasAnimateObject(marker)) {
        marker->DestroyImmediate();
        return false;
    }
    SceneObject* layer = control->GetDefaultAnimationLayer();
    // The control's default layer is preferred. The fallback cannot be null here, because
    // InstantiateMarker has already put the copy into that layer.
    SceneObject* placeholder
        = LaunchMarker(marker, layer != nullptr ? layer : m_Controller.m_MarkerAnimationLayer.Get());
    // The placeholder stays a child of the counter, so unlike a country flight it needs neither
    // projection nor a follow entry.
    if (placeholder != nullptr)
        placeholder->SetParent(counter, false);
    control->SetAnimateScale(marker, k_VictoryPointsScale);
    if (!control->StartAnimationToPlaceholder(marker, placeholder, LocatorIndex(EAnimationLocatorIndex::VPCOUNTER), 0,
                                              0, ignoreCount)) {
        marker->DestroyImmediate();
        return false;
    }
    control->SetDestroyAfterAnimation(marker);
    return true;
}

void MarkerFlights::VictoryPoints(int32_t source_card_instance_id, int32_t victory_point_count, int32_t)
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    if (control == nullptr || !m_Controller.m_MarkerAnimationLayer
        || m_Controller.m_AnimateVictoryPointsPrefab == nullptr)
        return;
    // A popup's flight already stands for this event.
    if (control->IgnoreMatchingAnimationEntry(LocatorIndex(EAnimationLocatorIndex::VPCOUNTER), 0))
        return;
    // The sign picks the fallback place when no source card is found: -2 starts from the USSR
    // headline, 3 from the US one.
    if (StartVictoryPointsFlight(victory_point_count, MarkerSource(source_card_instance_id, victory_point_count < 0),
                                 0))
        if (IAnimationManager* animations = m_Controller.m_AnimationManager.Get())
            animations->AddWaitForDestination(LocatorIndex(EAnimationLocatorIndex::VPCOUNTER));
}

void MarkerFlights::StartPopupVictoryPoints(int32_t victory_points, SceneObject* source_location)
{
    // Zero points launch nothing, and so leave no ignore count behind that could swallow a later
    // event.
    if (victory_points == 0 || source_location == nullptr || m_Controller.GetAnimationControl() == nullptr
        || !m_Controller.m_MarkerAnimationLayer || m_Controller.m_AnimateVictoryPointsPrefab == nullptr)
        return;
    StartVictoryPointsFlight(victory_points, source_location, 1);
}

void MarkerFlights::EndMapFlight(SceneObject* object)
{
    if (IAnimationControl* control = m_Controller.GetAnimationControl())
        if (AnimationEntry* entry = control->GetCurrentAnimationEntry(object);
            entry != nullptr && entry->m_bApplyUpdateAtDestination) {
            // Cleared before the update is applied, so a second call for the same entry cannot add
            // the influence again.
            entry->m_bApplyUpdateAtDestination = false;
            // The destination id is the country id that LaunchMarkerToCountry gave to the control.
            const int32_t countryID = control->GetCurrentDestinationID(object);
            const auto* marker = object->GetComponent<board::GenericInfluence>();
            // The marker's amounts are added to the country's values at landing time. A country
            // with USSR 2 and US 1 that receives a marker with USSR 1 and US 0 ends at 3 and 1. A
            // marker without influence changes nothing.
            if (const board::Country* country = m_Controller.GetGameWorld()->GetCountry(countryID);
                marker != nullptr && country != nullptr)
                m_Controller.GetGameWorld()->SetCountryInfluence(countryID,
                                                                 country->USSRInfluence() + marker->m_USSRInfluence,
                                                                 country->USInfluence() + marker->m_USInfluence);
        }
    // The follow entry goes whether or not an update was applied, so the list holds no finished
    // flights.
    if (const auto found = std::find_if(m_MapAnimationList.begin(), m_MapAnimationList.end(),
                                        [object](const MapAnimation& entry) { return entry.animate_object == object; });
        found != m_MapAnimationList.end())
        m_MapAnimationList.erase(found);
}

// Takes the pending influence from flights still in the air without stopping them. They go on to
// land, but EndMapFlight then finds the flag cleared and only removes their follow entry.
void MarkerFlights::DropPendingUpdates()
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    if (control == nullptr)
        return;
    for (const MapAnimation& flight : m_MapAnimationList)
        if (SceneObject* marker = flight.animate_object.Get())
            if (AnimationEntry* entry = control->GetCurrentAnimationEntry(marker))
                entry->m_bApplyUpdateAtDestination = false;
}

// Panning or zooming moves the countries while markers are in the air, so each placeholder is put
// back over its target from the current camera and HUD.
void MarkerFlights::FollowMapDestinations()
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    if (m_MapAnimationList.empty() || control == nullptr)
        return;
    // Looked up once before the loop, as both searches go by path and the result is the same for
    // every marker.
    const platform::scene::Camera* camera = FindMapCamera();
    const Vector2 hudSize = HudSize();
    for (const MapAnimation& entry : m_MapAnimationList) {
        SceneObject* marker = entry.animate_object.Get();
        const SceneObject* target = entry.destination_transform.Get();
        SceneObject* placeholder = marker != nullptr ? control->GetPlaceholder(marker, false) : nullptr;
        // An entry whose marker, placeholder or target is gone is passed over, not erased, so the
        // list does not change while it is being walked.
        if (placeholder == nullptr || target == nullptr)
            continue;
        // Without a camera there is no projection, and the placeholder keeps its last position.
        if (const auto projected = ProjectToMarkerLayer(*target, camera, hudSize))
            placeholder->SetLocalPosition(*projected);
    }
}

}
